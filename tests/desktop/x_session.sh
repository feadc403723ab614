# shellcheck shell=bash
# Sourced by the real-window scripts: what they share to run a session of
# their own and to end exactly the processes they started.

now_ms() { echo $((${EPOCHREALTIME/[.,]/} / 1000)); }

# wait_exit: waits for the program under test, whose process id is in app,
# to end; sets exit_status to its exit status (for a program under Wine,
# Wine's for the Windows process). After wait_ms milliseconds, a guard
# against a hang, it sets exit_status to "still running", shows where the
# program's threads wait, and returns 1.
wait_exit() {
    local deadline=$(($(now_ms) + wait_ms))
    while kill -0 "$app" 2>/dev/null; do
        if [ "$(now_ms)" -ge "$deadline" ]; then
            exit_status="still running"
            stacks "$app"
            return 1
        fi
        sleep 0.02
    done
    wait "$app"
    exit_status=$?
    app=""
}

# fail MESSAGE...: counts a failure in failures and says it, with what the
# program under test wrote to $tmp/app.log; returns 1. A script may define
# its own after sourcing this one.
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    if [ -s "$tmp/app.log" ]; then
        echo "--- program output"
        cat "$tmp/app.log"
        echo "---"
    fi
    return 1
}

# stop PID...: ends each of these processes, and waits for it; one that has
# not ended two seconds after it was asked to is killed.
stop() {
    local pid deadline
    for pid in "$@"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null
        deadline=$(($(now_ms) + 2000))
        while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do
            sleep 0.02
        done
        if kill -0 "$pid" 2>/dev/null; then
            echo "process $pid ($(ps -o comm= -p "$pid")) did not end when asked: killed" >&2
            kill -KILL "$pid" 2>/dev/null
        fi
        wait "$pid" 2>/dev/null
    done
}

# start_xvfb FIRST DIR MS: starts Xvfb on the first free display of FIRST to
# FIRST+9, else on any free one, with its files in DIR. Sets xvfb to its
# process id and exports DISPLAY; on failure prints the server's output and
# returns 1 with xvfb empty.
#
# A display is in use when another server, of this machine or of a chroot
# on it, holds its socket: Xvfb then gives up at once, and the next number
# is tried. Otherwise Xvfb writes its number to -displayfd once it accepts
# clients; until then it is waited for, with MS milliseconds only as a
# guard against a server that hangs.
#
# -noreset: by default the server starts afresh when its last client leaves,
# dropping a client that connects meanwhile (the accessibility bus's
# launcher connects and leaves at once, and openbox, starting just then, was
# dropped: "Failed to open the display").
#
# Then one key is typed, before any client connects. The first key from
# xdotool makes the server switch the core keyboard to the XTEST device and
# tell every client that the keyboard mapping changed; openbox then ungrabs
# and grabs again all its key bindings, and a key that comes meanwhile goes
# past them (Alt+F4 reached the window as a plain key). Typed here, the
# switch is over before a window manager reads its bindings.
start_xvfb() {
    local first=$1 dir=$2 ms=$3 n deadline
    for n in $(seq "$first" $((first + 9))) any; do
        local display=(":$n")
        [ "$n" = any ] && display=()
        : >"$dir/displayfd"
        Xvfb "${display[@]}" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
            3>"$dir/displayfd" >"$dir/xvfb.log" 2>&1 &
        xvfb=$!
        deadline=$(($(now_ms) + ms))
        while [ ! -s "$dir/displayfd" ] && kill -0 "$xvfb" 2>/dev/null; do
            if [ "$(now_ms)" -ge "$deadline" ]; then
                echo "Xvfb ${display[*]} neither took its display nor gave up within $ms ms:"
                stacks "$xvfb"
                break 2
            fi
            sleep 0.02
        done
        if [ -s "$dir/displayfd" ]; then
            DISPLAY=":$(head -n 1 "$dir/displayfd")"
            export DISPLAY
            xdotool key shift && return 0
            echo "xdotool could not type on $DISPLAY"
            break
        fi
        stop "$xvfb"
        xvfb=""
    done
    stop "$xvfb"
    xvfb=""
    cat "$dir/xvfb.log"
    return 1
}

# wait_until MS COMMAND...: runs the command until it succeeds, for up to MS
# milliseconds; fails if it never does.
wait_until() {
    local deadline=$(($(now_ms) + $1))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# accepting SOCKET: whether a server listens on this Unix socket: the file is
# there from the server's bind, a moment before it listens.
accepting() {
    python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])' "$1" \
        2>/dev/null
}

# The accessibility bus's launcher, or nothing when at-spi2-core is missing.
find_bus_launcher() {
    local dir
    for dir in /usr/libexec /usr/lib/at-spi2-core; do
        [ -x "$dir/at-spi-bus-launcher" ] && echo "$dir/at-spi-bus-launcher" && return 0
    done
    return 1
}

# name_owned NAME: whether a program owns the name on the session bus.
name_owned() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetNameOwner "$1" >/dev/null 2>&1
}

# start_bus_session DIR MS LAUNCHER: a D-Bus session bus of its own, with its
# socket and output in DIR, and the accessibility bus on it, started by
# LAUNCHER. Sets dbus and atspi to their process ids and exports
# DBUS_SESSION_BUS_ADDRESS. Returns once the bus takes clients (it prints
# its address then) and the launcher owns org.a11y.Bus on it, which a
# program or screen reader asks for the accessibility bus: asked before
# that, the session bus would start a launcher of its own. Fails, with the
# buses' output printed, when they are not up within MS milliseconds, a
# guard against a hang.
# shellcheck disable=SC2034 # dbus and atspi are the caller's to stop
start_bus_session() {
    local dir=$1 ms=$2 launcher=$3
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$dir/session-bus" \
        --print-address=3 3>"$dir/bus-address" >"$dir/dbus.log" 2>&1 &
    dbus=$!
    wait_until "$ms" test -s "$dir/bus-address" || { cat "$dir/dbus.log"; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
    "$launcher" --launch-immediately >"$dir/atspi.log" 2>&1 &
    atspi=$!
    wait_until "$ms" name_owned org.a11y.Bus ||
        { echo "the accessibility bus's launcher took no name:"; cat "$dir/atspi.log"; return 1; }
}

# use_own_home DIR: a home, configuration, data, cache and runtime directory
# of the session's own in DIR, so that every setting, socket and cache stays
# inside the test; GSettings are kept in memory.
use_own_home() {
    export HOME="$1/home" XDG_CONFIG_HOME="$1/home/.config"
    export XDG_DATA_HOME="$1/home/.local/share" XDG_CACHE_HOME="$1/home/.cache"
    export XDG_RUNTIME_DIR="$1/runtime"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export GSETTINGS_BACKEND=memory
}

# describe_start PID: how far a start of the program got: the windows,
# whether the program's are mapped, its state and, with gdb, where each of
# its threads waits.
describe_start() {
    local pid=$1 w
    if command -v xwininfo >/dev/null; then
        xwininfo -root -tree
        for w in $(xwininfo -root -tree | awk '/"Vantrelle": \(/ { print $1 }'); do
            echo "window $w: $(xwininfo -id "$w" | grep -i 'map state')"
            command -v xprop >/dev/null && xprop -id "$w"
        done
    fi
    echo "the program: $(grep -E '^State' "/proc/$pid/status" 2>/dev/null || echo ended)"
    stacks "$pid"
}

# maximised_on_work_area WINDOW: whether the window manager has put the
# window where it stays: maximised, its frame on the whole work area (asked
# through the caller's x_probe, $probe).
# shellcheck disable=SC2154 # probe is the caller's
maximised_on_work_area() {
    local state
    state=$("$probe" state "$1") || return 1
    grep -qx _NET_WM_STATE_MAXIMIZED_VERT <<<"$state" &&
        grep -qx _NET_WM_STATE_MAXIMIZED_HORZ <<<"$state" &&
        [ "$("$probe" frame "$1")" = "$("$probe" workarea)" ]
}

# stacks PID: where each thread of the process waits, where gdb is installed.
stacks() {
    if command -v gdb >/dev/null && kill -0 "$1" 2>/dev/null; then
        gdb -p "$1" -batch -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)'
    fi
}

# The X server's bell, heard by the listener ($listener, bell_listener.c)
# within $wait_ms milliseconds; its output in $tmp/bell, its process id in
# bell, the failures reported through the caller's fail.

# Starts listening for the bell; returns once the listener listens.
# shellcheck disable=SC2154 # tmp, listener and wait_ms are the caller's
listen_for_bell() {
    : >"$tmp/bell"
    "$listener" "$wait_ms" >"$tmp/bell" &
    bell=$!
    local deadline=$(($(now_ms) + wait_ms))
    until grep -q ready "$tmp/bell"; do
        if ! kill -0 "$bell" 2>/dev/null || [ "$(now_ms)" -ge "$deadline" ]; then
            fail "the bell listener did not start"
            return 1
        fi
        sleep 0.02
    done
}

# Waits for the bell; fails when it does not ring.
expect_bell() {
    wait "$bell"
    local status=$?
    bell=""
    [ "$status" -eq 0 ] || fail "$1: no bell"
}

# Fails when the bell has rung since listen_for_bell. Everything the program
# asked of the server before what has been seen of it so far counts.
expect_no_bell() {
    kill -USR1 "$bell" 2>/dev/null
    wait "$bell"
    local status=$?
    bell=""
    [ "$status" -eq 1 ] || fail "$1: the bell rang"
}
