#!/bin/sh
# Runs the program on a display and a D-Bus session of their own, with Qt's
# accessibility bridge on, and the AT-SPI checks against it.
#
#   atspi_session.sh PROGRAM PYTHON CHECKS
#
# The display is the first free one from :60 to :69 (Xvfb gives up at once on
# a display in use). D-Bus starts the
# accessibility bus when the program asks for it. Everything started here is
# stopped again, by process id.
set -eu

program=$1
python=$2
checks=$3

xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
}
trap cleanup EXIT INT TERM

for n in 60 61 62 63 64 65 66 67 68 69; do
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    tries=0
    while kill -0 "$xvfb" 2>/dev/null && ! xdpyinfo -display ":$n" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && break
        sleep 0.05
    done
    if kill -0 "$xvfb" 2>/dev/null && xdpyinfo -display ":$n" >/dev/null 2>&1; then
        DISPLAY=":$n"
        export DISPLAY
        break
    fi
    cleanup
    xvfb=
done
if [ -z "$xvfb" ]; then
    echo "no free display from :60 to :69" >&2
    exit 1
fi

# Inside the session: the program in the background, the checks in front.
dbus-run-session -- sh -c '
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" &
    app=$!
    status=0
    "$2" "$3" "$app" || status=$?
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    exit $status
' session "$program" "$python" "$checks"
