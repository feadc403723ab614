#!/usr/bin/env bash
# No fused multiply-add in the arm64 program and its window: compilers for
# arm64 fuse a multiply and an add into one instruction, rounded once, unless
# told not to (-ffp-contract=off), and the lengths are rounded down from
# plain double arithmetic in the order the formulas are written. Each file's
# disassembly must have its floating-point divisions (the lengths are
# divided by the frequency) and not one fmadd, fmsub, fnmadd, fnmsub, fmla
# or fmls.
#
#   fused_test.sh OBJDUMP FILE...
set -euo pipefail
objdump=$1
shift
failures=0
for file in "$@"; do
    code=$("$objdump" -d --no-show-raw-insn -C "$file")
    if ! grep -qP '\tfdiv\t' <<<"$code"; then
        echo "FAIL: $file: no floating-point division in its disassembly: not arm64 code?" >&2
        failures=$((failures + 1))
        continue
    fi
    # The functions that hold fused instructions, with how many each.
    fused=$(awk '/^[0-9a-f]+ <.*>:$/ { name = $0; next }
                 /\tf(n?madd|n?msub|mla|mls)/ { count[name]++ }
                 END { for (name in count) print count[name], name }' <<<"$code")
    if [ -n "$fused" ]; then
        echo "FAIL: $file: fused multiply-add instructions in:"$'\n'"$fused" >&2
        failures=$((failures + 1))
    else
        echo "$file: no fused multiply-add"
    fi
done
[ "$failures" = 0 ]
