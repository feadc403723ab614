#!/bin/sh
# Makes the Wine prefix of a test run afresh, with the home and runtime
# directories the build's Wine wrapper gives the programs, and the folder of
# fonts that offscreen Qt reads, linked to this machine's fonts that match
# the patterns given (of two fonts of one name, the earlier pattern's):
#
#   wine_prefix.sh DIR RUN WINESERVER FONT-PATTERN...
#
# and fails, saying why, where Wine does not start or no font matches.
set -eu
dir=$1 run=$2 wineserver=$3
# A server still running in the old prefix is ended, and waited for, before
# the prefix goes.
WINEPREFIX=$dir/prefix "$wineserver" -k 2>/dev/null || true
WINEPREFIX=$dir/prefix "$wineserver" -w
rm -rf "${dir:?}/prefix" "${dir:?}/home" "${dir:?}/runtime"
mkdir -p "$dir/prefix" "$dir/home" "$dir/runtime"
chmod 700 "$dir/runtime"
shift 3
rm -rf "${dir:?}/fonts"
mkdir "$dir/fonts"
for pattern in "$@"; do
    for font in $pattern; do
        [ ! -f "$font" ] || [ -e "$dir/fonts/${font##*/}" ] || ln -s "$font" "$dir/fonts/"
    done
done
[ -n "$(ls "$dir/fonts")" ] ||
    { echo "No font on this machine matches $*: the tests under Wine draw with them" >&2; exit 1; }
if ! "$run" wineboot --init >"$dir/wineboot.log" 2>&1; then
    cat "$dir/wineboot.log"
    echo "Wine did not start: the Windows tests cannot run" >&2
    exit 1
fi
WINEPREFIX=$dir/prefix "$wineserver" -w
[ -f "$dir/prefix/system.reg" ] || { echo "Wine made no prefix in $dir/prefix" >&2; exit 1; }
echo "Wine prefix $dir/prefix: $("$wineserver" --version 2>&1 || true)"
