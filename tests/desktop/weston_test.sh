#!/usr/bin/env bash
# The window natively on Wayland shows what it shows under X11, pixel for
# pixel, at scale 1. Under X11 (Xvfb and openbox) the client area is saved
# from the server; on Wayland a screenshot of weston's headless screen,
# drawn by its CPU renderer, is searched for it. Weston's headless screen
# has no keyboard, so the window there is not active and draws no focus
# frame; the X11 window is made inactive too before it is saved.
#
#   weston_test.sh VANTRELLE X_PROBE SCREEN_COMPARE
#
# Only processes started here are stopped, by process id.
set -u

if [ $# -ne 3 ]; then
    echo "usage: $0 VANTRELLE X_PROBE SCREEN_COMPARE" >&2
    exit 2
fi
vantrelle=$1 probe=$2 compare=$3

for tool in Xvfb xdotool openbox weston weston-screenshooter weston-debug; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

# How long anything the program, a server or a shell has to do may take
# before the test gives up on it: a guard against a hang only.
wait_ms=60000
# The part of the client area compared: the whole drawing and much of the
# background around it, inside the maximised window on both servers.
compared="1200 900"

# shellcheck source=x_session.sh
. "${BASH_SOURCE[0]%/*}/x_session.sh"

tmp=$(mktemp -d)
xvfb="" wm="" unfocus="" compositor="" app=""
failures=0

cleanup() {
    stop "$app" "$compositor" "$unfocus" "$wm" "$xvfb"
    rm -rf "$tmp"
}
trap cleanup EXIT

use_own_home "$tmp"
unset SESSION_MANAGER XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION GTK_THEME \
    QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-bus" # start no session bus

# The Vertical selection button's caption row, where the focus frame is
# drawn, inside its bevel.
focus_box="18 26 141 18"

# focus_frame WINDOW shown|gone: whether the focused button's focus frame,
# drawn in the highlight's blue on the grey face, is on the screen.
focus_frame() {
    local tinted
    # shellcheck disable=SC2086
    tinted=$("$probe" tinted "$1" $focus_box) || return 1
    if [ "$2" = shown ]; then ((tinted > 0)); else ((tinted == 0)); fi
}

# The client area under X11, with no window active, in reference.ppm. The
# window manager maximises the window before it maps it, and Qt handles its
# events in order: once the focus frame is drawn, the window has been drawn
# at its maximised size and with the focus; once the frame is gone again,
# the window shows what it shows inactive.
save_x11_window() {
    start_xvfb 80 "$tmp" "$wait_ms" || { fail "no X server would start"; return 1; }
    unset WAYLAND_DISPLAY
    openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
    wm=$!
    "$probe" wm "$wait_ms" || { cat "$tmp/openbox.log"; fail "no window manager"; return 1; }
    QT_QPA_PLATFORM=xcb "$vantrelle" >"$tmp/app.log" 2>&1 &
    app=$!
    local win
    win=$("$probe" find "$app" Vantrelle "$wait_ms") ||
        { describe_start "$app"; fail "no window under X11"; return 1; }
    wait_until "$wait_ms" maximised_on_work_area "$win" ||
        { fail "the X11 window is not maximised on the work area"; return 1; }
    "$probe" focus "$win" "$wait_ms" || { fail "the X11 window did not get the focus"; return 1; }
    wait_until "$wait_ms" focus_frame "$win" shown ||
        { fail "the X11 window drew no focus frame"; return 1; }
    "$probe" unfocus >/dev/null &
    unfocus=$!
    wait_until "$wait_ms" focus_frame "$win" gone ||
        { fail "the X11 window kept its focus frame without the focus"; return 1; }
    "$probe" save "$win" "$tmp/reference.ppm" || { fail "the X11 window could not be saved"; return 1; }
    stop "$app" "$unfocus" "$wm" "$xvfb"
    app="" unfocus="" wm="" xvfb=""
    unset DISPLAY
}

# Whether weston's desktop shell has put up its panel. Weston maximises a
# window into the screen less the panel that is there at that moment, and
# does not maximise it again when the panel comes: a window maximised before
# it would stay under it.
panel_up() {
    weston-debug scene-graph 2>/dev/null | grep -A1 'panel for output' |
        grep -qE 'position: \(0, 0\) -> \([1-9][0-9]*, [1-9][0-9]*\)'
}

# Weston on its headless screen, with its desktop shell, and the program
# natively on it; screenshots until one shows the saved client area.
compare_on_weston() {
    export WAYLAND_DISPLAY=vantrelle-test
    weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
        --socket="$WAYLAND_DISPLAY" --no-config --debug >"$tmp/weston.log" 2>&1 &
    compositor=$!
    wait_until "$wait_ms" accepting "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
        { cat "$tmp/weston.log"; fail "weston did not start"; return 1; }
    wait_until "$wait_ms" panel_up ||
        { cat "$tmp/weston.log"; fail "weston's desktop shell put up no panel"; return 1; }
    QT_QPA_PLATFORM=wayland "$vantrelle" >"$tmp/app.log" 2>&1 &
    app=$!
    mkdir "$tmp/shots"
    local shots shot result deadline=$(($(now_ms) + wait_ms))
    while :; do
        rm -f "$tmp"/shots/*
        (cd "$tmp/shots" && weston-screenshooter >"$tmp/shooter.log" 2>&1)
        shots=("$tmp"/shots/*.png)
        shot=${shots[0]}
        [ -e "$shot" ] || shot=""
        # shellcheck disable=SC2086
        [ -n "$shot" ] && result=$("$compare" "$tmp/reference.ppm" "$shot" $compared \
            "$tmp/differences.png") && break
        if [ "$(now_ms)" -ge "$deadline" ]; then
            [ -n "$shot" ] || { cat "$tmp/shooter.log" "$tmp/weston.log"; fail "no screenshot"; return 1; }
            fail "on Wayland the window is not the X11 one: $result"
            [ -n "${WESTON_TEST_KEEP:-}" ] && cp "$shot" "$tmp/reference.ppm" "$tmp/differences.png" \
                "$WESTON_TEST_KEEP/"
            return 1
        fi
        sleep 0.2
    done
    echo "$result"
}

save_x11_window && compare_on_weston
if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all passed"
