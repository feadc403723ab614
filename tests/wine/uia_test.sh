#!/usr/bin/env bash
# The Windows program's window as a screen reader on Windows reads it,
# through UI Automation: the program under Wine in a Wine virtual desktop on
# an X server of its own, and a UI Automation client (uia_client) in the
# same desktop that reads the window, presses keys as a keyboard does and
# checks what it reads and is told. The program has no test hooks.
#
#   uia_test.sh WINE WINESERVER DIR VANTRELLE WIN_PROBE UIA_CLIENT CASES
#
# DIR holds the Wine prefix, home and runtime directory of the window's
# tests under Wine (wine_window_test.sh's scenario "prefix" makes them). The
# cases, each with a program of its own:
#   controls     the window's 44 controls against the layout table
#   tab_order    a focus event for each Tab and Shift+Tab, in tab order
#   results      each design's Calculate by keys alone: the labels' names and
#                the sentence announced, word for word as Orca says it
#   errors       the range and spacing errors announced, and the "Entry
#                Error" box as a dialog with its text, announcing nothing
# and, with UIA_CLIENT "-", cannot_walk. Where Wine has no UI Automation
# client object (Wine 8), every case says that it cannot read the tree, and
# ends with status 77, which ctest shows as skipped.
#
# What Wine cannot show of real Windows: Wine 10 delivers no notification
# event to a client (its UiaRaiseNotificationEvent is a stub), and NVDA and
# Narrator are not run. The client reads each notification from Wine's
# trace of the program's call instead (WINEDEBUG=fixme+uiautomation): the
# sentence, the kind and the processing, as the program gave them.
set -u

if [ $# -lt 7 ]; then
    echo "usage: $0 WINE WINESERVER DIR VANTRELLE WIN_PROBE UIA_CLIENT CASE..." >&2
    exit 2
fi
wine=$1 wineserver=$2 dir=$3 vantrelle=$4 win_probe=$5 uia_client=$6
shift 6

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=../desktop/x_session.sh
. "$here/../desktop/x_session.sh" || exit 1
# shellcheck source-path=SCRIPTDIR source=wine_desktop.sh
. "$here/wine_desktop.sh" || exit 1
# The words Orca says, which a Windows screen reader is told too.
# shellcheck source-path=SCRIPTDIR source=../desktop/orca_words.sh
. "$here/../desktop/orca_words.sh" || exit 1

tmp="$dir/uia.$$"
# shellcheck disable=SC2034 # wait_exit sets exit_status
xvfb="" desktop="" screen="" app="" hwnd="" exit_status="" steps=()
failures=0

end_session() {
    stop "$app"
    app=""
    end_desktop
}
trap end_session EXIT

# --- The program -----------------------------------------------------------------

# Starts the program, with Wine's trace of what it asks of UI Automation in
# its log, and waits until its window is Windows' foreground window, which
# the keys go to.
start_app() {
    : >"$tmp/app.log"
    wine_env WINEDEBUG=-all,fixme+uiautomation "$wine" "$vantrelle" >"$tmp/app.log" 2>&1 &
    app=$!
    hwnd=$(win find Vantrelle "$wait_ms") || { fail "no window titled \"Vantrelle\" came up"; return 1; }
    win foreground "$hwnd" "$wait_ms" || { fail "the window did not come to the foreground"; return 1; }
}

# client CASE STEP...: the client's steps against a program of its own.
client() {
    local case=$1
    shift
    start_app || return
    echo "--- $case"
    wine_env "$wine" "$uia_client" "$hwnd" "Z:$tmp/app.log" "$@" | tr -d '\r' >"$tmp/client.log"
    local status=${PIPESTATUS[0]}
    cat "$tmp/client.log"
    [ "$status" = 0 ] || fail "$case: the UI Automation client found the faults above (status $status)"
    stop_app
}

# --- Cases -----------------------------------------------------------------------

# From the start, with the focus on the Vertical, by keys alone (space
# presses the focused button): each design selected, its frequency typed
# (and the Beam's spacing letter), its Calculate pressed; each focus move
# waited for.
vertical_steps=(press:space focus:Text1 type:14.2 press:Tab focus:Command3D4 press:space)
select_dipole=(press:Tab focus:Command3D2 press:space focus:Text2)
calculate_dipole=(press:Tab focus:Command3D5 press:space)
select_beam=(press:Tab focus:Command3D2 press:Tab focus:Command3D3 press:space focus:Text3)
beam_steps() { # SPACING: sets steps
    steps=("${select_beam[@]}" type:14.2 press:Tab focus:Text4 "type:$1" press:Tab focus:Command3D6
           press:space)
}

# The Beam's heading and element lengths after 14.2 MHz; each case adds its spacings.
beam_names=("name:Label13=Beam Antenna Design - Freq: 14.2 MHZ" "name:Label15= 35 FT.  2 IN."
            "name:Label17= 33 FT.  5 IN." "name:Label19= 32 FT.  0 IN.")

undelivered="Wine delivers no notification event: each one is read from Wine's trace of the program's call. NVDA and Narrator are not run."

# Each result: the status and result labels' names, then the sentence that
# Orca says, without Orca's word for the role.
case_results() {
    echo "$undelivered"
    client "Vertical 14.2" "${vertical_steps[@]}" \
        "name:Label7=Vertical Antenna Design - Freq: 14.2 MHZ" "name:Label4= 16 FT.  5 IN." \
        "name:Label6= 13 FT. 1 IN." "announced:${vertical_result#notification }"
    client "Dipole 3.5" "${select_dipole[@]}" type:3.5 "${calculate_dipole[@]}" \
        "name:Label9=Dipole Antenna Design - Freq: 3.5 MHZ" "name:Label11= 67 FT.  3 IN." \
        "announced:${dipole_result#notification }"
    beam_steps C
    client "Beam 14.2 C" "${steps[@]}" "${beam_names[@]}" \
        "name:Label24= 10 FT.  6 IN." "name:Label22= 10 FT.  6 IN." \
        "announced:${beam_close#notification }"
    beam_steps W
    client "Beam 14.2 W" "${steps[@]}" "${beam_names[@]}" \
        "name:Label24= 15 FT.  1 IN." "name:Label22= 12 FT.  6 IN." \
        "announced:${beam_wide#notification }"
}

# The range and spacing errors are announced with their messages. The
# entry error is a dialog with its message and OK, and announces nothing:
# after it closes, the next announcement is of the next Calculate. A
# window's change brings focus events for the window and for its control in
# an order of Qt's and Wine's: from the dialog on, the keyboard focus is
# waited for where it is, not for its events.
case_errors() {
    echo "$undelivered"
    client "Dipole 500" "${select_dipole[@]}" type:500 "${calculate_dipole[@]}" \
        "name:Label9=Only Enter 1.8 to 450 MHZ. Click Dipole Again" \
        "announced:${range_error#notification }"
    beam_steps x
    client "Beam 14.2 x" "${steps[@]}" \
        "name:Label13=Please Enter Only C,c or W,w Click Beam Again" \
        "announced:${spacing_error#notification }"
    client "Dipole abc" "${select_dipole[@]}" type:abc "${calculate_dipole[@]}" \
        "dialog:${entry_error[0]#alert }=${entry_error[1]}" press:Return keyboard_focus:Command3D5 \
        press:shift+Tab keyboard_focus:Text2 type:3.5 press:Tab keyboard_focus:Command3D5 press:space \
        "name:Label9=Dipole Antenna Design - Freq: 3.5 MHZ" "announced:${dipole_result#notification }"
}

case_controls() { client "the window's controls" controls; }
case_tab_order() { client "Tab and Shift+Tab" tab_order; }

# Whether this Wine has UI Automation's client object: Wine 8 registers no
# CUIAutomation class in the prefix, Wine 10 does.
wine_has_uia_client() {
    wine_env DISPLAY= "$wine" reg query \
        'HKEY_CLASSES_ROOT\CLSID\{ff48dba4-60ef-4201-aa87-54103eef594e}' >/dev/null 2>&1
}

# A Wine without that object cannot read the tree: said, and ended with
# status 77, which ctest shows as skipped. The Windows build may be tested
# under another machine's Wine than the one it was built beside.
# Wine 10 and later have it: there its absence is a fault, not a skip.
skip_without_uia_client() {
    wine_has_uia_client && return
    local version
    version=$(wine_env "$wine" --version)
    if [[ $version =~ ^wine-([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -ge 10 ]; then
        echo "FAIL: $version answers no UI Automation client object (CUIAutomation), which Wine registers from version 10 on" >&2
        exit 1
    fi
    echo "$version cannot walk the UI Automation tree: it registers no UI Automation client object (CoCreateInstance(CLSID_CUIAutomation) answers REGDB_E_CLASSNOTREG), and its flat API's navigation to a window's first child never returns. Nothing of the UI Automation test ran; it runs under Wine 10 (Debian 13)."
    exit 77
}

# Built without the client (mingw-w64 before 11, beside Wine 8): a Wine
# that has the client object deserves the tests.
case_cannot_walk() {
    if wine_has_uia_client; then
        fail "$(wine_env "$wine" --version) registers UI Automation's client object (CUIAutomation): build the tests with mingw-w64 11 or later, and they read the tree"
        return
    fi
    skip_without_uia_client
}

# --- Main ------------------------------------------------------------------------

mkdir -p "$dir"
[ "$uia_client" = - ] || skip_without_uia_client
for case in "$@"; do
    declare -F "case_$case" >/dev/null || { fail "no case $case"; continue; }
    before=$failures
    if [ "$case" = cannot_walk ]; then
        case_cannot_walk
    else
        start_session && "case_$case"
        end_session
    fi
    [ "$failures" -eq "$before" ] && echo "ok: $case" || echo "FAILED: $case"
done
[ "$failures" -eq 0 ]
