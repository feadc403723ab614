# shellcheck shell=bash
# Sourced by the tests of the window under Wine (wine_window_test.sh,
# uia_test.sh), after ../desktop/x_session.sh: the environment of every Wine
# program of a test, win_probe's answers, a Wine virtual desktop on an X
# server of its own, and the program's end as Windows closes a window. The
# sourcing script sets wine, wineserver, win_probe, dir (the Wine prefix, home
# and runtime directory) and tmp (the session's files); app and hwnd are its
# program's process and window.
# shellcheck disable=SC2154 # those variables are the sourcing script's

for tool in Xvfb xdotool "$wine" "$wineserver"; do
    command -v "$tool" >/dev/null || { echo "FAIL: missing: $tool" >&2; exit 1; }
done

# How long anything Wine, the program or the desktop has to do may take
# before the test gives up on it: a guard against a hang only. And the Wine
# virtual desktop's name and size.
wait_ms=60000
desktop_name=Vantrelle desktop_size=1280x1024

# The environment of every Wine program of the test, and no other. Wine's
# own messages are off; a WINEDEBUG=... before the command turns some on.
wine_env() {
    env -i PATH=/usr/bin:/bin HOME="$dir/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        XDG_RUNTIME_DIR="$dir/runtime" WINEPREFIX="$dir/prefix" WINEDEBUG=-all \
        WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d' DISPLAY="${DISPLAY:-}" "$@"
}

# win_probe's answers, in text mode: without the CR of each line.
win() { wine_env "$wine" "$win_probe" "$@" | tr -d '\r'; }

# An X server of its own, and the Wine virtual desktop filling it, up once
# its window is on the X server; sets xvfb, desktop, and screen to the
# desktop's X window.
start_session() {
    [ -f "$dir/prefix/system.reg" ] || { fail "no Wine prefix in $dir (the scenario prefix of wine_window_test.sh makes it)"; return 1; }
    mkdir -p "$tmp"
    start_xvfb 50 "$tmp" "$wait_ms" || { fail "no X server would start"; return 1; }
    wine_env "$wine" explorer "/desktop=$desktop_name,$desktop_size" >"$tmp/desktop.log" 2>&1 &
    desktop=$!
    local window
    if ! wait_until "$wait_ms" xdotool search --name "^$desktop_name - Wine desktop\$" >/dev/null; then
        cat "$tmp/desktop.log"
        fail "Wine's virtual desktop did not open"
        return 1
    fi
    window=$(xdotool search --name "^$desktop_name - Wine desktop\$" | head -n 1)
    # Screen coordinates of Windows are those of X: the desktop is at 0,0.
    [ "$(xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \([0-9,]*\).*/\1/p')" = 0,0 ] ||
        { fail "the virtual desktop is not at the screen's corner"; return 1; }
    # shellcheck disable=SC2034 # the sourcing script's
    screen=$window
}

# end_wine: ends the Wine server of the test's prefix, and with it
# everything Wine started there, and waits until it has ended: -k only asks
# it to. A program of the next session started meanwhile could reach the
# server that is going away, and a prefix removed meanwhile be written to.
end_wine() {
    [ -d "$dir/prefix" ] || return 0
    WINEPREFIX="$dir/prefix" "$wineserver" -k 2>/dev/null
    WINEPREFIX="$dir/prefix" "$wineserver" -w
}

# Ends the desktop and the X server; everything Wine started in the test's
# prefix ends with its server.
end_desktop() {
    stop "$desktop"
    desktop=""
    end_wine
    stop "$xvfb"
    xvfb=""
    rm -rf "$tmp"
}

# Ends the program if a case left it running: closed as Windows closes a
# window, then waited for: a signal to Wine's process for it left the
# program's windows on the desktop, for the next case to find. A watcher of
# its exit code (wait_windows_exit), where the script started one, ends too.
stop_app() {
    if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then
        win close "$hwnd" "$wait_ms" || fail "the window would not close"
        wait_exit || fail "the program did not end after its window closed"
    fi
    stop "${watcher:-}" "$app"
    watcher="" app=""
}

# wait_windows_exit: waits for the program to end and sets exit_status to its
# exit code as Windows keeps it, read by the watcher (win_probe exitcode,
# output in $tmp/exitcode), or to "still running". Wine's own status for
# its process is not that code on a loaded machine: the Wine process of a
# program that had ended was seen killed (status 137) on two loaded cores.
# shellcheck disable=SC2034 # exit_status is the sourcing script's
wait_windows_exit() {
    local code
    wait "$watcher"
    local watched=$?
    watcher=""
    code=$(tr -d '\r' <"$tmp/exitcode" | tail -n 1)
    wait_exit
    if [ "$watched" -ne 0 ]; then
        exit_status="still running"
        return 1
    fi
    exit_status=$code
}
