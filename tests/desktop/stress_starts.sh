#!/usr/bin/env bash
# Starts the built program many times, in X sessions like the real-window
# tests' own (Xvfb and openbox, a home of the session's own, no session bus),
# several sessions at once, and counts the starts whose window is not mapped
# and managed within 10 s. For each such start it records the windows, the
# program's state and every thread's stack (with gdb), then waits on to see
# whether the window comes at all. Not part of ctest: it runs for as long as
# it is told to.
#
#   stress_starts.sh VANTRELLE X_PROBE [options]
#     --sessions N     sessions at once (4)
#     --starts N       starts in all (400)
#     --per-session N  starts in one session before it is made afresh (10); the
#                      first start of a session comes right after its window
#                      manager, as the weston test's does
#     --busy N         busy loops of its own beside the sessions (0)
#     --early          start the program as soon as the window manager names
#                      its check window, as the tests did before they waited
#                      for it to answer (see x_probe wm): shows the race
#     --log DIR        where the records go (a new temporary directory)
#
# Prints one line a session as it ends and a summary; exits 1 if a window
# did not come within 10 s, or a session could not be made. Only processes started here are stopped, by
# process id.
set -u

usage() {
    echo "usage: $0 VANTRELLE X_PROBE [--sessions N] [--starts N] [--per-session N] [--busy N]" \
        "[--early] [--log DIR]" >&2
    exit 2
}
[ $# -ge 2 ] || usage
vantrelle=$1 probe=$2
shift 2
sessions=4 starts=400 per_session=10 busy=0 log="" early=0
while [ $# -gt 0 ]; do
    [ "$1" = --early ] && { early=1; shift; continue; }
    [ $# -ge 2 ] || usage
    case $1 in
    --sessions) sessions=$2 ;;
    --starts) starts=$2 ;;
    --per-session) per_session=$2 ;;
    --busy) busy=$2 ;;
    --log) log=$2 ;;
    *) usage ;;
    esac
    shift 2
done
for tool in Xvfb xdotool openbox xprop; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -n "$log" ] || log=$(mktemp -d)
mkdir -p "$log"

map_ms=10000   # a start whose window is not managed by then is a hang
late_ms=50000  # how much longer a hung start is watched
wait_ms=10000  # for the servers

# shellcheck source=x_session.sh
. "${BASH_SOURCE[0]%/*}/x_session.sh"

wm_named() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# session N STARTS: STARTS starts in sessions made afresh every per_session
# starts; one line "session N: starts S hangs H late L slowest MS" at the
# end, and why it ended early if it did.
session() {
    local n=$1 left=$2 done=0 hangs=0 late=0 slowest=0 ended=""
    local tmp xvfb="" wm="" app="" k t0 ms
    tmp=$(mktemp -d)
    # shellcheck disable=SC2064 # the values now, for this session's trap
    trap 'stop "$app" "$wm" "$xvfb"; rm -rf "$tmp"' EXIT
    use_own_home "$tmp"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-bus" QT_NO_XDG_DESKTOP_PORTAL=1
    export QT_QPA_PLATFORM=xcb
    unset SESSION_MANAGER WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP \
        DESKTOP_SESSION GTK_THEME QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
    while [ "$left" -gt 0 ]; do
        start_xvfb $((100 + 10 * n)) "$tmp" "$wait_ms" || { ended=", ended: no X server"; break; }
        openbox --sm-disable --debug >"$tmp/openbox.log" 2>&1 &
        wm=$!
        if [ "$early" = 1 ]; then wait_until "$wait_ms" wm_named; else "$probe" wm "$wait_ms"; fi ||
            { cat "$tmp/openbox.log"; ended=", ended: no window manager"; break; }
        for ((k = 0; k < per_session && left > 0; ++k, --left, ++done)); do
            t0=$(now_ms)
            "$vantrelle" >"$tmp/app.log" 2>&1 &
            app=$!
            if "$probe" find "$app" Vantrelle "$map_ms" >/dev/null; then
                ms=$(($(now_ms) - t0))
                ((ms > slowest)) && slowest=$ms
            else
                hangs=$((hangs + 1))
                local record="$log/hang-$n-$done.txt"
                {
                    echo "session $n, start $done ($k in its X session, $DISPLAY): no window after ${map_ms} ms"
                    date -u
                    uptime
                    describe_start "$app"
                    echo "--- program output"
                    cat "$tmp/app.log"
                    echo "--- the window manager's output, and its stacks"
                    cat "$tmp/openbox.log"
                    stacks "$wm"
                } >"$record" 2>&1
                if "$probe" find "$app" Vantrelle "$late_ms" >/dev/null; then
                    late=$((late + 1))
                    echo "--- the window came after $(($(now_ms) - t0)) ms" >>"$record"
                else
                    { echo "--- still no window after $(($(now_ms) - t0)) ms"; describe_start "$app"; } \
                        >>"$record" 2>&1
                fi
            fi
            stop "$app"
            app=""
        done
        stop "$wm" "$xvfb"
        wm="" xvfb=""
    done
    echo "session $n: starts $done hangs $hangs late $late slowest ${slowest} ms$ended"
}

loops=()
for ((i = 0; i < busy; ++i)); do
    yes >/dev/null &
    loops+=($!)
done
trap 'stop "${loops[@]}"' EXIT

started=$(now_ms)
pids=()
for ((n = 0; n < sessions; ++n)); do
    share=$((starts / sessions + (n < starts % sessions ? 1 : 0)))
    session "$n" "$share" >"$log/session-$n.txt" 2>&1 &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
cat "$log"/session-*.txt
total_hangs=$(cat "$log"/session-*.txt | awk '/^session .*: starts/ { h += $6 } END { print h + 0 }')
total_starts=$(cat "$log"/session-*.txt | awk '/^session .*: starts/ { s += $4 } END { print s + 0 }')
echo "$total_starts starts in $sessions sessions at once, $per_session a session$([ "$early" = 1 ] && echo ", early"), $busy busy loops, $(( ($(now_ms) - started) / 1000 )) s;" \
    "$total_hangs without a window after ${map_ms} ms; load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "records in $log"
[ "$total_hangs" -eq 0 ] && [ "$total_starts" -eq "$starts" ]
