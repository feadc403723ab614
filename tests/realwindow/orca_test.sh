#!/usr/bin/env bash
# The built program as a blind user meets it: Orca speaks it, the keyboard
# alone drives it, and the test listens to what Orca says. Everything runs
# in a session of its own: an X server on a free display, a D-Bus session
# with the accessibility bus, openbox, speech-dispatcher with an audio output
# that plays nothing, and Orca with preferences of its own. What Orca says is
# read from its debug log, the lines "SPEECH OUTPUT: '...'".
#
#   orca_test.sh VANTRELLE X_PROBE
#
# Each step presses keys and waits, up to a time limit, for what Orca must
# say next. At the end the transcript is printed; on a failure also the end
# of Orca's log. Only processes started here are stopped, by process id.
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 VANTRELLE X_PROBE" >&2
    exit 2
fi
vantrelle=$1 probe=$2

missing=()
for tool in Xvfb openbox xdotool dbus-daemon orca speech-dispatcher; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
# shellcheck source=x_session.sh
. "${BASH_SOURCE[0]%/*}/x_session.sh"

bus_launcher=$(find_bus_launcher) || missing+=(at-spi-bus-launcher)
[ -d /usr/lib/speech-dispatcher-modules ] && [ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] ||
    missing+=(sd_espeak-ng)
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing ${missing[*]}. On Debian: apt-get install orca speech-dispatcher" \
        "espeak-ng speech-dispatcher-espeak-ng python3-speechd at-spi2-core dbus-x11 xvfb" \
        "openbox xdotool"
    exit 1
fi

# Time limits in milliseconds. Orca writes much debug output, and the test
# may share a small machine with others.
start_ms=60000 # for Orca or the program to come up
say_ms=20000   # for Orca to say what a key should make it say

tmp=$(mktemp -d)
xvfb="" dbus="" atspi="" wm="" speechd="" orca="" app=""
failures=0
log=$tmp/orca.log
seen=0 # lines of the log already looked at

cleanup() {
    stop "$app" "$orca" "$speechd" "$wm" "$atspi" "$dbus" "$xvfb"
    [ -n "${ORCA_TEST_KEEP:-}" ] && echo "kept $tmp" || rm -rf "$tmp"
}
trap cleanup EXIT

# What Orca has said so far, one utterance a line.
transcript() { # [first line]
    utterances "${1:-1}" | cut -f 2-
}

# utterances FIRST: what Orca said from line FIRST of its log on, one
# utterance a line, each after the number of the log line that ends it and a
# tab. Orca says a notification's role, "notification" (Orca 43 with a full
# stop), and then its text, the name of the label inside it, as an utterance
# of its own. That pair is one utterance here, "notification Vertical
# Antenna Design, ...".
utterances() {
    local first=$1 line text n=$(($1 - 1)) role=""
    [ -e "$log" ] || return 0
    while IFS= read -r line; do
        n=$((n + 1))
        utterance "$line" || continue
        if [ -n "$role" ]; then
            text="$role $text" role=""
        elif [ "${text%.}" = notification ]; then
            role=notification
            continue
        fi
        printf '%s\t%s\n' "$n" "$text"
    done < <(tail -n +"$first" "$log")
    # The role alone, if Orca has not said the text yet.
    [ -z "$role" ] || printf '%s\t%s\n' "$n" "$role"
}

# utterance LINE: sets text to what Orca said on this line of its log; fails
# for a line that is no speech. The line is "SPEECH OUTPUT: 'what'" followed
# by the voice, "{...}" or "[{...}]", which holds quotes of its own and, from
# Orca 48 on, dictionaries inside it ("{'established': False, 'family':
# {...}}"): the text ends where the voice first begins.
utterance() {
    case $1 in
    *"SPEECH OUTPUT: '"*) ;;
    *) return 1 ;;
    esac
    text=${1#*SPEECH OUTPUT: \'}
    local start head
    for start in "'{" "' {" "'[{" "' [{"; do
        head=${text%%"$start"*}
        [ ${#head} -lt ${#text} ] && text=$head
    done
    [ "$text" = "${1#*SPEECH OUTPUT: \'}" ] && text=${text%\'*}
    text=${text% }
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    return 1
}

# --- The session ---------------------------------------------------------------

start_session() {
    start_xvfb 50 "$tmp" "$start_ms" || { fail "no X server would start"; return 1; }

    # A home and runtime directory of its own: Orca's and speech-dispatcher's
    # settings, sockets and caches stay inside the test.
    use_own_home "$tmp"
    unset SESSION_MANAGER WAYLAND_DISPLAY SPEECHD_ADDRESS
    export QT_QPA_PLATFORM=xcb
    # The program must find the screen reader on its own, as on a desktop.
    unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY

    # The accessibility bus, with its registry, on the session bus.
    start_bus_session "$tmp" "$start_ms" "$bus_launcher" || { fail "no D-Bus session"; return 1; }

    openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
    wm=$!
    "$probe" wm "$start_ms" || { cat "$tmp/openbox.log"; fail "no window manager"; return 1; }

    start_speech || return 1
    start_orca
}

# speech-dispatcher on a socket of its own, speaking through libao's null
# driver: every utterance is synthesised and then thrown away at once, so
# that no speech waits for a sound card.
start_speech() {
    local conf=$tmp/speechd socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
    mkdir -p "$conf/modules" "$tmp/speechd-log" "${socket%/*}"
    : >"$conf/modules/espeak-ng.conf"
    cat >"$conf/speechd.conf" <<EOF
LogLevel 1
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "en"
EOF
    printf 'default_driver=null\nquiet\n' >"$HOME/.libao"
    # Orca would start a speech-dispatcher of its own if it found none: not
    # one this test could stop. The address makes it use this one.
    export SPEECHD_ADDRESS="unix_socket:$socket"
    speech-dispatcher --run-single --timeout 0 --config-dir "$conf" \
        --log-dir "$tmp/speechd-log" --socket-path "$socket" >"$tmp/speechd.out" 2>&1 &
    speechd=$!
    wait_until "$start_ms" test -S "$socket" ||
        { cat "$tmp/speechd-log"/* 2>/dev/null; fail "speech-dispatcher did not start"; return 1; }
}

start_orca() {
    local prefs=$tmp/orca-prefs
    mkdir -p "$prefs"
    # Orca's log is written in blocks; line by line, the test can follow it.
    cat >"$prefs/orca-customizations.py" <<'EOF'
import orca.debug as d; d.debugFile.flush(); d.debugFile = open(d.debugFile.name, 'a', buffering=1)
EOF
    # A test that sources this one may add settings of its own, as Python.
    echo "${orca_settings:-}" >>"$prefs/orca-customizations.py"
    # Orca will not start while any other Orca of the same user runs, in any
    # session on the machine: wait a while for one (another test's, say) to
    # end, and never end it.
    if ! wait_until "$start_ms" sh -c '! pgrep -u "$(id -u)" -x orca >/dev/null'; then
        fail "another Orca of this user is running (pid $(pgrep -u "$(id -u)" -x orca | tr '\n' ' '))"
        return 1
    fi
    orca --user-prefs "$prefs" --debug-file "$log" </dev/null >"$tmp/orca.out" 2>&1 &
    orca=$!
    if ! wait_said "$start_ms" "Screen reader on."; then
        cat "$tmp/orca.out"
        tail -n 40 "$log" 2>/dev/null
        fail "Orca did not start"
        return 1
    fi
}

# --- Listening -----------------------------------------------------------------

# wait_said MS TEXT...: waits until Orca has said each text, in this order,
# among what it said since the last step; other utterances may come between.
# Then the next step listens from where this one ended.
wait_said() {
    local limit=$1
    shift
    local deadline=$(($(now_ms) + limit))
    while :; do
        if said_in_order "$@"; then
            return 0
        fi
        if [ "$(now_ms)" -ge "$deadline" ] || { [ -n "$orca" ] && ! kill -0 "$orca" 2>/dev/null; }; then
            return 1
        fi
        sleep 0.05
    done
}

# heard_as UTTERANCE TEXT: whether Orca said the text, as one utterance of
# its own, with or without a full stop, or with " selected" after it (Orca
# says so of a field's text that the focus has selected).
heard_as() {
    local said=${1%.} text=${2%.}
    [ "$said" = "$text" ] || [ "$said" = "$text selected" ]
}

said_in_order() {
    local n text found=0
    local -a want=("$@")
    while IFS=$'\t' read -r n text; do
        if heard_as "$text" "${want[found]}"; then
            found=$((found + 1))
            if [ "$found" -eq "${#want[@]}" ]; then
                seen=$n
                return 0
            fi
        fi
    done < <(utterances "$((seen + 1))")
    return 1
}

# step NAME KEYS -- TEXT...: presses the keys (xdotool key names, one after
# the other) and waits until Orca has said the texts.
step() {
    local name=$1
    shift
    # After a step that failed, the focus is anywhere: the rest would only
    # fail after it, each at the end of its time limit.
    [ "$failures" -eq 0 ] || return 1
    local keys=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        keys+=("$1")
        shift
    done
    shift
    # One key at a time, so that Orca sees each press on its own.
    local key
    for key in "${keys[@]}"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.1
    done
    if ! wait_said "$say_ms" "$@"; then
        fail "$name: after ${keys[*]}, Orca did not say: $(printf '"%s" ' "$@")"
        echo "  what it said since the step before:"
        transcript_since | sed 's/^/    /'
        return 1
    fi
}

# What Orca said after the last step that passed.
transcript_since() {
    transcript "$((seen + 1))"
}

# --- The scenario ----------------------------------------------------------------

# The word Orca says for a button's role: from Orca 47.3 on it is AT-SPI's
# name of the role, "button"; before, it was ATK's, "push button".
orca_version=$(orca --version 2>/dev/null | sed -n 's/^Orca version \([0-9]*\)\.\([0-9]*\).*/\1 \2/p')
read -r orca_major orca_minor <<<"${orca_version:-0 0}"
if [ "$orca_major" -gt 47 ] || { [ "$orca_major" -eq 47 ] && [ "$orca_minor" -ge 3 ]; }; then
    button="button"
else
    button="push button"
fi

# What Orca must say after each Calculate, and nothing else as a notification.
vertical_result="notification Vertical Antenna Design, frequency 14.2 MHZ. Radiator length, 16 feet 5 inches. Radial length, 13 feet 1 inch."
dipole_result="notification Dipole Antenna Design, frequency 3.5 MHZ. Length of each leg, 67 feet 3 inches."
range_error="notification Only Enter 1.8 to 450 MHZ. Click Dipole Again."
beam_elements="Reflector length, 35 feet 2 inches. Driven length, 33 feet 5 inches. Director length, 32 feet 0 inches."
beam_close="notification Beam Antenna Design, frequency 14.2 MHZ. $beam_elements Reflector to driven spacing, 10 feet 6 inches. Driven to director spacing, 10 feet 6 inches."
beam_wide="notification Beam Antenna Design, frequency 14.2 MHZ. $beam_elements Reflector to driven spacing, 15 feet 1 inch. Driven to director spacing, 12 feet 6 inches."
spacing_error="notification Please Enter Only C, c, W or w. Click Beam Again."
entry_error=("alert Entry Error" "Please Only Enter Numbers. Select Antenna Design Again." "OK $button")

# Orca's desktop layout: KP_Enter is Where Am I, and the keypad's 5 with Num
# Lock off (KP_Begin) reads the word under the flat review. Sent as KP_5,
# xdotool would turn Num Lock on for it, and Orca 48 would then take the
# keypad for digits.
#
# From the start, with the focus on the Vertical button. The Tab order:
# Vertical, Dipole, Beam, the Vertical field (while it is enabled), Calculate
# Vertical, the Dipole field, Calculate Dipole, the Beam field, the spacing
# field, Calculate Beam, End Program.
run_scenario() {
    "$vantrelle" </dev/null >"$tmp/app.log" 2>&1 &
    app=$!
    wait_said "$start_ms" "Vantrelle frame" "Vertical $button" ||
        { fail "the window and its focused button were not announced"; return 1; }

    # A step that moves the focus waits for Orca to speak the control, before
    # the next step types into it.
    step "select the Vertical" space -- "Vertical frequency in MHz text"
    step "type 14.2" 1 4 period 2 Tab -- "Calculate Vertical $button"
    step "calculate the Vertical" space -- "$vertical_result"
    step "back to the typed 14.2" shift+Tab -- "Vertical frequency in MHz text" "14.2"
    step "where am I on 14.2" KP_Enter -- "Vertical frequency in MHz text" "14.2"
    step "review the word 14.2" KP_Begin -- "14.2"

    step "to the Dipole" shift+Tab shift+Tab -- "Dipole $button"
    step "select the Dipole" space -- "Dipole frequency in MHz text"
    step "type 3.5" 3 period 5 Tab -- "Calculate Dipole $button"
    step "calculate the Dipole" space -- "$dipole_result"
    step "back to the typed 3.5" shift+Tab -- "Dipole frequency in MHz text" "3.5"
    step "type 500" ctrl+a 5 0 0 Tab -- "Calculate Dipole $button"
    step "calculate 500" space -- "$range_error"
    step "back to the typed 500" shift+Tab -- "Dipole frequency in MHz text" "500"
    step "type abc" ctrl+a a b c Tab -- "Calculate Dipole $button"
    step "calculate abc" space -- "${entry_error[@]}"
    step "close the entry error" Return -- "Calculate Dipole $button"

    step "to the Beam" shift+Tab shift+Tab shift+Tab -- "Beam $button"
    step "select the Beam" space -- "Beam frequency in MHz text"
    step "type 14.2" 1 4 period 2 Tab -- "Beam spacing letter text"
    step "type C" C Tab -- "Calculate Beam $button"
    step "calculate the Beam close" space -- "$beam_close"
    step "back to the typed C" shift+Tab -- "Beam spacing letter text" "C"
    step "type W" BackSpace W Tab -- "Calculate Beam $button"
    step "calculate the Beam wide" space -- "$beam_wide"
    step "back to the typed W" shift+Tab -- "Beam spacing letter text" "W"
    step "where am I on W" KP_Enter -- "Beam spacing letter text" "W"
    step "review the word W" KP_Begin -- "W"
    step "type x" BackSpace x Tab -- "Calculate Beam $button"
    step "calculate with x" space -- "$spacing_error"

    [ "$failures" -eq 0 ] || return 1
    # One notification for each Calculate that wrote something, no more.
    local expected heard
    expected=$(printf '%s\n' "$vertical_result" "$dipole_result" "$range_error" \
        "$beam_close" "$beam_wide" "$spacing_error")
    heard=$(transcript | grep '^notification ')
    [ "$heard" = "$expected" ] ||
        fail "the notifications were not one for each Calculate: $(printf '\n%s' "$heard")"
}

# Sourced by another test, which runs a scenario of its own in this session.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

start_session && run_scenario

echo "--- what Orca said"
transcript
if [ "$failures" -gt 0 ]; then
    echo "--- the end of Orca's log"
    tail -n 60 "$log"
    echo "--- the end of the program's output"
    tail -n 20 "$tmp/app.log" 2>/dev/null
    echo "$failures failure(s)"
    exit 1
fi
echo "passed"
