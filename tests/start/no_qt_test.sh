#!/usr/bin/env bash
# The terminal's command lines load no Qt library: what is mapped into the
# process as it ends (tests/start/maps_at_exit.c, preloaded) names none.
# (What a window's command line starts is windowstart_test's.)
#
#   no_qt_test.sh [--launcher=ELEMENT...] PROGRAM MAPS_AT_EXIT
#
# The program is started behind the launcher's elements, if there are any (an
# emulator of its machine).
set -euo pipefail
launcher=()
while [[ ${1:-} == --launcher=* ]]; do
    launcher+=("${1#--launcher=}")
    shift
done
program=$1
maps_at_exit=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A sanitizer build's run-time must come first among the preloaded objects;
# this one only reads a file as the process ends.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

for command_line in "dipole 14.2" "--csv beam W 14.2 21.2" "--json --metric beam wide 14.2" \
    "dipole -" "--help" "--version" "dipole 500" "dipole" "--bogus"; do
    rm -f "$work/maps"
    status=0
    # shellcheck disable=SC2086 # the command line is split into its words
    echo 7.1 | LD_PRELOAD=$maps_at_exit VANTRELLE_MAPS_FILE=$work/maps "${launcher[@]}" "$program" $command_line \
        >/dev/null 2>"$work/err" || status=$?
    if ! grep -q '/libc\.so' "$work/maps" 2>/dev/null; then
        fail "vantrelle $command_line (status $status): no map of the process was taken"
        continue
    fi
    qt=$(awk '$6 ~ /libQt/ { print $6 }' "$work/maps" | sort -u)
    [ -z "$qt" ] || fail "vantrelle $command_line maps Qt:"$'\n'"$qt"
done

[ "$failures" = 0 ] || exit 1
echo "no Qt library mapped by the terminal's command lines"
