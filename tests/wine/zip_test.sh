#!/usr/bin/env bash
# The portable zip, unpacked into a folder of its own whose name has a blank
# and a letter beyond ASCII, with nothing installed:
#
#   zip_test.sh RUN ZIP WORK_DIR
#
# it holds both programs, the licences and Qt's; its vantrelle.com gives the
# Dipole's length, and starts its own vantrelle.exe for the window.
set -uo pipefail
run=$1 zip=$2 work=$3
rm -rf "$work"
folder="$work/Programme für Antennen"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip") || { echo "FAIL: cannot unpack $zip"; exit 1; }
top=$(find "$folder" -mindepth 1 -maxdepth 1 -type d)
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
for f in vantrelle.exe vantrelle.com LICENSE.txt Qt/README.txt Qt/LICENSES/LGPL-3.0-only.txt; do
    [ -f "$top/$f" ] || fail "the zip has no $f in its folder"
done
out=$(cd "$work" && "$run" "$top/vantrelle.com" dipole 14.2 2>&1) || fail "vantrelle.com from the zip failed: $out"
[[ "$out" == *"16 FT.  7 IN."* ]] || fail "vantrelle.com from the zip printed: $out"
"$run" "$top/vantrelle.com" -platform offscreen >/dev/null 2>&1 || fail "vantrelle.com did not start the window"
"$run" taskkill /f /im vantrelle.exe >/dev/null 2>&1 || fail "no vantrelle.exe ran from the zip's folder"
[ "$failures" -eq 0 ] || exit 1
rm -rf "$work"
echo "the zip runs from $folder"
