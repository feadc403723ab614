#!/usr/bin/env bash
# The cross-built program's CSV equals this machine's own program's, byte for
# byte, at every frequency from 1.8 to 450 MHz in steps of 0.001 MHz, for
# every design and spacing, in feet and inches and in centimetres: the
# lengths are rounded down, so arithmetic that differs in a last bit shows
# as an inch or a centimetre more or less.
#
#   csv_test.sh [--launcher=ELEMENT...] NATIVE PROGRAM
#
# PROGRAM is started behind the launcher's elements (an emulator of its
# machine), NATIVE directly.
set -euo pipefail
launcher=()
while [[ ${1:-} == --launcher=* ]]; do
    launcher+=("${1#--launcher=}")
    shift
done
native=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$native" ] ||
    { echo "FAIL: no native program \"$native\" to compare with (the build's VANTRELLE_NATIVE_PROGRAM)" >&2; exit 1; }

# 448,201 frequencies, written from whole kHz so that each text is exact.
awk 'BEGIN { for (k = 1800; k <= 450000; k++) printf "%d.%03d\n", k / 1000, k % 1000 }' \
    >"$work/frequencies"
if [ "$(wc -l <"$work/frequencies")" != 448201 ] || [ "$(tail -n 1 "$work/frequencies")" != 450.000 ]; then
    echo "FAIL: the frequencies were not written" >&2
    exit 1
fi

failures=0
for design in vertical dipole "beam C" "beam W"; do
    for unit in "" --metric; do
        what="vantrelle --csv${unit:+ $unit} $design -"
        # shellcheck disable=SC2086 # the options and design split into words
        "$native" --csv $unit $design - <"$work/frequencies" >"$work/native.csv"
        # shellcheck disable=SC2086
        "${launcher[@]}" "$program" --csv $unit $design - <"$work/frequencies" >"$work/cross.csv"
        records=$(($(wc -l <"$work/native.csv") - 1))
        if [ "$records" -lt 448201 ]; then
            echo "FAIL: $what: the native program wrote $records records" >&2
            failures=$((failures + 1))
        elif ! cmp -s "$work/native.csv" "$work/cross.csv"; then
            echo "FAIL: $what: the CSV differs from the native program's:" >&2
            diff "$work/native.csv" "$work/cross.csv" | head -n 20 >&2 || true
            failures=$((failures + 1))
        else
            echo "$what: $records records, the same bytes"
        fi
    done
done
[ "$failures" = 0 ]
