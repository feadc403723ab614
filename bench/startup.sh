#!/usr/bin/env bash
# Whole-process start-up of Vantrelle next to a bare Qt window, seen from the
# X server: the time from exec until the window is mapped and until its first
# frame is painted, and the peak resident memory once the program has been
# idle for half a second. A third program, the bare window with one label in
# the window font, shows what drawing any text at all costs.
#
#   bench/startup.sh BUILD_DIR [--runs N] [--wm]
#
# BUILD_DIR is a CMake build of this tree with the benchmarks (it holds
# vantrelle, bench/bare_window and bench/first_frame). The programs run in
# turns on a virtual X display of their own (Xvfb, 1280x1024, 24 bits, on the
# first free display from :70 to :79), one warm-up each and then N runs each
# (7 unless told), and the script prints the medians and the ratios.
#
# No window manager runs unless --wm is given: without one the windows map at
# once at their own size and the figures hold less noise; with --wm (openbox)
# the windows open maximised, as on a desktop.
#
# Where no session bus is set, none is used (DBUS_SESSION_BUS_ADDRESS=disabled:),
# so that the first program does not start one for the display.
set -euo pipefail

usage() {
    echo "usage: $0 BUILD_DIR [--runs N] [--wm]" >&2
    exit 2
}

[ $# -ge 1 ] || usage
build=$1
shift
runs=7
wm=0
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) [ $# -ge 2 ] || usage; runs=$2; shift 2 ;;
    --wm) wm=1; shift ;;
    *) usage ;;
    esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || usage

program=$build/vantrelle
bare=$build/bench/bare_window
observer=$build/bench/first_frame
for f in "$program" "$bare" "$observer"; do
    [ -x "$f" ] || { echo "$0: $f is missing: build the tree with the benchmarks first" >&2; exit 1; }
done

pids=()
scratch=$(mktemp -d)
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# A virtual display of our own: Xvfb gives up at once on a display in use,
# and writes the display's number to descriptor 3 once it takes connections.
display=
for n in 70 71 72 73 74 75 76 77 78 79; do
    : >"$scratch/displayfd"
    Xvfb ":$n" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$scratch/displayfd" >"$scratch/xvfb.log" 2>&1 &
    xvfb=$!
    while [ ! -s "$scratch/displayfd" ] && kill -0 "$xvfb" 2>/dev/null; do
        sleep 0.05
    done
    if [ -s "$scratch/displayfd" ]; then
        pids+=("$xvfb")
        display=:$n
        break
    fi
    wait "$xvfb" 2>/dev/null || true
done
[ -n "$display" ] || { echo "$0: no free X display from :70 to :79" >&2; exit 1; }
export DISPLAY=$display
export XDG_RUNTIME_DIR=$scratch
chmod 700 "$scratch"
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
unset QT_QPA_PLATFORM

if [ "$wm" = 1 ]; then
    openbox >"$scratch/openbox.log" 2>&1 &
    pids+=("$!")
    # Up once it owns the window-manager selection of screen 0.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi

measure() { # name program [argument...] -> appends "painted mapped peak" to $scratch/name
    local name=$1 line
    shift
    if ! line=$("$observer" "$@" 2>"$scratch/$name.err"); then
        echo "$0: $* did not show its first frame:" >&2
        cat "$scratch/$name.err" >&2
        exit 1
    fi
    sed -E 's/mapped_ms=([^ ]+) painted_ms=([^ ]+) peak_kb=([^ ]+).*/\2 \1 \3/' <<<"$line" >>"$scratch/$name"
}

measure warmup "$program"
measure warmup "$bare"
measure warmup "$bare" --label
for _ in $(seq "$runs"); do
    measure program "$program"
    measure bare "$bare"
    measure label "$bare" --label
done

median() { # file column
    sort -g -k"$2,$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

fastest() { # file column
    sort -g -k"$2,$2" "$1" | awk -v c="$2" 'NR == 1 {print $c}'
}

echo "Start-up on $DISPLAY, $([ "$wm" = 1 ] && echo openbox || echo "no window manager"), $(nproc) cores, medians of $runs runs each:"
printf '  %-22s %11s %11s %9s %14s %9s\n' "" vantrelle "bare window" ratio "bare + label" ratio
row() { # title column unit divisor target [statistic]
    local p b l statistic=${6:-median}
    p=$("$statistic" "$scratch/program" "$2")
    b=$("$statistic" "$scratch/bare" "$2")
    l=$("$statistic" "$scratch/label" "$2")
    awk -v t="$1" -v u="$3" -v d="$4" -v target="$5" -v p="$p" -v b="$b" -v l="$l" 'BEGIN {
        printf "  %-22s %8.1f %s %8.1f %s %9.2f %11.1f %s %9.2f%s\n", t, p / d, u, b / d, u, p / b,
            l / d, u, p / l, target
    }'
}
row "exec to window mapped" 2 ms 1 ""
row "exec to first frame" 1 ms 1 "   (target 1.15 at most)"
row "peak resident memory" 3 MB 1024 "   (target 1.15 at most)"
# On a busy machine the fastest runs show best what the start itself costs.
row "first frame, fastest" 1 ms 1 "" fastest
