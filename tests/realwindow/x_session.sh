# Sourced by the real-window scripts: what they share to run a session of
# their own and to end exactly the processes they started.

now_ms() { echo $((${EPOCHREALTIME/[.,]/} / 1000)); }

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
# FIRST+9, else on any free one, with its files in DIR, and waits up to MS
# milliseconds for each try. Sets xvfb to its process id and exports
# DISPLAY; on failure prints the server's output and returns 1 with xvfb
# empty. Xvfb gives up at once on a display in use.
start_xvfb() {
    local first=$1 dir=$2 ms=$3 n deadline
    for n in $(seq "$first" $((first + 9))) any; do
        local display=(":$n")
        [ "$n" = any ] && display=()
        : >"$dir/displayfd"
        Xvfb "${display[@]}" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
            3>"$dir/displayfd" >"$dir/xvfb.log" 2>&1 &
        xvfb=$!
        deadline=$(($(now_ms) + ms))
        while [ ! -s "$dir/displayfd" ] && kill -0 "$xvfb" 2>/dev/null &&
            [ "$(now_ms)" -lt "$deadline" ]; do
            sleep 0.02
        done
        if [ -s "$dir/displayfd" ]; then
            DISPLAY=":$(head -n 1 "$dir/displayfd")"
            export DISPLAY
            return 0
        fi
        stop "$xvfb"
        xvfb=""
    done
    cat "$dir/xvfb.log"
    return 1
}
