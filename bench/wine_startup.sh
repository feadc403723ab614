#!/usr/bin/env bash
# The window's start under Wine against the one-label Qt window built the
# same way, and the same two natively on Linux, seen from the X server: the
# time from exec until the window's first frame is painted and has settled
# (bench/first_frame), medians over rounds in which each runs once.
#
#   bench/wine_startup.sh WINDOWS_BUILD LINUX_BUILD [RUNS]
#
# WINDOWS_BUILD is the Windows build with its tests (build-windows: it holds
# vantrelle.exe and bare_window.exe); LINUX_BUILD a native build with the
# benchmarks (vantrelle, bench/bare_window, bench/first_frame). RUNS is 11
# unless told. The programs run in turns on an X server of their own (Xvfb,
# 1280x1024, 24 bits) with no window manager, as bench/startup.sh runs them:
# the windows map at once at their own size. Under Wine each program is
# started by `wine PROGRAM.exe` in a Wine prefix made for the run, with its
# server kept running (wineserver -p) and one warm-up of each program first,
# so that the figures are those of a user's second start, not of the
# prefix's making; a Wine window here is an X window of its own (no virtual
# desktop), which first_frame watches as it watches a Linux one.
#
# On Windows Qt's default style is the native one (windowsvista), which the
# window does not use: it draws in Fusion, as on Linux. The one-label window
# runs both ways, and the ratios are taken against it in Fusion, the style
# both programs then share.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 WINDOWS_BUILD LINUX_BUILD [RUNS]" >&2; exit 2; }
windows=$(cd "$1" && pwd) linux=$(cd "$2" && pwd) runs=${3:-11}
observer=$linux/bench/first_frame
for f in "$windows/vantrelle.exe" "$windows/bare_window.exe" "$linux/vantrelle" \
    "$linux/bench/bare_window" "$observer"; do
    [ -e "$f" ] || { echo "$0: missing $f" >&2; exit 1; }
done
for tool in Xvfb wine wineserver; do
    command -v "$tool" >/dev/null || { echo "$0: missing $tool" >&2; exit 1; }
done

scratch=$windows/wine/startup
rm -rf "$scratch"
mkdir -p "$scratch/prefix" "$scratch/home" && mkdir -m 700 "$scratch/runtime"
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime LANG=C.UTF-8 LC_ALL=C.UTF-8
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d'
# Linux Qt takes X11 from DISPLAY; Wine hands its environment to the Windows
# programs too, so no Qt setting is made here.
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
xvfb=""
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# Xvfb writes the display's number to descriptor 3 once it takes
# connections, or ends; a minute is only a guard against a hang. -noreset:
# the server would start afresh each time the last program left, and drop
# the next one if it connected meanwhile.
: >"$scratch/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/displayfd" \
    >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1200); do
    [ -s "$scratch/displayfd" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
done
[ -s "$scratch/displayfd" ] || { cat "$scratch/xvfb.log" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$scratch/displayfd")"
export DISPLAY

wineserver -p # kept running between the starts, as on a desktop in use
wine wineboot --init >"$scratch/wineboot.log" 2>&1 || { cat "$scratch/wineboot.log" >&2; exit 1; }

names=(linux_label linux_vantrelle wine_label wine_label_fusion wine_vantrelle)
declare -A command title
command[linux_label]="$linux/bench/bare_window --label"
command[linux_vantrelle]="$linux/vantrelle"
command[wine_label]="wine $windows/bare_window.exe --label"
command[wine_label_fusion]="wine $windows/bare_window.exe --label -style fusion"
command[wine_vantrelle]="wine $windows/vantrelle.exe"
title[linux_label]="one-label window, Linux"
title[linux_vantrelle]="Vantrelle, Linux"
title[wine_label]="one-label window, Wine $(wine --version)"
title[wine_label_fusion]="one-label window in Fusion, Wine"
title[wine_vantrelle]="Vantrelle, Wine"

measure() { # name: appends the settled time to its file
    local line
    # shellcheck disable=SC2086 # the command lines are words
    if ! line=$("$observer" -c 00ffff -t 30000 ${command[$1]} 2>"$scratch/$1.err"); then
        echo "$0: ${command[$1]} did not show its first frame:" >&2
        cat "$scratch/$1.err" >&2
        exit 1
    fi
    sed -E 's/.*settled_ms=([^ ]+) .*/\1/' <<<"$line" >>"$scratch/$1"
}

for name in "${names[@]}"; do
    measure "$name"
    rm "$scratch/$name" # the warm-up
done
for round in $(seq "$runs"); do
    echo "round $round of $runs" >&2
    for name in "${names[@]}"; do
        measure "$name"
    done
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
declare -A ms
for name in "${names[@]}"; do
    ms[$name]=$(median "$scratch/$name")
done
printf '%-44s %10s\n' "exec to first frame settled, median of $runs" "ms"
for name in "${names[@]}"; do
    printf '%-44s %10.0f\n' "${title[$name]}" "${ms[$name]}"
done
awk -v lv="${ms[linux_vantrelle]}" -v ll="${ms[linux_label]}" \
    -v wv="${ms[wine_vantrelle]}" -v wl="${ms[wine_label_fusion]}" 'BEGIN {
    printf "Vantrelle / one-label window (in Fusion under Wine): Linux %.2f, Wine %.2f\n", lv / ll, wv / wl
    printf "Wine / Linux: one-label window %.2f, Vantrelle %.2f\n", wl / ll, wv / lv
}'
