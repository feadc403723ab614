#!/usr/bin/env bash
# The built program as a blind user meets it: Orca speaks it, the keyboard
# alone drives it, and the test listens to what Orca says. Everything runs
# in a session of its own: an X server on a free display, a D-Bus session
# with the accessibility bus, openbox, speech-dispatcher with an audio output
# that plays nothing, and Orca with preferences of its own. What Orca says is
# read from its debug log, the lines "SPEECH OUTPUT: '...'".
#
#   orca_test.sh VANTRELLE X_PROBE
#   orca_test.sh --wayland VANTRELLE PYTHON
#   orca_test.sh --kwin VANTRELLE PYTHON FAKE_INPUT_XML
#
# With --wayland the session is a Wayland one instead: GNOME's compositor,
# mutter, headless on a virtual monitor, with no X server at all; the
# program runs natively on it, and the keys reach the program and Orca
# through the compositor, typed over its remote-desktop interface
# (wayland_keys.py, run by PYTHON), as a keyboard's would. Orca learns of
# them from the compositor's keyboard monitor, which mutter has from
# version 48 on; without it the test fails. With --kwin the compositor is
# KDE Plasma's, KWin 6, headless on a virtual output, and the keys go in
# through its fake-input protocol (described in FAKE_INPUT_XML).
#
# Each step presses keys and waits, up to a time limit, for what Orca must
# say next. At the end the transcript is printed; on a failure also the end
# of Orca's log. Only processes started here are stopped, by process id.
set -u

session=x11 compositor_name="" arguments=2
case ${1:-} in
--wayland) session=wayland compositor_name=mutter ;;
--kwin) session=wayland compositor_name=kwin arguments=3 ;;
esac
[ "$session" = x11 ] || shift
if [ $# -ne "$arguments" ]; then
    echo "usage: $0 VANTRELLE X_PROBE | $0 --wayland VANTRELLE PYTHON" \
        "| $0 --kwin VANTRELLE PYTHON FAKE_INPUT_XML" >&2
    exit 2
fi
vantrelle=$1
if [ "$session" = x11 ]; then
    probe=$2
    tools=(Xvfb openbox xdotool)
    packages="xvfb openbox xdotool dbus-x11"
elif [ "$compositor_name" = mutter ]; then
    python=$2
    tools=(mutter gdbus unshare "$python")
    packages="mutter python3-gi"
else
    python=$2 fake_input=$3
    tools=(kwin_wayland gdbus unshare "$python")
    packages="kwin-wayland python3-pywayland python3-cffi-backend plasma-wayland-protocols"
fi

missing=()
for tool in "${tools[@]}" dbus-daemon orca speech-dispatcher; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
# shellcheck source=x_session.sh
. "${BASH_SOURCE[0]%/*}/x_session.sh"

bus_launcher=$(find_bus_launcher) || missing+=(at-spi-bus-launcher)
if [ "$compositor_name" = kwin ]; then
    [ -f "$fake_input" ] || missing+=(fake-input.xml)
    "$python" -c 'import pywayland' 2>/dev/null || missing+=(pywayland)
fi
[ -d /usr/lib/speech-dispatcher-modules ] && [ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] ||
    missing+=(sd_espeak-ng)
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing ${missing[*]}. On Debian: apt-get install orca speech-dispatcher" \
        "espeak-ng speech-dispatcher-espeak-ng python3-speechd at-spi2-core $packages"
    exit 1
fi

# Guards against a hang, in milliseconds: each step waits for what it needs
# and goes on as soon as it is there; only a step that has not ended after
# this long fails, saying what came instead.
start_ms=60000 # for Orca or the program to come up
say_ms=60000   # for Orca to say what a key should make it say

tmp=$(mktemp -d)
xvfb="" dbus="" atspi="" wm="" compositor="" keys="" speechd="" orca="" orca_namespace="" app=""
failures=0
log=$tmp/orca.log
seen=0 # lines of the log already looked at

cleanup() {
    stop "$app"
    # Orca acts on a signal only once its main loop wakes, which on Wayland
    # may not be for a while: a key wakes it.
    if [ -n "$orca" ] && [ -n "$keys" ] && kill "$orca" 2>/dev/null; then
        echo shift >&"$keys_in"
    fi
    stop "$orca" "$orca_namespace" "$speechd" "$keys" "$compositor" "$wm" "$atspi" "$dbus" "$xvfb"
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

start_x11_session() {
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

# The compositor with no X server beside it, and a keyboard of its own
# (mutter's remote-desktop one, KWin's fake input): keys go in where a
# user's keyboard would.
start_wayland_session() {
    use_own_home "$tmp"
    unset DISPLAY SESSION_MANAGER SPEECHD_ADDRESS XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP \
        DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR
    export XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=vantrelle-orca QT_QPA_PLATFORM=wayland
    unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY

    start_bus_session "$tmp" "$start_ms" "$bus_launcher" || { fail "no D-Bus session"; return 1; }

    local typist=("$python" "${BASH_SOURCE[0]%/*}/wayland_keys.py") name
    if [ "$compositor_name" = mutter ]; then
        mutter --headless --wayland --no-x11 --virtual-monitor 1280x1024 \
            --wayland-display "$WAYLAND_DISPLAY" >"$tmp/compositor.log" 2>&1 &
        name=org.gnome.Mutter.RemoteDesktop
    else
        # KWin offers its fake input only to the programs it lets use it.
        KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 kwin_wayland --virtual --width 1280 --height 1024 \
            --socket "$WAYLAND_DISPLAY" --no-lockscreen --no-global-shortcuts --no-kactivities \
            >"$tmp/compositor.log" 2>&1 &
        name=org.kde.KWin
        typist+=(--kwin "$fake_input" "$tmp/bindings")
    fi
    compositor=$!
    # Up once its socket takes clients and it has its name on the bus.
    if ! wait_until "$start_ms" accepting "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
        ! wait_until "$start_ms" name_owned "$name"; then
        cat "$tmp/compositor.log"
        fail "the compositor did not start"
        return 1
    fi
    # Orca has keys on Wayland only from the compositor's keyboard monitor.
    if ! gdbus introspect --session --dest org.freedesktop.a11y.Manager \
        --object-path /org/freedesktop/a11y/Manager 2>&1 | grep -q 'org.freedesktop.a11y.KeyboardMonitor'; then
        fail "the compositor offers no keyboard monitor to Orca"
        return 1
    fi

    mkfifo "$tmp/keys"
    "${typist[@]}" <"$tmp/keys" >"$tmp/keys.out" 2>&1 &
    keys=$!
    exec {keys_in}>"$tmp/keys"
    wait_until "$start_ms" grep -qx ready "$tmp/keys.out" ||
        { cat "$tmp/keys.out" "$tmp/compositor.log"; fail "no keyboard from the compositor"; return 1; }

    start_speech || return 1
    start_orca
}

# press KEY: one key (in xdotool's names) typed into the session, as the
# keyboard types it.
press() {
    if [ "$session" = x11 ]; then
        xdotool key --clearmodifiers "$1"
    else
        local typed
        typed=$(wc -l <"$tmp/keys.out")
        echo "$1" >&"$keys_in"
        wait_until "$say_ms" sh -c '[ "$(wc -l <"$1")" -gt "$2" ]' - "$tmp/keys.out" "$typed" ||
            fail "the key $1 was not typed: $(cat "$tmp/keys.out")"
    fi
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
    wait_until "$start_ms" accepting "$socket" ||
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
    # Orca will not start while any other Orca of the same user runs that it
    # can see (pgrep -u), another test's on this machine, say, or one in a
    # chroot on it. Run by root, it runs in processes of its own (a PID
    # namespace, with a /proc of its own, mounted in a mount namespace of its
    # own and private, so that nothing reaches the machine's; unshare's
    # --mount-proc would make the whole tree private, which a chroot's root,
    # no mount point, cannot be), where it is the only Orca. A user may not
    # mount a /proc: another Orca of the user's is waited for, and never
    # ended.
    #
    # Orca 48 runs xkbcomp on $DISPLAY for its modifier keys, and stops
    # where there is none: on Wayland it gets a display that names no
    # server, in a network of its own, where no X server can be reached. A
    # user namespace of its own gives a user that network; root has one at
    # once (and in a chroot, may not make a user namespace).
    local run=()
    if [ "$(id -u)" -eq 0 ]; then
        run=(unshare --pid --fork --mount --propagation unchanged)
        [ "$session" = x11 ] || run+=(--net)
        run+=(sh -c 'mount --make-private /proc && mount -t proc proc /proc && exec "$@"' orca)
    else
        if ! wait_until "$start_ms" sh -c '! pgrep -u "$(id -u)" -x orca >/dev/null'; then
            fail "another Orca of this user is running (pid $(pgrep -u "$(id -u)" -x orca | tr '\n' ' '))"
            return 1
        fi
        [ "$session" = x11 ] || run=(unshare --net --map-current-user)
    fi
    [ "$session" = x11 ] || run=(env DISPLAY=: "${run[@]}")
    "${run[@]}" orca --user-prefs "$prefs" --debug-file "$log" </dev/null >"$tmp/orca.out" 2>&1 &
    orca=$!
    if [ "$(id -u)" -eq 0 ]; then
        # Orca itself, the first process of its namespace, is the one to stop.
        orca_namespace=$orca
        until orca=$(pgrep -P "$orca_namespace"); do
            if ! kill -0 "$orca_namespace" 2>/dev/null; then
                cat "$tmp/orca.out"
                fail "Orca did not start in a namespace of its own"
                return 1
            fi
            sleep 0.02
        done
    fi
    if ! wait_said "$start_ms" "Screen reader on."; then
        cat "$tmp/orca.out"
        tail -n 40 "$log" 2>/dev/null
        fail "Orca did not start"
        return 1
    fi
}

# Under X11, whether the program's window is there and openbox has made it
# the active window, and where the program's threads wait.
describe_session() {
    [ "$session" = x11 ] || return 0
    local win
    if win=$("$probe" find "$app" Vantrelle 0); then
        if "$probe" focus "$win" 0 2>"$tmp/focus.txt"; then
            echo "the window $win is managed, openbox's active window, and has the focus"
        else
            echo "the window $win is managed; $(cat "$tmp/focus.txt")"
        fi
        stacks "$app"
    else
        describe_start "$app"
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

# press_keys KEY... -- REST...: presses the keys (xdotool key names) one at
# a time, so that Orca sees each press on its own; leaves them in the
# caller's array keys, and what follows the -- in its array rest.
press_keys() {
    keys=() rest=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        keys+=("$1")
        shift
    done
    shift
    rest=("$@")
    local key
    for key in "${keys[@]}"; do
        press "$key"
        sleep 0.1
    done
}

# step NAME KEYS -- TEXT...: presses the keys and waits until Orca has said
# the texts.
step() {
    local name=$1 keys rest
    shift
    # After a step that failed, the focus is anywhere: the rest would only
    # fail after it, each at the end of its time limit.
    [ "$failures" -eq 0 ] || return 1
    press_keys "$@"
    if ! wait_said "$say_ms" "${rest[@]}"; then
        fail "$name: after ${keys[*]}, Orca did not say: $(printf '"%s" ' "${rest[@]}")"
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

# shellcheck source=orca_words.sh
. "${BASH_SOURCE[0]%/*}/orca_words.sh"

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
        { fail "the window and its focused button were not announced"; describe_session; return 1; }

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

if ! { "start_${session}_session" && run_scenario; }; then
    [ "$failures" -gt 0 ] || fail "the test stopped without saying why"
fi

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
