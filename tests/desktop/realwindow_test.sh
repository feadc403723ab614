#!/usr/bin/env bash
# Drives the built program in a real X session, with a window manager, by
# real pointer and key events, and watches it only from outside: the window
# manager's view of its windows, the pixels on the screen, the server's bell,
# and the process's exit status. The program has no test hooks.
#
#   VANTRELLE_DESKTOP_ENTRY=ENTRY realwindow_test.sh VANTRELLE X_PROBE BELL_LISTENER SCENARIO...
#
# Scenarios: window, dipole, entry_error, keyboard, end_program,
# desktop_theme (needs Qt's GTK platform theme, qt6-gtk-platformtheme). Each
# case starts the program afresh; each scenario has an X server and window
# manager of its own.
set -u

if [ $# -lt 4 ]; then
    echo "usage: $0 VANTRELLE X_PROBE BELL_LISTENER SCENARIO..." >&2
    exit 2
fi
vantrelle=$1 probe=$2 listener=$3
shift 3

for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

# How long anything the program or the window manager has to do may take
# before the test gives up on it and says what it found: a guard against a
# hang, never a time that a step is waited for.
wait_ms=60000

# shellcheck source=x_session.sh
. "${BASH_SOURCE[0]%/*}/x_session.sh"

# --- The program's window, in client-area pixels at 96 dpi ------------------
# Inner boxes, inside the one-pixel borders, of the controls that are read.
dipole_status="354 154 261 29" # Dipole status label, at (352,152) 265x33
dipole_leg="426 202 189 21"    # Dipole leg length, at (424,200) 193x25
range_banner="184 8 385 25"    # the range banner and its border
dipole_field="290 154 45 21"   # Dipole frequency field, at (288,152) 49x25
# Centres of the controls that are clicked.
dipole_field_at="312 164" calculate_dipole_at="224 216" end_program_at="80 416"
restored_frame="11 81 644 445" # left 165, top 1215, 9660 x 6675 twips
caret_ink=25 # pixels: a caret is no more, a word of text is more

tmp=$(mktemp -d)
xvfb="" wm="" app="" bell="" win="" exit_status=""
failures=0

cleanup() {
    stop "$bell" "$app" "$wm" "$xvfb"
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    if [ -n "$wm" ] && ! kill -0 "$wm" 2>/dev/null; then
        echo "--- the window manager has ended:"
        cat "$tmp/openbox.log"
    fi
    if [ -s "$tmp/app.log" ]; then
        echo "--- program output"
        cat "$tmp/app.log"
        echo "---"
    fi
    return 1
}

# --- The session ---------------------------------------------------------------

# An X server on a free display (the first free one of :40 to :49, else any),
# and the window manager on it.
start_session() {
    start_xvfb 40 "$tmp" "$wait_ms" || { fail "no X server would start"; return 1; }

    # A home of its own, so that only the window manager's defaults count.
    use_own_home "$tmp"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-bus" # start no session bus
    # Nor is there a desktop portal. Qt 6.5 and later ask the portal over the
    # session bus at start-up, and leak that call (LeakSanitizer fails the
    # program) when it ends before an answer, which never comes without a bus.
    export QT_NO_XDG_DESKTOP_PORTAL=1
    unset SESSION_MANAGER WAYLAND_DISPLAY
    # No desktop session: a plain one unless a case names one.
    unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID \
        KDE_FULL_SESSION KDE_SESSION_VERSION GTK_THEME QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
    export QT_QPA_PLATFORM=xcb

    openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
    wm=$!
    "$probe" wm "$wait_ms" || { cat "$tmp/openbox.log"; fail "the window manager did not start"; }
}

# --- The program ---------------------------------------------------------------

# Starts the program, with the VARIABLE=value settings given in its
# environment, and waits until its window has the keyboard focus and shows
# the two Dipole labels blank: only then is there something to compare.
start_app() {
    : >"$tmp/app.log"
    env "$@" "$vantrelle" >"$tmp/app.log" 2>&1 &
    app=$!
    if ! win=$("$probe" find "$app" Vantrelle "$wait_ms"); then
        describe_start "$app"
        echo "--- the window manager's stacks"
        stacks "$wm"
        fail "no window titled \"Vantrelle\" came up"
        return 1
    fi
    "$probe" focus "$win" "$wait_ms" || { fail "the window did not get the keyboard focus"; return 1; }
    { wait_ink "$dipole_status" blank && wait_ink "$dipole_leg" blank; } ||
        { fail "the Dipole's labels were not drawn blank at start"; return 1; }
}

# Ends the program if a case left it running.
stop_app() {
    stop "$app"
    app=""
}

# wait_ink BOX blank|text|no-text: waits until the box of the main window is
# plain cyan, shows text, or shows no more than a caret.
wait_ink() {
    local box=$1 want=$2 ink
    local deadline=$(($(now_ms) + wait_ms))
    while :; do
        # shellcheck disable=SC2086
        ink=$("$probe" ink "$win" $box) || ink=-1
        case $want in
        blank) ((ink == 0)) && return 0 ;;
        text) ((ink > caret_ink)) && return 0 ;;
        no-text) ((ink >= 0 && ink <= caret_ink)) && return 0 ;;
        esac
        [ "$(now_ms)" -lt "$deadline" ] || break
        sleep 0.02
    done
    echo "  box ($box) has $ink pixels that are not cyan, wanted $want"
    return 1
}

# wait_frame EXPECTED: waits until the main window's frame is at EXPECTED.
wait_frame() {
    local frame deadline=$(($(now_ms) + wait_ms))
    while :; do
        frame=$("$probe" frame "$win")
        [ "$frame" = "$1" ] && return 0
        [ "$(now_ms)" -lt "$deadline" ] || break
        sleep 0.02
    done
    echo "  frame is at \"$frame\", wanted \"$1\""
    return 1
}

maximised() {
    local state
    state=$("$probe" state "$win")
    grep -qx _NET_WM_STATE_MAXIMIZED_VERT <<<"$state" &&
        grep -qx _NET_WM_STATE_MAXIMIZED_HORZ <<<"$state"
}

wait_maximised() { # yes|no
    local deadline=$(($(now_ms) + wait_ms))
    while :; do
        if maximised; then [ "$1" = yes ] && return 0; else [ "$1" = no ] && return 0; fi
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

click() { # X Y in the main window's client area
    xdotool mousemove --window "$win" "$1" "$2" click 1
}

# The entry-error box: its own window, modal to the main window; closed by
# the key, after which the program runs on with its window. It sounds no bell.
expect_entry_error() { # case, key that closes the box
    local box owner
    box=$("$probe" find "$app" "Entry Error" "$wait_ms") ||
        { fail "$1: no window titled \"Entry Error\""; return 1; }
    "$probe" state "$box" | grep -qx _NET_WM_STATE_MODAL ||
        fail "$1: the Entry Error box is not modal"
    owner=$("$probe" transient "$box")
    [ "$owner" = "$win" ] || fail "$1: the Entry Error box belongs to \"$owner\", not the main window"
    "$probe" focus "$box" "$wait_ms" || fail "$1: the Entry Error box has no keyboard focus"
    xdotool key "$2"
    "$probe" gone "$box" "$wait_ms" || { fail "$1: $2 did not close the Entry Error box"; return 1; }
    kill -0 "$app" 2>/dev/null || { fail "$1: the program ended with the box"; return 1; }
    "$probe" find "$app" Vantrelle 0 >/dev/null || fail "$1: the main window went away"
    expect_no_bell "$1"
}

# --- Scenarios -----------------------------------------------------------------

# Caption, maximised start, and the restored bounds frame included, also on a
# second restore.
scenario_window() {
    start_app || return
    # The window program's window is known by the program's name, the one
    # it was started by, and a desktop finds its entry by the class, which
    # the installed entry names as its StartupWMClass.
    local class entry_class
    class=$(xprop -id "$win" WM_CLASS)
    entry_class=$(sed -n 's/^StartupWMClass=//p' "${VANTRELLE_DESKTOP_ENTRY:?}")
    [ -n "$entry_class" ] || fail "the desktop entry $VANTRELLE_DESKTOP_ENTRY names no StartupWMClass"
    [ "$class" = "WM_CLASS(STRING) = \"vantrelle\", \"$entry_class\"" ] ||
        fail "the window's class: $class; the desktop entry's: $entry_class"
    # From Qt 6.5 on the window also names the entry's id, as GNOME and KDE
    # read it first (Qt 6.4, Debian 12's, names none).
    local entry_id=${VANTRELLE_DESKTOP_ENTRY##*/} name property
    entry_id=${entry_id%.desktop}
    for name in _GTK_APPLICATION_ID _KDE_NET_WM_DESKTOP_FILE; do
        property=$(xprop -id "$win" "$name")
        [[ "$property" == *"not found."* || "$property" == *"no such atom"* ]] || [ "$property" = "$name(UTF8_STRING) = \"$entry_id\"" ] ||
            fail "the window's $property; the desktop entry's id: $entry_id"
    done
    maximised || fail "the window did not start maximised: $("$probe" state "$win" | tr '\n' ' ')"
    wait_frame "$("$probe" workarea)" || fail "the maximised window does not fill the work area"
    local round
    for round in first second; do
        "$probe" restore "$win"
        wait_maximised no || fail "$round restore: the window stays maximised"
        wait_frame "$restored_frame" || fail "$round restore: the frame is not at the restored bounds"
        [ "$round" = first ] || break
        "$probe" maximise "$win"
        wait_maximised yes || fail "the window would not maximise again"
        wait_frame "$("$probe" workarea)" || fail "maximised again, the window does not fill the work area"
    done
    stop_app
}

# Typing into the Dipole's field and clicking its Calculate button: a frequency in
# range gives the heading and the length and no bell; one out of range the
# bell, the range message in the status label, no length, and the text kept.
scenario_dipole() {
    local row frequency outcome
    for row in "3.5 result" "500 range"; do
        read -r frequency outcome <<<"$row"
        start_app || return
        # shellcheck disable=SC2086
        click $dipole_field_at
        xdotool type "$frequency"
        wait_ink "$dipole_field" text || fail "$frequency: the typing does not show in the Dipole's field"
        listen_for_bell || return
        # shellcheck disable=SC2086
        click $calculate_dipole_at
        wait_ink "$dipole_status" text || fail "$frequency: the status label stays blank"
        if [ "$outcome" = result ]; then
            wait_ink "$dipole_leg" text || fail "$frequency: no leg length"
            expect_no_bell "$frequency"
        else
            expect_bell "$frequency"
            wait_ink "$dipole_leg" blank || fail "$frequency: a leg length after a range error"
            wait_ink "$dipole_field" text || fail "$frequency: the Dipole's field lost its text"
        fi
        stop_app
    done
}

# Text that is no number: the modal Entry Error box, closed by Return; then
# the Dipole's field is empty and the program runs on.
scenario_entry_error() {
    start_app || return
    # shellcheck disable=SC2086
    click $dipole_field_at
    xdotool type abc
    wait_ink "$dipole_field" text || fail "abc: the typing does not show in the Dipole's field"
    listen_for_bell || return
    # shellcheck disable=SC2086
    click $calculate_dipole_at
    expect_entry_error abc Return
    wait_ink "$dipole_field" no-text || fail "abc: the Dipole's field still shows text after the box"
    stop_app
}

# Keyboard only, from the focus on the Vertical's selection button at start.
# The focus order is the three selection buttons, (the Vertical's field,
# disabled), Calculate Vertical, the Dipole's field, Calculate Dipole, the
# Beam's field, the spacing field, Calculate Beam, End Program; Space, Return
# and keypad Enter press a button. Each row's outcome shows where its keys
# took the focus and that the key pressed the button there.
keyboard_rows=(
    # outcome  keys
    "bell      Tab space 5 0 0 Tab space"                     # Dipole selects, its field, Calculate
    "bell      Tab Tab Tab Tab 5 0 0 Tab space"                # past the disabled Vertical field
    "Return    Tab Tab Tab Tab 5 0 0 shift+Tab space"          # Calculate Vertical: its field empty
    "space     Tab space a b c Tab space"                      # no number in the Dipole's field
    "bell      Tab Tab Tab Tab Tab Tab 5 0 0 Tab Tab space"    # Beam's field, spacing, Calculate
    "exit      Tab Tab Tab Tab Tab Tab Tab Tab Tab space"      # End Program last
    "exit      shift+Tab space"                                # Shift+Tab wraps back to End Program
    "bell      Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space 5 0 0 Tab space" # wraps to Vertical
    "bell      Tab Return 5 0 0 Tab KP_Enter"                  # Return selects, keypad Enter calculates
    "Return    Tab KP_Enter a b c Tab Return"                  # the box opened by Return, closed by it
    "exit      Tab Tab Tab Tab Tab Tab Tab Tab Tab Return"     # End Program by Return
    "exit      shift+Tab KP_Enter"                             # End Program by keypad Enter
)
scenario_keyboard() {
    local row outcome keys
    for row in "${keyboard_rows[@]}"; do
        read -r outcome keys <<<"$row"
        start_app || return
        listen_for_bell || return
        # shellcheck disable=SC2086
        xdotool key --delay 20 $keys
        case $outcome in
        bell) expect_bell "$keys" ;;
        exit)
            wait_exit
            [ "$exit_status" = 0 ] || fail "$keys: the program's exit status is $exit_status, not 0"
            ;;
        *) expect_entry_error "$keys" "$outcome" ;;
        esac
        stop "$bell"
        bell=""
        stop_app
    done
}

# End Program by the pointer, and the window manager's close (Alt+F4 under
# openbox): the program ends at once with status 0.
scenario_end_program() {
    local how
    for how in "End Program" "Alt+F4"; do
        start_app || return
        if [ "$how" = Alt+F4 ]; then
            xdotool key alt+F4
        else
            # shellcheck disable=SC2086
            click $end_program_at
        fi
        wait_exit
        [ "$exit_status" = 0 ] || fail "$how: the program's exit status is $exit_status, not 0"
        stop_app
    done
}

# Desktop sessions that would give Qt a desktop theme: GNOME, Ubuntu's GNOME
# and Xfce under a dark GTK theme (with Qt's GTK platform theme installed),
# and KDE under a dark colour scheme. The window shows there exactly what it
# shows in a plain session, the range banner black on the cyan, and no GTK is
# loaded into the program. A theme the user names is loaded all the same, and
# the window keeps its colours.
desktop_rows=(
    # gtk  session
    "no    XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark"
    "no    XDG_CURRENT_DESKTOP=ubuntu:GNOME GTK_THEME=Adwaita:dark"
    "no    XDG_CURRENT_DESKTOP=XFCE GTK_THEME=Adwaita:dark"
    "no    XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true"
    "yes   XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark QT_QPA_PLATFORMTHEME=gtk3"
)
scenario_desktop_theme() {
    # The dark colour scheme that a KDE session reads.
    mkdir -p "$XDG_CONFIG_HOME"
    printf '%s\n' "[Colors:Button]" "BackgroundNormal=49,54,59" "ForegroundNormal=239,240,241" \
        "[Colors:View]" "BackgroundNormal=27,30,32" "ForegroundNormal=239,240,241" \
        "[Colors:Window]" "BackgroundNormal=35,38,41" "ForegroundNormal=239,240,241" \
        >"$XDG_CONFIG_HOME/kdeglobals"
    local plain row gtk session shown ink
    start_app || return
    plain=$("$probe" digest "$win")
    stop_app
    for row in "${desktop_rows[@]}"; do
        read -r gtk session <<<"$row"
        # shellcheck disable=SC2086
        start_app $session || return
        if grep -qE 'libgtk-3|libgdk-3' "/proc/$app/maps"; then
            [ "$gtk" = yes ] || fail "$session: GTK is loaded into the program"
        else
            [ "$gtk" = no ] || fail "$session: the theme named was not loaded (no GTK in the program)"
        fi
        shown=$("$probe" digest "$win")
        [ "$shown" = "$plain" ] ||
            fail "$session: the window differs from a plain session's ($shown, not $plain)"
        # shellcheck disable=SC2086
        ink=$("$probe" blackink "$win" $range_banner)
        [[ "$ink" =~ ^dark=[1-9][0-9]*\ other=0$ ]] ||
            fail "$session: the range banner is not black on cyan ($ink)"
        stop_app
    done
}

# --- Main ----------------------------------------------------------------------

start_session || exit 1
for scenario in "$@"; do
    declare -F "scenario_$scenario" >/dev/null || { fail "no scenario $scenario"; continue; }
    before=$failures
    "scenario_$scenario"
    stop "$bell"
    bell=""
    stop_app
    [ "$failures" -eq "$before" ] && echo "ok: $scenario" || echo "FAILED: $scenario"
done
[ "$failures" -eq 0 ]
