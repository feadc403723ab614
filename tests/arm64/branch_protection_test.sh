#!/usr/bin/env bash
# arm64 branch protection: code built with -mbranch-protection=standard marks
# its branch targets (BTI) and signs its return addresses (PAC), and says so
# in a GNU property note; the linker gives a program the note only where
# every object linked into it has it, the C runtime's start files among them.
# So the programs must carry "AArch64 feature: BTI, PAC" wherever the start
# files do (Debian 13). Where a start file carries none (Debian 12's glibc
# 2.36 and GCC 12), the linker drops the mark: that is said, and the programs
# are not held to it.
#
#   branch_protection_test.sh READELF START_FILE... -- PROGRAM...
set -uo pipefail
readelf=$1
shift
starts=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    starts+=("$1")
    shift
done
shift
[ ${#starts[@]} -gt 0 ] && [ $# -gt 0 ] || { echo "usage: $0 READELF START_FILE... -- PROGRAM..." >&2; exit 2; }

# marked FILE: its GNU property note names both BTI and PAC.
marked() { "$readelf" -n "$1" | grep -qE 'Properties: AArch64 feature: BTI, PAC\b'; }

unmarked=()
for start in "${starts[@]}"; do
    [ -f "$start" ] || { echo "FAIL: no start file $start"; exit 1; }
    marked "$start" || unmarked+=("$start")
done
if [ ${#unmarked[@]} -gt 0 ]; then
    echo "The C runtime's start files ${unmarked[*]} carry no BTI and PAC property:"
    echo "the linker drops the programs' mark, so they cannot have it here."
    exit 0
fi

failures=0
for program in "$@"; do
    if marked "$program"; then
        echo "$program: AArch64 feature: BTI, PAC"
    else
        echo "FAIL: $program carries no BTI and PAC property, though every start file does:"
        "$readelf" -n "$program" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
done
exit "$failures"
