#!/usr/bin/env bash
# The installer's pages as a user sees them, under Wine on an X server of
# its own, in a Wine prefix of its own:
#
#   installer_pages_test.sh WINE WINESERVER INSTALLER INSTALLER_PAGES LICENSE DIR
#
# installer_pages.exe goes through them clicking Next: the licence page
# shows Vantrelle's licence (LICENSE, word for word) with "I Agree", the one
# component, "Add Vantrelle to the PATH", is ticked, and the Finish page
# offers "Run Vantrelle", ticked, which opens the window. The install is
# then removed with its uninstaller.
set -uo pipefail
wine=$1 wineserver=$2 installer=$3 pages=$4 license=$5 dir=$6

for tool in Xvfb "$wine" "$wineserver"; do
    command -v "$tool" >/dev/null || { echo "FAIL: missing: $tool" >&2; exit 1; }
done
# shellcheck source-path=SCRIPTDIR source=../desktop/x_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../desktop/x_session.sh" || exit 1

rm -rf "$dir"
mkdir -p "$dir/home" "$dir/runtime"
chmod 700 "$dir/runtime"
export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime WINEPREFIX=$dir/prefix WINEDEBUG=-all
export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d'
unset WAYLAND_DISPLAY
xvfb=""
end() {
    "$wineserver" -k 2>/dev/null
    stop "$xvfb"
}
trap end EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

start_xvfb 60 "$dir" 20000 || { echo "FAIL: no X server would start"; exit 1; }
"$wine" wineboot --init >"$dir/wineboot.log" 2>&1 || { cat "$dir/wineboot.log"; echo "FAIL: Wine did not start"; exit 1; }
"$wineserver" -w

windows_path() { echo "Z:${1//\//\\}"; }
"$wine" "$pages" "$(windows_path "$installer")" "$(windows_path "$dir/licence.txt")" >"$dir/pages.out" 2>&1
status=$?
out=$(tr -d '\r' <"$dir/pages.out")
echo "$out"
[ "$status" -eq 0 ] || fail "installer_pages ended with status $status"
expect() { # line what
    grep -qxF "$1" <<<"$out" || fail "$2: no line \"$1\""
}
expect "page welcome" "the welcome page"
expect "page licence I Agree" "the licence page"
if [ ! -f "$dir/licence.txt" ]; then
    fail "the licence page's text was not read"
elif ! diff <(sed -e '$a\' "$license") <(sed -e '$a\' "$dir/licence.txt") >"$dir/licence.diff"; then
    fail "the licence page does not show LICENSE:"$'\n'"$(cat "$dir/licence.diff")"
fi
expect "page components checked" "the PATH component"
expect "page finish Run Vantrelle ticked" "the Finish page"
expect "started" "the window, run from the Finish page"

# The install for this user, removed again.
uninstaller=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/Programs/Vantrelle/Uninstall.exe' | head -n 1)
if [ -z "$uninstaller" ]; then
    fail "no uninstaller in the user's programs folder"
else
    "$wine" "$uninstaller" /S || fail "the uninstaller failed"
    "$wineserver" -w
fi
if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
end
trap - EXIT
rm -rf "$dir"
echo "the licence, the PATH component ticked and Run Vantrelle on the Finish page, which opens the window"
