#!/usr/bin/env bash
# Runs the program on a display and a D-Bus session of their own, with Qt's
# accessibility bridge on, and the AT-SPI checks against it.
#
#   atspi_session.sh PROGRAM PYTHON CHECKS
#
# The display is the first free one from :60 to :69, else any free one
# (x_session.sh's start_xvfb). D-Bus starts the accessibility bus when the
# program asks for it. Everything started here is stopped again, by process
# id.
set -u

program=$1
python=$2
checks=$3

# shellcheck source=x_session.sh
. "${BASH_SOURCE[0]%/*}/x_session.sh"

tmp=$(mktemp -d)
xvfb=""
trap 'stop "$xvfb"; rm -rf "$tmp"' EXIT

# A guard against a server that hangs, not a time it is expected to take.
start_xvfb 60 "$tmp" 60000 || { echo "FAIL: no X server would start"; exit 1; }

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
