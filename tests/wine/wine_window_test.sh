#!/usr/bin/env bash
# The Windows program's window under Wine, in a Wine virtual desktop on an X
# server of its own, driven by real pointer and key events (xdotool) and
# watched only from outside: Windows' own view of its windows (win_probe, a
# Win32 program in the same desktop), the pixels on the screen, the X
# server's bell, and the process's exit status. The program has no test
# hooks.
#
#   wine_window_test.sh WINE WINESERVER DIR VANTRELLE WIN_PROBE WINDOW_CAPTIONS \
#                       X_PROBE BELL_LISTENER SCREEN_COMPARE PICTURE_DIR SCENARIO...
#
# DIR holds the test's Wine prefix, home and runtime directory. The scenario
# "prefix" makes them afresh; every other scenario (window, results, range,
# end_program, pictures) uses them, with an X server, a desktop and a
# program of its own.
#
# What Wine cannot show of real Windows:
# - MessageBeep, which is what Qt's beep is on Windows, is seen here as the
#   X server's bell: Wine's X11 driver rings it for MessageBeep. The sound
#   that Windows plays for it is not heard.
# - The fonts are the machine's stand-ins ("Comic Sans MS" and "MS Sans
#   Serif" are not installed under Wine), drawn by Wine's font engine; the
#   captions on the screen are compared with the same program's drawing of
#   them, not with what Windows' fonts would draw.
set -u

if [ $# -lt 11 ]; then
    echo "usage: $0 WINE WINESERVER DIR VANTRELLE WIN_PROBE WINDOW_CAPTIONS X_PROBE" \
        "BELL_LISTENER SCREEN_COMPARE PICTURE_DIR SCENARIO..." >&2
    exit 2
fi
wine=$1 wineserver=$2 dir=$3 vantrelle=$4 win_probe=$5 window_captions=$6
probe=$7 listener=$8 screen_compare=$9 picture_dir=${10}
shift 10

# shellcheck source-path=SCRIPTDIR source=../desktop/x_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../desktop/x_session.sh" || exit 1
# shellcheck source-path=SCRIPTDIR source=wine_desktop.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine_desktop.sh" || exit 1

# --- The program's window, in client-area pixels at 96 dpi ------------------
# Centres of the controls that are clicked (play() reads them by name).
# shellcheck disable=SC2034
select_dipole_at="88 192" select_beam_at="88 320" calculate_dipole_at="224 216" end_program_at="80 416"
# The selection pictures on the faces of the three selection buttons, and
# where each lies in its picture file on the Linux window.
pictures=(
    # file     face box         offset in the file
    "vertical  18 44 141 83     6,0"
    "dipole    18 156 141 91    6,3"
    "beam      18 276 141 107   6,0"
)

tmp="$dir/session.$$"
xvfb="" desktop="" screen="" app="" watcher="" bell="" hwnd="" client_x=0 client_y=0 exit_status=""
failures=0

end_session() {
    stop "$bell" "$watcher" "$app"
    bell="" watcher="" app=""
    end_desktop
}
trap end_session EXIT

# --- The prefix ------------------------------------------------------------------

# A fresh prefix whose programs all open in the virtual desktop of the
# test's name and size, as `explorer /desktop=NAME,WxH` makes it.
scenario_prefix() {
    end_wine
    rm -rf "${dir:?}/prefix" "${dir:?}/home" "${dir:?}/runtime"
    mkdir -p "$dir/prefix" "$dir/home" && mkdir -m 700 "$dir/runtime"
    if ! wine_env DISPLAY= "$wine" wineboot --init >"$dir/wineboot.log" 2>&1; then
        cat "$dir/wineboot.log"
        fail "Wine did not make its prefix"
        return
    fi
    if ! wine_env "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$desktop_name" /f >/dev/null ||
        ! wine_env "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$desktop_name" \
            /d "$desktop_size" /f >/dev/null; then
        fail "the prefix would not take the virtual desktop's settings"
    fi
    WINEPREFIX="$dir/prefix" "$wineserver" -w
    echo "Wine prefix made: $(wine_env "$wine" --version)"
}

# --- The program -----------------------------------------------------------------

# Starts the program and waits until its window is Windows' foreground
# window; sets hwnd and the client area's place on the screen. A watcher of
# its process (win_probe exitcode) holds it from then on, for its exit code.
start_app() {
    : >"$tmp/app.log"
    wine_env "$wine" "$vantrelle" >"$tmp/app.log" 2>&1 &
    app=$!
    hwnd=$(win find Vantrelle "$wait_ms") || { fail "no window titled \"Vantrelle\" came up"; return 1; }
    : >"$tmp/exitcode"
    wine_env "$wine" "$win_probe" exitcode "$hwnd" "$wait_ms" >"$tmp/exitcode" &
    watcher=$!
    wait_until "$wait_ms" grep -q watching "$tmp/exitcode" ||
        { fail "the program's process could not be watched"; return 1; }
    win foreground "$hwnd" "$wait_ms" || { fail "the window did not come to the foreground"; return 1; }
    read -r client_x client_y _ <<<"$(win client "$hwnd")"
    # The first drawing is there once the range banner shows its text.
    wait_until "$wait_ms" banner_drawn || { fail "the window was not drawn"; return 1; }
}

banner_drawn() {
    local ink
    ink=$("$probe" ink "$screen" $((client_x + 184)) $((client_y + 8)) 385 25) && ((ink > 100))
}

click() { # X Y in the client area
    xdotool mousemove $((client_x + $1)) $((client_y + $2)) click 1
}

# --- What the screen shows -------------------------------------------------------

# shows PICTURE X Y W H: whether the box of the client area is the picture,
# pixel for pixel.
shows() {
    local picture=$1 x=$2 y=$3 w=$4 h=$5
    "$probe" save "$screen" "$tmp/box.ppm" $((client_x + x)) $((client_y + y)) "$w" "$h" &&
        "$screen_compare" "$tmp/box.ppm" "$picture" "$w" "$h" >"$tmp/compare.log"
}

# The window's own drawing of labels with captions: window_captions writes
# each label's picture and prints its box.
declare -A box
draw_captions() { # WHAT=CAPTION...
    mkdir -p "$tmp/expected"
    local name x y w h
    while read -r name x y w h; do
        box[$name]="$x $y $w $h"
    done < <(wine_env "$wine" "$window_captions" "Z:$tmp/expected" "$@" | tr -d '\r')
}
picture_of() { echo "$tmp/expected/$1.ppm"; }

# expect_captions CASE WHAT=CAPTION...: waits until the label of each WHAT (a
# design's word for its status label, a result's CSV name for its label)
# shows its caption exactly as the window draws it.
expect_captions() {
    local case=$1 row name
    shift
    draw_captions "$@"
    for row in "$@"; do
        name=${row%%=*}
        [ -n "${box[$name]:-}" ] || { fail "$case: window_captions drew no $name"; continue; }
        # shellcheck disable=SC2086
        wait_until "$wait_ms" shows "$(picture_of "$name")" ${box[$name]} ||
            fail "$case: $name does not show \"${row#*=}\" ($(cat "$tmp/compare.log"); the screen: $(keep_screen "$case"))"
    done
}

# Keeps the screen as it is for a failure message; prints the file's path.
keep_screen() {
    local file="$dir/failed-${1// /_}.ppm"
    "$probe" save "$screen" "$file" && echo "$file"
}

# --- Scenarios -------------------------------------------------------------------

# Opens maximised: Windows says it is, and the client area is that of a
# maximised window: the work area's width, and its height below the caption.
# Windows, and Wine 8, hang a maximised window's border off the work area, so
# that the client area fills it exactly; Wine 10 puts the frame at the work
# area's corner instead, and the same client area lies one border width
# lower and to the right.
scenario_window() {
    start_app || return
    win zoomed "$hwnd" || fail "the window did not open maximised"
    local area client border
    read -r -a area <<<"$(win workarea)"
    read -r -a client <<<"$(win client "$hwnd")"
    border=$((client[0] - area[0]))
    if [ "$border" -lt 0 ] || [ "${client[2]}" != "${area[2]}" ] ||
        [ "${client[1]}" -le $((area[1] + border)) ] ||
        [ $((client[1] + client[3])) != $((area[1] + area[3] + border)) ]; then
        fail "the client area (${client[*]}) is not a maximised window's in the work area (${area[*]})"
    elif [ "$border" -gt 0 ]; then
        echo "This Wine puts a maximised window's frame at the work area's corner: its client area (${client[*]}) lies $border pixels right of and below where Windows puts it, in the work area (${area[*]})."
    fi
    stop_app
}

# Each design calculated by pointer and keys; the status and result labels
# then show exactly these captions, and there is no beep. At the start the
# focus is on the Vertical selection button; Space and Return press a
# button, Tab goes on in the window's tab order (frequency field, then its
# Calculate button; the Beam's field, spacing field, Calculate).
results_rows=(
    # design    steps
    "Dipole     click:select_dipole type:14.2 click:calculate_dipole"
    "Vertical   key:space type:7.15 key:Tab key:space"
    "Beam       click:select_beam type:14.2 key:Tab type:c key:Tab key:Return"
)
declare -A expected=(
    [Dipole]="dipole=Dipole Antenna Design - Freq: 14.2 MHZ|leg= 16 FT.  7 IN."
    [Vertical]="vertical=Vertical Antenna Design - Freq: 7.15 MHZ|radiator= 32 FT.  8 IN.|radial= 26 FT. 1 IN."
    [Beam]="beam=Beam Antenna Design - Freq: 14.2 MHZ|reflector= 35 FT.  2 IN.|driven= 33 FT.  5 IN.|director= 32 FT.  0 IN.|reflector-to-driven= 10 FT.  6 IN.|driven-to-director= 10 FT.  6 IN."
)

# Plays STEPS: click:CONTROL (its centre, from the table above), key:KEY,
# type:TEXT.
play() {
    local step at
    for step in "$@"; do
        case $step in
        click:*)
            at=${step#click:}_at
            # shellcheck disable=SC2086
            click ${!at}
            ;;
        key:*) xdotool key "${step#key:}" ;;
        type:*) xdotool type --delay 20 "${step#type:}" ;;
        esac
        sleep 0.1 # the next event after the window has had this one
    done
}

scenario_results() {
    local row design steps captions
    for row in "${results_rows[@]}"; do
        read -r design steps <<<"$row"
        start_app || return
        listen_for_bell || return
        # shellcheck disable=SC2086
        play $steps
        IFS='|' read -r -a captions <<<"${expected[$design]}"
        expect_captions "$design" "${captions[@]}"
        expect_no_bell "$design (MessageBeep, seen as the X bell)"
        stop_app
    done
}

# A frequency out of range: MessageBeep, the range message, no length, and
# the text kept in the field.
scenario_range() {
    start_app || return
    listen_for_bell || return
    play click:select_dipole type:500 click:calculate_dipole
    expect_bell "Dipole 500 (MessageBeep, seen as the X bell)"
    expect_captions "Dipole 500" "dipole=Only Enter 1.8 to 450 MHZ. Click Dipole Again" "leg="
    stop_app
}

# End Program by the pointer and by keys (Shift+Tab from the first button
# wraps to it), and Windows' close (Alt+F4): the program ends at once with
# status 0.
scenario_end_program() {
    local how
    for how in "click:end_program" "key:shift+Tab key:space" "key:alt+F4"; do
        start_app || return
        # shellcheck disable=SC2086
        play $how
        wait_windows_exit
        [ "$exit_status" = 0 ] || fail "$how: the program's exit status is $exit_status, not 0"
        stop_app
    done
}

# The selection pictures are the files' very pixels, at the places where
# the Linux window shows them.
scenario_pictures() {
    start_app || return
    local row file x y w h offset found
    for row in "${pictures[@]}"; do
        read -r file x y w h offset <<<"$row"
        "$probe" save "$screen" "$tmp/$file.ppm" $((client_x + x)) $((client_y + y)) "$w" "$h" ||
            { fail "$file: the screen could not be read"; continue; }
        found=$("$screen_compare" "$tmp/$file.ppm" "$picture_dir/$file.bmp" "$w" "$h")
        [ "$found" = "identical, at $offset on the screen" ] ||
            fail "$file: the button's face is not the picture file at $offset, as on Linux: $found"
    done
    stop_app
}

# --- Main ------------------------------------------------------------------------

mkdir -p "$dir"
for scenario in "$@"; do
    declare -F "scenario_$scenario" >/dev/null || { fail "no scenario $scenario"; continue; }
    before=$failures
    if [ "$scenario" = prefix ]; then
        scenario_prefix
    else
        start_session && "scenario_$scenario"
        end_session
    fi
    [ "$failures" -eq "$before" ] && echo "ok: $scenario" || echo "FAILED: $scenario"
done
echo "MessageBeep is seen as the X server's bell, which Wine's X11 driver rings for it; the sound Windows plays is not heard."
[ "$failures" -eq 0 ]
