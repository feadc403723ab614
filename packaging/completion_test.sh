#!/usr/bin/env bash
# The bash completion of vantrelle, word by word: what it offers for the
# word under the cursor after the words before it.
#
#   completion_test.sh COMPLETION_FILE
set -euo pipefail
# shellcheck source=/dev/null
source "$1"

failures=0
expect() { # "words before the cursor" "word under the cursor" "offered..."
    local -a before
    read -r -a before <<<"$1"
    COMP_WORDS=(vantrelle "${before[@]}" "$2")
    COMP_CWORD=$((${#before[@]} + 1))
    COMPREPLY=()
    _vantrelle
    local offered="${COMPREPLY[*]}"
    if [ "$offered" != "$3" ]; then
        echo "after 'vantrelle $1' with '$2': offered '$offered', expected '$3'" >&2
        failures=$((failures + 1))
    fi
}

expect "" "" "vertical dipole beam"
expect "" "d" "dipole"
expect "" "-" "--csv --help --version --"
expect "" "--c" "--csv"
expect "--csv" "" "vertical dipole beam"
expect "--csv" "b" "beam"
expect "beam" "" "C W"
expect "--csv beam" "" "C W"
expect "beam" "w" ""
expect "beam W" "" ""
expect "dipole" "" ""
expect "dipole 14.2" "" ""
expect "dipole" "-3" ""
expect "dipole 3.5" "--" "--csv --help --version --"
expect "--" "" "vertical dipole beam"
expect "-- dipole" "-" ""
expect "--help" "" ""
expect "vertical" "" ""

[ "$failures" = 0 ] || exit 1
echo "every completion as expected"
