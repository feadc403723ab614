#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix of its own made for the run:
#
#   installer_test.sh WINE WINESERVER INSTALLER VERSION DIR
#
# for every user (as the administrator that Wine's user is) and, with
# /CurrentUser, for this user alone: a silent install (/S), the program
# files, the Start menu's shortcut to vantrelle.exe, the uninstall entry
# with its version and publisher, the installed command line run, a silent
# uninstall, and then nothing of it left: no file, folder, shortcut or
# registry key that was not there before.
set -euo pipefail
wine=$1 wineserver=$2 installer=$3 version=$4 dir=$5

rm -rf "$dir"
mkdir -p "$dir/home" "$dir/runtime"
chmod 700 "$dir/runtime"
export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime WINEPREFIX=$dir/prefix WINEDEBUG=-all
export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d'
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
w() { "$wine" "$@"; }

w wineboot --init >"$dir/wineboot.log" 2>&1 || { cat "$dir/wineboot.log"; echo "FAIL: Wine did not start"; exit 1; }
"$wineserver" -w
c=$WINEPREFIX/drive_c
user=$(w cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
[ -n "$user" ] || { echo "FAIL: Wine's cmd does not run"; exit 1; }

# Everything under drive_c but Wine's own folder and the user's temporary
# files (Wine 8 keeps them in users/NAME/Temp, Wine 10 where Windows does),
# where the uninstaller runs a copy of itself from, which Windows removes at
# the next start; and the registry keys the installer writes.
files() {
    (cd "$c" && find . -path ./windows -prune -o -path "./users/$user/Temp" -prune \
        -o -path "./users/$user/AppData/Local/Temp" -prune -o -print | sort)
}
key_of() { # scope
    echo "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vantrelle"
}
value() { # key name
    w reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"
}

check_install() { # label scope folder start-menu
    local label=$1 scope=$2 folder=$3 menu=$4
    local key
    key=$(key_of "$scope")
    local f
    for f in vantrelle.exe vantrelle.com Uninstall.exe LICENSE.txt Qt/README.txt Qt/LICENSES/LGPL-3.0-only.txt; do
        [ -f "$folder/$f" ] || fail "$label: $f is not installed in $folder"
    done
    local shortcut=$menu/Vantrelle/Vantrelle.lnk
    if [ ! -f "$shortcut" ]; then
        fail "$label: no Start menu shortcut $shortcut"
    elif ! grep -aq 'vantrelle\.exe' "$shortcut"; then
        fail "$label: the shortcut does not open vantrelle.exe"
    fi
    [ "$(value "$key" DisplayName)" = Vantrelle ] || fail "$label: $key has no DisplayName Vantrelle"
    [ "$(value "$key" DisplayVersion)" = "$version" ] || fail "$label: $key has no DisplayVersion $version"
    [ "$(value "$key" Publisher)" = "The Vantrelle developers" ] || fail "$label: $key names no publisher"
    local uninstall
    uninstall=$(value "$key" UninstallString)
    [ -n "$uninstall" ] || fail "$label: $key has no UninstallString"

    # The installed command line, from a directory of its own.
    local out
    out=$(cd "$dir" && w "$folder/vantrelle.com" dipole 14.2 2>&1) || fail "$label: the installed vantrelle.com failed: $out"
    [[ "$out" == *"16 FT.  7 IN."* ]] || fail "$label: the installed vantrelle.com printed: $out"

    # The uninstaller copies itself away and returns at once: wait for all.
    w "$folder/Uninstall.exe" /S || fail "$label: the uninstaller failed"
    "$wineserver" -w
    [ ! -e "$folder" ] || fail "$label: left behind: $(cd "$folder" && find . | tr '\n' ' ')"
    [ ! -e "$menu/Vantrelle" ] || fail "$label: the Start menu folder is left"
    w reg query "$key" >/dev/null 2>&1 && fail "$label: the uninstall entry $key is left"
    w reg query "$scope\\Software\\The Vantrelle developers" >/dev/null 2>&1 &&
        fail "$label: the key $scope\\Software\\The Vantrelle developers is left"
    files >"$dir/after"
    diff "$dir/before" "$dir/after" >"$dir/diff" || fail "$label: files left behind or removed: $(cat "$dir/diff")"
}

files >"$dir/before"

# For every user, into Program Files.
w "$installer" /S || fail "install for every user: the installer failed"
"$wineserver" -w
check_install "install for every user" HKLM "$c/Program Files/Vantrelle" \
    "$c/ProgramData/Microsoft/Windows/Start Menu/Programs"

# For this user alone, into the user's programs folder.
w "$installer" /S /CurrentUser || fail "install for this user: the installer failed"
"$wineserver" -w
check_install "install for this user" HKCU "$c/users/$user/AppData/Local/Programs/Vantrelle" \
    "$c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"

"$wineserver" -k || true
"$wineserver" -w
if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
rm -rf "$dir"
echo "installed, run and uninstalled cleanly, for every user and for one"
