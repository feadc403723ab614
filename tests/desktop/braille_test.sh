#!/usr/bin/env bash
# The built program as a blind user reads it on a braille display: Orca
# writes to brltty through BrlAPI, brltty drives a display of 40 cells that
# is a socket (braille_display.py, reached by brltty's virtual driver), and
# the test reads what reaches the cells. The keyboard alone drives the
# program; a line longer than the display is read by panning it from the
# display's keys, as a reader does. The session is the Orca test's
# (orca_test.sh): an X server, D-Bus with the accessibility bus, openbox,
# speech-dispatcher playing nothing, and Orca, here with brltty beside it.
#
#   braille_test.sh VANTRELLE X_PROBE PYTHON
#
# PYTHON has liblouis's bindings (python3-louis). The display must show each
# focused control's name and role, each result after Calculate and each
# range or spacing error; each result and error also in contracted braille
# (Unified English Braille, grade 2, turned on from the display's keys after
# a routing key has taken the message away), where the cells must be
# liblouis's and read back as the very words.
set -u

if [ $# -ne 3 ]; then
    echo "usage: $0 VANTRELLE X_PROBE PYTHON" >&2
    exit 2
fi
python=$3
here=${BASH_SOURCE[0]%/*}

# Orca's settings beside the Orca test's: the contraction table, and
# messages that stay up for a minute rather than five seconds, so that a
# slow machine cannot take a result away while the test still pans through
# it (every pan would give it five more).
table=en-ueb-g2.ctb
orca_settings="import orca.settings as s; s.brailleContractionTable = '$table'; s.brailleFlashTime = 60000"
# shellcheck source=orca_test.sh
. "$here/orca_test.sh" "$1" "$2"

brltty_program=$(command -v brltty || command -v /usr/sbin/brltty) ||
    { echo "FAIL: missing brltty. On Debian: apt-get install brltty"; exit 1; }
"$python" -c "import louis" 2>/dev/null ||
    { echo "FAIL: $python has no liblouis. On Debian: apt-get install python3-louis"; exit 1; }

cells=40
display_server="" brltty="" display_keys=""
display_log=$tmp/display.log
read_to=0 # lines of the display's log already read

finish() {
    stop "$app" "$orca"
    app="" orca=""
    stop "$brltty" "$display_server"
    cleanup
}
trap finish EXIT

# --- The display and brltty ------------------------------------------------------

# The display listens first; brltty connects to it, tells it what to show
# and serves BrlAPI on a socket of this test's own, through which Orca finds
# it. brltty keeps its privileges (as root it would become a user that may
# not reach the test's directory) and reads no configuration of the machine.
start_braille() {
    mkfifo "$tmp/keys"
    "$python" "$here/braille_display.py" "$tmp/display.sock" "$display_log" "$cells" \
        <"$tmp/keys" >"$tmp/display.out" 2>&1 &
    display_server=$!
    exec {display_keys}>"$tmp/keys"
    wait_until "$start_ms" test -S "$tmp/display.sock" ||
        { cat "$tmp/display.out"; fail "the braille display did not start"; return 1; }

    # BrlAPI's socket by a name of this test's own: not the process id, which
    # a test in another PID namespace on the same file system (a second run
    # in one chroot) may have too.
    local api=vantrelle-braille-${tmp##*.}
    export BRLAPI_HOST=":$api"
    # Long options: brltty 6.5 and 6.7 give some short ones other meanings.
    "$brltty_program" --no-daemon --standard-error --stay-privileged --log-level=info \
        --configuration-file=/dev/null --preferences-file=/dev/null \
        --updatable-directory="$tmp" --writable-directory="$tmp" \
        --braille-driver=vr --braille-device="client:$tmp/display.sock" \
        --screen-driver=no --speech-driver=no --api-parameters="auth=none,host=:$api" \
        >"$tmp/brltty.log" 2>&1 &
    brltty=$!
    # brltty is up once it has written its start message to the cells.
    if ! wait_until "$start_ms" grep -q '^text	BRLTTY' "$display_log"; then
        cat "$tmp/brltty.log" "$tmp/display.out"
        fail "brltty did not start, or did not reach the display"
        return 1
    fi
}

# display_key KEY: presses a key of the braille display, a brltty command.
display_key() {
    echo "$1" >&"$display_keys"
}

# --- Reading the cells -----------------------------------------------------------

# Lines of the display's log from line FIRST on, each after its number and
# a tab: the windows of text ("text") or of dots ("dots"), without the blank
# cells at their ends.
windows() { # KIND FIRST
    local kind=$1 n=$(($2 - 1)) line
    while IFS= read -r line; do
        n=$((n + 1))
        [ "${line%%	*}" = "$kind" ] || continue
        line=${line#*	}
        while [ "${line% }" != "$line" ] || [ "${line%⠀}" != "$line" ]; do
            line=${line% }
            line=${line%⠀}
        done
        printf '%s\t%s\n' "$n" "$line"
    done < <(tail -n +"$2" "$display_log")
}

# shown_after KIND FIRST WORDS: the number of the first log line from FIRST
# on that shows a window of the words WORDS alone or followed by more after
# a blank; fails if none does.
shown_after() {
    local n window blank=" "
    [ "$1" = text ] || blank="⠀"
    while IFS=$'\t' read -r n window; do
        if [ "$window" = "$3" ] || [ "${window#"$3$blank"}" != "$window" ]; then
            echo "$n"
            return 0
        fi
    done < <(windows "$1" "$2")
    return 1
}

# holding_after KIND FIRST WORDS: the number of the first log line from FIRST
# on that shows a window with the words WORDS anywhere in it; fails if none
# does.
holding_after() {
    local n window
    while IFS=$'\t' read -r n window; do
        if [ "${window#*"$3"}" != "$window" ]; then
            echo "$n"
            return 0
        fi
    done < <(windows "$1" "$2")
    return 1
}

# next_window KIND: waits for the next window the display shows, after the
# last one read, and sets window to it; fails if none comes in time.
next_window() {
    local deadline=$(($(now_ms) + say_ms)) n
    until IFS=$'\t' read -r n window < <(windows "$1" "$((read_to + 1))") && [ -n "$n" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
    read_to=$n
}

# read_line KIND LINE: waits for a window that begins the line, among what
# the display showed since the last one read, then pans right until the
# windows have shown the whole line, as a reader reads a line longer than
# the display. Each window must go on where the one before it ended, or
# repeat some of its end (Orca 48 starts a window of contracted braille with
# the last word of the one before), with nothing but blanks skipped. Byte
# by byte: a cell is a few bytes of UTF-8, the same in the line and in the
# window.
read_line() {
    local LC_ALL=C kind=$1 line=$2 window="" n covered=0 start=0 rest before gap
    while [ "${line% }" != "$line" ] || [ "${line%⠀}" != "$line" ]; do
        line=${line% }
        line=${line%⠀}
    done
    local deadline=$(($(now_ms) + say_ms))
    until n=$(begun_after "$kind" "$((read_to + 1))" "$line"); do
        [ "$(now_ms)" -lt "$deadline" ] || { echo "  no window began it"; return 1; }
        sleep 0.05
    done
    read_to=${n%%	*}
    window=${n#*	}
    covered=${#window}
    while [ "$covered" -lt "${#line}" ]; do
        display_key FWINRT
        next_window "$kind" || { echo "  panning showed nothing after \"$window\""; return 1; }
        rest=${line:start+1}
        before=${rest%%"$window"*}
        if [ -z "$window" ] || [ "$before" = "$rest" ]; then
            echo "  panning showed \"$window\", which does not go on from cell $covered"
            return 1
        fi
        n=$((start + 1 + ${#before}))
        if [ "$n" -gt "$covered" ]; then
            gap=${line:covered:n-covered}
            gap=${gap// /}
            gap=${gap//⠀/}
            [ -z "$gap" ] || { echo "  panning skipped \"$gap\""; return 1; }
        fi
        start=$n
        [ $((n + ${#window})) -le "$covered" ] || covered=$((n + ${#window}))
    done
}

# begun_after KIND FIRST LINE: the first window from log line FIRST on with
# which LINE begins, after its log line's number and a tab.
begun_after() {
    local n window
    while IFS=$'\t' read -r n window; do
        if [ -n "$window" ] && [ "${3#"$window"}" != "$3" ]; then
            printf '%s\t%s\n' "$n" "$window"
            return 0
        fi
    done < <(windows "$1" "$2")
    return 1
}

# show NAME KEYS -- LINE...: presses the keys and waits until the display has
# shown each line in order, in the braille of the moment: in contracted
# braille, liblouis's cells for the line, which must read back as it.
show() {
    local name=$1 keys rest
    shift
    [ "$failures" -eq 0 ] || return 1
    press_keys "$@"
    local i kind=text lines=("${rest[@]}") words=("${rest[@]}")
    if [ "$contracted" = yes ]; then
        kind=dots
        local cells_of
        cells_of=$("$python" "$here/contracted.py" "$table" "${rest[@]}" 2>&1) ||
            { fail "$name: $cells_of"; return 1; }
        mapfile -t lines <<<"$cells_of"
    fi
    for i in "${!lines[@]}"; do
        if [ "$match" != whole ]; then
            local n deadline=$(($(now_ms) + say_ms)) found=shown_after
            [ "$match" = start ] || found=holding_after
            until n=$("$found" "$kind" "$((read_to + 1))" "${lines[i]}"); do
                [ "$(now_ms)" -lt "$deadline" ] || break
                sleep 0.05
            done
            [ -n "$n" ] && read_to=$n && continue
        elif read_line "$kind" "${lines[i]}"; then
            continue
        fi
        fail "$name: after ${keys[*]}, the display did not show: \"${words[i]}\" ($kind)"
        echo "  what it showed since the step before:"
        windows "$kind" "$((read_to + 1))" | cut -f 2- | sed 's/^/    /'
        return 1
    done
}

# focus NAME KEYS -- START: presses the keys and waits until the display
# shows a window that begins with the words START: the focused control's
# name and role, which Orca 48 follows with the control's description.
focus() {
    match=start
    show "$@"
    local status=$?
    match=whole
    return "$status"
}

# typed NAME KEYS -- TEXT: presses the keys and waits until the display shows
# the focused field holding TEXT: a window with "TEXT $l" in it (the field's
# text and the mark of its caret), wherever the display has panned to keep
# the caret in view (Orca 48 shows the field's description after it).
typed() {
    local name=$1 keys=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        keys+=("$1")
        shift
    done
    match=holding
    show "$name" "${keys[@]}" -- "$2 \$l"
    local status=$?
    match=whole
    return "$status"
}

contracted=no match=whole
# calculate NAME BUTTON RESULT: Calculate on the focused button shows the
# result; a routing key takes the message away, and the button is shown
# again. The display's key then turns contracted braille on, which shows the
# button anew, and Calculate shows the result in contracted braille; the key
# turns it off again, which shows anew, uncontracted, what the display was
# at: the button, or the window of the message if it is still up. Each step
# waits for the one before it to show, so no message can come while the one
# before is still being read, and no step takes what the one before it
# brought for its own.
calculate() {
    show "$1" space -- "$3" || return 1
    display_key "ROUTE 1"
    focus "$1: the message taken away" -- "$2" || return 1
    display_key "SIXDOTS on"
    contracted=yes
    focus "$1: contracted braille on" -- "$2" &&
        show "$1 in contracted braille" space -- "$3"
    display_key "SIXDOTS off"
    contracted=no
    shown_again "$1: contracted braille off" "$2" "$3"
}

# shown_again NAME BUTTON RESULT: waits until the display shows the button,
# or a window of the result, in uncontracted braille.
shown_again() {
    local window
    while next_window text; do
        [ "${window#"$2"}" = "$window" ] && [ "${3#*"$window"}" = "$3" ] || return 0
    done
    fail "$1: the display did not show \"$2\" or a window of the message again"
}

# --- The scenario ----------------------------------------------------------------

# Each step ends with what its keys should show, and the next step's keys
# go in only once it has: typed text before the Tab that leaves the field, so
# that Orca has shown the field's new text before the focus moves on (typed
# and tabbed at once on two loaded cores, the display showed the field again
# after the focus had reached the button).
run_scenario() {
    "$vantrelle" </dev/null >"$tmp/app.log" 2>&1 &
    app=$!
    focus "the window and its focused button" -- "Vantrelle frame" "Vertical $button" || return 1

    focus "select the Vertical" space -- "Vertical frequency in MHz"
    typed "type 14.2" 1 4 period 2 -- "MHz 14.2"
    focus "to Calculate Vertical" Tab -- "Calculate Vertical $button"
    calculate "calculate the Vertical" "Calculate Vertical $button" "${vertical_result#notification }"

    focus "to the Dipole" shift+Tab shift+Tab shift+Tab -- "Dipole $button"
    focus "select the Dipole" space -- "Dipole frequency in MHz"
    typed "type 3.5" 3 period 5 -- "MHz 3.5"
    focus "to Calculate Dipole" Tab -- "Calculate Dipole $button"
    calculate "calculate the Dipole" "Calculate Dipole $button" "${dipole_result#notification }"
    typed "back to the typed 3.5" shift+Tab -- "MHz 3.5"
    typed "type 500" ctrl+a 5 0 0 -- "MHz 500"
    focus "to Calculate Dipole with 500" Tab -- "Calculate Dipole $button"
    calculate "calculate 500" "Calculate Dipole $button" "${range_error#notification }"

    focus "to the Beam" shift+Tab shift+Tab shift+Tab -- "Beam $button"
    focus "select the Beam" space -- "Beam frequency in MHz"
    typed "type 14.2" 1 4 period 2 -- "MHz 14.2"
    focus "to the spacing" Tab -- "Beam spacing letter"
    typed "type C" C -- "letter C"
    focus "to Calculate Beam" Tab -- "Calculate Beam $button"
    calculate "calculate the Beam close" "Calculate Beam $button" "${beam_close#notification }"
    typed "back to the typed C" shift+Tab -- "letter C"
    typed "type W" BackSpace W -- "letter W"
    focus "to Calculate Beam with W" Tab -- "Calculate Beam $button"
    calculate "calculate the Beam wide" "Calculate Beam $button" "${beam_wide#notification }"
    typed "back to the typed W" shift+Tab -- "letter W"
    typed "type x" BackSpace x -- "letter x"
    focus "to Calculate Beam with x" Tab -- "Calculate Beam $button"
    calculate "calculate with x" "Calculate Beam $button" "${spacing_error#notification }"
    focus "to End Program" Tab -- "End Program $button"
}

start_braille && start_x11_session && {
    wait_until "$start_ms" grep -q "BRAILLE: Display size: ($cells,1)" "$log" ||
        fail "Orca did not take the braille display: $(grep -m 3 'BRAILLE:' "$log")"
} && run_scenario

echo "--- what the display showed"
grep '^text	' "$display_log" | cut -f 2- | sed 's/ *$//'
if [ "$failures" -gt 0 ]; then
    echo "--- the end of Orca's braille log, with the focus and window events it heard"
    grep -E 'BRAILLE (LINE|EVENT)|VISIBLE:|EVENT MANAGER: (object:state-changed:focused|window:)' "$log" |
        tail -n 40
    echo "--- brltty"
    tail -n 20 "$tmp/brltty.log"
    echo "--- the end of the program's output"
    tail -n 20 "$tmp/app.log" 2>/dev/null
    echo "$failures failure(s)"
    exit 1
fi
echo "passed"
