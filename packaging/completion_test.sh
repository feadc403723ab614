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

options="--csv --json --metric --no-header --help --version --"
expect "" "" "vertical dipole beam"
expect "" "d" "dipole"
expect "" "-" "$options"
expect "" "--c" "--csv"
expect "" "--j" "--json"
expect "" "--m" "--metric"
expect "" "--n" "--no-header"
expect "--csv" "" "vertical dipole beam"
expect "--csv --metric --no-header" "b" "beam"
expect "beam" "" "C W close wide"
expect "--csv beam" "" "C W close wide"
expect "--json Beam" "" "C W close wide"
expect "beam" "w" "wide"
expect "beam" "c" "close"
expect "beam W" "" ""
expect "dipole" "" ""
expect "dipole 14.2" "" ""
expect "dipole" "-3" ""
expect "dipole" "-.5" ""
expect "dipole" "-inf" ""
expect "dipole" "-NaN" ""
expect "dipole" "-i" ""
expect "dipole 3.5" "--" "$options"
# A signed word of strtod's before the design is an operand, the design's place.
expect "-inf" "" ""
expect "-x" "" "vertical dipole beam"
expect "--" "" "vertical dipole beam"
expect "-- dipole" "-" ""
expect "--help" "" ""
expect "--csv -h" "" ""
expect "vertical" "" ""

[ "$failures" = 0 ] || exit 1
echo "every completion as expected"
