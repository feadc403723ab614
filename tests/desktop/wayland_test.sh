#!/usr/bin/env bash
# The built program natively on Wayland, under the GNOME compositor (mutter,
# headless, one virtual monitor), in a session of its own: a runtime
# directory, a D-Bus session and an accessibility bus. Wayland gives a test
# no way to inject input, so the program is driven over the accessibility
# bus, as a screen reader's user drives it: the buttons' Press action and
# the text boxes' editable text. What the program asks of the compositor is
# read from Wayland's own log of its requests (WAYLAND_DEBUG=client).
#
#   wayland_test.sh [--kwin] VANTRELLE PYTHON ATSPI_CHECKS WAYLAND_CHECKS
#
# With --kwin the compositor is KDE Plasma's, KWin, headless on a virtual
# output, with no Xwayland. KWin's bell and screenshots are effects of its
# OpenGL compositing, which its virtual output has only on a GPU's render
# node; without one KWin composites with QPainter and offers no bell: the
# checks then expect that no bell is offered, and that none is asked for.
#
# First the accessibility checks that run under X11 (ATSPI_CHECKS): the
# same names, roles and announcements on Wayland. Then, with the program
# started afresh, the checks of this session (WAYLAND_CHECKS): maximised,
# the focus on Vertical, and one bell for a range error and a spacing error,
# none for a result or an entry error; then End Program ends it cleanly.
# Only processes started here are stopped, by process id.
set -u

compositor_name=mutter
if [ "${1:-}" = --kwin ]; then
    compositor_name=kwin_wayland
    shift
fi
if [ $# -ne 4 ]; then
    echo "usage: $0 [--kwin] VANTRELLE PYTHON ATSPI_CHECKS WAYLAND_CHECKS" >&2
    exit 2
fi
vantrelle=$1 python=$2 atspi_checks=$3 wayland_checks=$4

missing=()
for tool in "$compositor_name" dbus-daemon; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
here=${BASH_SOURCE[0]%/*}
# shellcheck source=x_session.sh
. "$here/x_session.sh"

bus_launcher=$(find_bus_launcher) || missing+=(at-spi-bus-launcher)
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing ${missing[*]}. On Debian: apt-get install mutter kwin-wayland dbus-daemon" \
        "at-spi2-core"
    exit 1
fi

start_ms=60000 # for the compositor, a bus or the program to come up: a guard against a hang

tmp=$(mktemp -d)
dbus="" atspi="" compositor="" app=""
failures=0

cleanup() {
    stop "$app" "$compositor" "$atspi" "$dbus"
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    return 1
}

start_session() {
    # The compositor's socket is the only one in its runtime directory.
    use_own_home "$tmp"
    unset DISPLAY SESSION_MANAGER XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION \
        QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
    export XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=vantrelle-test

    start_bus_session "$tmp" "$start_ms" "$bus_launcher" || { fail "no D-Bus session"; return 1; }

    # The compositor with no X server beside it: every client is a Wayland
    # one.
    if [ "$compositor_name" = mutter ]; then
        mutter --headless --wayland --no-x11 --virtual-monitor 1280x1024 \
            --wayland-display "$WAYLAND_DISPLAY" >"$tmp/compositor.log" 2>&1 &
        export VANTRELLE_WAYLAND_BELL=offered
    else
        kwin_wayland --virtual --width 1280 --height 1024 --socket "$WAYLAND_DISPLAY" \
            --no-lockscreen --no-global-shortcuts --no-kactivities >"$tmp/compositor.log" 2>&1 &
        export VANTRELLE_WAYLAND_BELL=none
    fi
    compositor=$!
    wait_until "$start_ms" accepting "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
        { cat "$tmp/compositor.log"; fail "the compositor did not start"; return 1; }
    if [ "$compositor_name" = kwin_wayland ]; then
        # KWin says how it composites; with OpenGL it rings the bell, and the
        # checks then expect it.
        local kind
        wait_until "$start_ms" sh -c 'gdbus call --session --dest org.kde.KWin --object-path /KWin \
            --method org.kde.KWin.supportInformation >"$1" 2>&1' - "$tmp/kwin-info"
        kind=$(grep -o 'Compositing Type: [A-Za-z]*' "$tmp/kwin-info")
        echo "KWin $(kwin_wayland --version | sed 's/^kwin //'): $kind"
        case $kind in
        *QPainter) ;;
        *OpenGL*) VANTRELLE_WAYLAND_BELL=offered ;;
        *) cat "$tmp/compositor.log"; fail "KWin does not say how it composites"; return 1 ;;
        esac
    fi
}

# ended PID: the process has ended, and only waits to be reaped.
ended() { ! kill -0 "$1" 2>/dev/null || grep -q '^State:.*Z' "/proc/$1/status"; }

# run_checks NAME CHECKS running|ended: the program afresh, natively on
# Wayland with Wayland's log of its requests in NAME.log, and the checks
# against it (told the program's process id, and the log in
# VANTRELLE_WAYLAND_LOG). Afterwards the program must still run, or must
# have ended with status 0, its Wayland objects given back without a word.
run_checks() {
    local name=$1 checks=$2 after=$3 status=0 exit_status
    # In a checked build: what Qt leaves at the end is not counted, and the
    # whole call chain of every allocation is kept, so that it can be told.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
        LSAN_OPTIONS="suppressions=$here/qt_wayland_leaks.supp:print_suppressions=0" \
        QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        "$vantrelle" >"$tmp/$name.log" 2>&1 &
    app=$!
    VANTRELLE_WAYLAND_LOG="$tmp/$name.log" "$python" "$checks" "$app" || status=$?
    if [ "$after" = running ]; then
        kill -0 "$app" 2>/dev/null || fail "$name: the program ended"
    elif ! wait_until "$start_ms" ended "$app"; then
        fail "$name: the program did not end"
    else
        wait "$app"
        exit_status=$?
        app=""
        [ "$exit_status" -eq 0 ] || fail "$name: the program's exit status is $exit_status, not 0"
        ! grep -iE "destroyed while proxies|wayland.*(error|warning)" "$tmp/$name.log" ||
            fail "$name: Wayland complained as the program ended"
    fi
    stop "$app"
    app=""
    if [ "$status" -ne 0 ]; then
        fail "$name: the checks failed"
        echo "--- the end of the program's output"
        tail -n 40 "$tmp/$name.log"
        echo "--- the compositor's output"
        cat "$tmp/compositor.log"
        echo "---"
    fi
}

if start_session; then
    run_checks names "$atspi_checks" running
    run_checks wayland "$wayland_checks" ended
fi
if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all passed"
