#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix of its own made for the run:
#
#   installer_test.sh WINE WINESERVER INSTALLER VERSION DIR
#
# for every user (as the administrator that Wine's user is) and, with
# /CurrentUser, for this user alone: a silent install (/S), the program
# files, the Start menu's shortcut to vantrelle.exe, the uninstall entry
# with its version, publisher and size, the installed command line run, a
# silent uninstall, and then nothing of it left: no file, folder, shortcut
# or registry key that was not there before.
#
# And the PATH: the install folder is added to the system's PATH for every
# user's install and to the user's for one user's, so that `vantrelle` runs
# in cmd from any folder; the uninstaller takes exactly that entry out, and
# leaves the PATH as it was before the install, byte for byte. /NoPath, a
# PATH that holds the folder already and one too long for the installer to
# hold whole are left alone.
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
# A registry value of any type as reg prints it (a number in hex); nothing,
# and status 1, where there is none.
value() { # key name
    local out
    out=$(w reg query "$1" /v "$2" 2>/dev/null | tr -d '\r') || return 1
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p" <<<"$out"
}

user_env='HKCU\Environment'
system_env='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
# The user's PATH set to the value, or taken away for "-".
set_user_path() {
    if [ "$1" = - ]; then
        w reg delete "$user_env" /v Path /f >/dev/null 2>&1 || true
    else
        w reg add "$user_env" /v Path /t REG_EXPAND_SZ /d "$1" /f >/dev/null
    fi
}
expect_path() { # label what key expected ("-": none)
    local seen
    seen=$(value "$3" Path || echo -)
    [ "$seen" = "$4" ] || fail "$1: the $2 PATH is \"$seen\", not \"$4\""
}

# `vantrelle dipole 14.2` in cmd, in a folder that is not the install's.
runs_from_path() {
    (cd "$dir" && w cmd /c 'cd /d C:\ && vantrelle dipole 14.2' 2>&1)
}

# install LABEL SCOPE FOLDER START_MENU OPTIONS...: the silent install, its
# files, shortcut and uninstall entry, and the installed command line.
install() {
    local label=$1 scope=$2 folder=$3 menu=$4
    shift 4
    w "$installer" /S "$@" || fail "$label: the installer failed"
    "$wineserver" -w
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
    [ -n "$(value "$key" UninstallString)" ] || fail "$label: $key has no UninstallString"
    # The size the list of installed programs shows, in KiB: the folder's.
    local size kib
    size=$(value "$key" EstimatedSize) || size=
    kib=$(( ($(du -s --apparent-size --block-size=1 "$folder" | cut -f1) + 1023) / 1024 ))
    if [ -z "$size" ]; then
        fail "$label: $key has no EstimatedSize"
    elif (( size < kib * 95 / 100 || size > kib * 105 / 100 )); then
        fail "$label: $key has EstimatedSize $((size)) KiB, the folder holds $kib KiB"
    fi

    # The installed command line, from a directory of its own.
    local out
    out=$(cd "$dir" && w "$folder/vantrelle.com" dipole 14.2 2>&1) || fail "$label: the installed vantrelle.com failed: $out"
    [[ "$out" == *"16 FT.  7 IN."* ]] || fail "$label: the installed vantrelle.com printed: $out"
}

# uninstall LABEL SCOPE FOLDER START_MENU: the silent uninstall, and nothing
# left behind.
uninstall() {
    local label=$1 scope=$2 folder=$3 menu=$4
    local key
    key=$(key_of "$scope")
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
system_path=$(value "$system_env" Path) || { echo "FAIL: Wine has no system PATH"; exit 1; }
set_user_path -

# For every user, into Program Files, on the system's PATH.
machine_folder="$c/Program Files/Vantrelle"
machine_menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs"
install "for every user" HKLM "$machine_folder" "$machine_menu"
expect_path "for every user" system "$system_env" "$system_path;C:\\Program Files\\Vantrelle"
expect_path "for every user" user "$user_env" -
out=$(runs_from_path) || true
[[ "$out" == *"16 FT.  7 IN."* ]] || fail "for every user: vantrelle from cmd's PATH printed: $out"
uninstall "for every user" HKLM "$machine_folder" "$machine_menu"
expect_path "for every user, uninstalled" system "$system_env" "$system_path"

# For this user alone, into the user's programs folder, on the user's PATH:
# for each case the user's PATH before, the options, the user's PATH once
# installed (FOLDER: the install folder), and whether vantrelle then runs
# from it (Wine 8's cmd ends its search at an empty entry, where Windows goes
# on: not asked there). After the uninstall the PATH is what it was before.
user_folder="$c/users/$user/AppData/Local/Programs/Vantrelle"
user_menu="$c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
folder_name="C:\\users\\$user\\AppData\\Local\\Programs\\Vantrelle"
long_path=$(printf 'C:\\Tools\\t%04d;' $(seq 1 100))C:\\Tools
cases=(
    "none|-||FOLDER|runs"
    "others|C:\\Tools;C:\\Other||C:\\Tools;C:\\Other;FOLDER|runs"
    "an empty entry among others|C:\\Tools;;C:\\Other||C:\\Tools;;C:\\Other;FOLDER|-"
    "ending in a semicolon|C:\\Tools;||C:\\Tools;FOLDER;|runs"
    "holding the folder already, in other letters|C:\\Tools;${folder_name^^}||C:\\Tools;${folder_name^^}|runs"
    "with /NoPath|C:\\Tools|/NoPath|C:\\Tools|not found"
    "too long for the installer|$long_path||$long_path|not found"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name before options installed runs <<<"$row"
    label="for this user, PATH $name"
    installed=${installed//FOLDER/$folder_name}
    set_user_path "$before"
    # shellcheck disable=SC2086 # the options are words
    install "$label" HKCU "$user_folder" "$user_menu" /CurrentUser $options
    expect_path "$label" user "$user_env" "$installed"
    expect_path "$label" system "$system_env" "$system_path"
    out=$(runs_from_path) || true
    if [ "$runs" = runs ]; then
        [[ "$out" == *"16 FT.  7 IN."* ]] || fail "$label: vantrelle from cmd's PATH printed: $out"
    elif [ "$runs" = "not found" ]; then
        [[ "$out" != *"16 FT."* ]] || fail "$label: vantrelle runs from cmd's PATH, which should not hold it"
    fi
    uninstall "$label" HKCU "$user_folder" "$user_menu"
    expect_path "$label, uninstalled" user "$user_env" "$before"
    expect_path "$label, uninstalled" system "$system_env" "$system_path"
done

"$wineserver" -k || true
"$wineserver" -w
if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
rm -rf "$dir"
echo "installed, put on the PATH, run and uninstalled cleanly, for every user and for one"
