#!/usr/bin/env bash
# Whole-process start-up of Vantrelle against the floors it stands on and the
# calculator a user would open instead, seen from the X server: the time from
# exec until the window's first frame is painted and has settled, the peak
# resident memory once the program has been idle for half a second, and the
# instructions to the first frame under callgrind.
#
#   bench/startup.sh BUILD_DIR [--runs N] [--wm] [--short] [--doc FILE]
#
# The programs, each a row of the table:
#   bare Qt window        bench/bare_window: an empty cyan window, the least a
#                         Qt Widgets program can show (the unit of the table)
#   one-label window      bench/bare_window --label: the same with one label
#                         in the window font, the least a Qt program that
#                         draws text pays
#   Vantrelle             the program itself
#   xcalc                 the Athena calculator of x11-apps, the lightest
#                         calculator a user would open instead
#   ... under GNOME       Vantrelle and the bare window with
#                         XDG_CURRENT_DESKTOP=GNOME and GTK_THEME=Adwaita:dark,
#                         where Qt picks the GTK platform theme if
#                         qt6-gtk-platformtheme is installed
#
# Besides, in every round, the terminal's `vantrelle dipole 14.2` with no
# display in its environment, and /bin/true beside it, timed from the fork to
# the end by bench/run_to_end, with the peak memory; the terminal's
# instructions under callgrind are split by bench/callgrind_objects.py into
# dynamic linking, Qt, the C and C++ run-time and the program. Their table
# compares them with the window's start-up.
#
# BUILD_DIR is a CMake build of this tree with the benchmarks (it holds
# vantrelle, bench/bare_window and bench/first_frame). The programs run in
# turns on a virtual X display of their own (Xvfb, 1280x1024, 24 bits, on the
# first free display from :70 to :79): one warm-up each, then N rounds (11
# unless told) in which each runs once, so that every ratio compares runs of
# the same moments. The table gives medians. A frame has settled once nothing
# has been drawn into the window for 300 ms (bench/first_frame).
#
# The instruction counts come from one run of each under callgrind, ended from
# outside as soon as its first frame has settled; callgrind writes its count
# as the program ends. Vantrelle's count is that of the whole process:
# `vantrelle` up to its exec of the window program (callgrind follows the
# exec and writes the count so far as execv is called) and the window
# program after it. They hold to about 0.1 % from run to run. The counts of
# the bare window, the one-label window and Vantrelle are split into the parts
# of the work by bench/callgrind_split.py. Last, bench/window_bench times
# Form1's first frame against stock widgets and one Calculate command inside
# one process, for the targets they must keep. A full run takes about two
# minutes.
#
# --short: one round (unless --runs says otherwise), Vantrelle alone under
# callgrind and no window_bench, for CI; it shows that everything still runs,
# and its figures are not for reading. A row whose program is missing (xcalc, the GTK theme,
# valgrind for the counts) is left out with a note instead of failing.
#
# --doc FILE: also put the tables into FILE, between the lines
# "<!-- startup.sh tables -->" and "<!-- end of startup.sh tables -->", the
# rest of it left as it is: docs/performance.md holds them.
#
# No window manager runs unless --wm is given: without one the windows map at
# once at their own size and the figures hold less noise; with --wm (openbox)
# the windows open maximised, as on a desktop.
#
# Where no session bus is set, none is used (DBUS_SESSION_BUS_ADDRESS=disabled:),
# so that the first program does not start one for the display.
set -euo pipefail

usage() {
    echo "usage: $0 BUILD_DIR [--runs N] [--wm] [--short] [--doc FILE]" >&2
    exit 2
}

[ $# -ge 1 ] || usage
build=$1
shift
runs=
wm=0
short=0
doc=
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) [ $# -ge 2 ] || usage; runs=$2; shift 2 ;;
    --wm) wm=1; shift ;;
    --short) short=1; shift ;;
    --doc) [ $# -ge 2 ] || usage; doc=$2; shift 2 ;;
    *) usage ;;
    esac
done
[ -n "$runs" ] || runs=$([ "$short" = 1 ] && echo 1 || echo 11)
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || usage
if [ -n "$doc" ] && ! grep -q '^<!-- startup.sh tables -->$' "$doc"; then
    echo "$0: $doc has no line \"<!-- startup.sh tables -->\"" >&2
    exit 1
fi

here=$(cd "$(dirname "$0")" && pwd)
program=$build/vantrelle
bare=$build/bench/bare_window
observer=$build/bench/first_frame
to_end=$build/bench/run_to_end
probe=$build/tests/desktop/x_probe
for f in "$program" "$bare" "$observer" "$to_end"; do
    [ -x "$f" ] || { echo "$0: $f is missing: build the tree with the benchmarks first" >&2; exit 1; }
done
[ "$wm" = 0 ] || [ -x "$probe" ] ||
    { echo "$0: $probe is missing: --wm needs the tree built with the tests too" >&2; exit 1; }

note() { echo "note: $*" >&2; }

# The rows: name, title, command. The GNOME rows run through env, which
# execs the program in the same process.
gnome=(env XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark)
names=(bare label vantrelle)
declare -A title command
title[bare]="bare Qt window"
title[label]="one-label window"
title[vantrelle]="Vantrelle"
title[xcalc]="xcalc (Athena)"
title[vantrelle_gnome]="Vantrelle under GNOME + GTK theme"
title[bare_gnome]="bare Qt window under GNOME + GTK theme"
command[bare]="$bare"
command[label]="$bare --label"
command[vantrelle]="$program"
command[xcalc]=xcalc
command[vantrelle_gnome]="${gnome[*]} $program"
command[bare_gnome]="${gnome[*]} $bare"

xcalc=$(command -v xcalc || true)
if [ -n "$xcalc" ]; then
    names+=(xcalc)
    command[xcalc]=$xcalc
else
    note "xcalc is not installed (x11-apps): no xcalc row"
fi
gtk_theme=$(compgen -G '/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so' || true)
if [ -n "$gtk_theme" ]; then
    names+=(vantrelle_gnome bare_gnome)
else
    note "Qt's GTK platform theme is not installed (qt6-gtk-platformtheme): no GNOME rows"
fi
valgrind=$(command -v valgrind || true)
[ -n "$valgrind" ] || note "valgrind is not installed: no instruction counts"
python=$(command -v python3 || true)
[ -n "$python" ] || note "python3 is not installed: no split of the instructions"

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
# -noreset: the server would start afresh each time the last program left,
# and drop the next one if it connected meanwhile.
display=
for n in 70 71 72 73 74 75 76 77 78 79; do
    : >"$scratch/displayfd"
    Xvfb ":$n" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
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
# The plain session: no desktop named, no theme asked for.
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP \
    XDG_SESSION_DESKTOP DESKTOP_SESSION GTK_THEME

if [ "$wm" = 1 ]; then
    openbox >"$scratch/openbox.log" 2>&1 &
    pids+=("$!")
    # Up once it answers a request (the tests' x_probe): openbox names
    # itself on the root before its start-up is over, and a window mapped
    # in that moment is never managed. A minute is only a guard.
    "$probe" wm 60000 || { cat "$scratch/openbox.log" >&2; echo "$0: openbox did not start" >&2; exit 1; }
fi

# Qt programs show their cyan background in the same flush as the rest of
# their first frame: waiting for it too keeps a blank window from counting.
observe() { # name command_key [first_frame option...]: first_frame's line on stdout
    local name=$1 key=$2 colour=()
    shift 2
    [ "$name" = xcalc ] || colour=(-c 00ffff)
    # shellcheck disable=SC2086 # the command lines are words
    "$observer" "${colour[@]}" -l libgtk-3 "$@" ${command[$key]}
}

measure() { # name file: appends "settled_ms peak_kb gtk_loaded" to the file
    local name=$1 line
    if ! line=$(observe "$name" "$name" 2>"$scratch/$name.err"); then
        echo "$0: ${command[$name]} did not show its first frame:" >&2
        cat "$scratch/$name.err" >&2
        exit 1
    fi
    sed -E 's/.*settled_ms=([^ ]+) peak_kb=([^ ]+) rss_kb=[^ ]+ loaded=([^ ]+).*/\1 \2 \3/' \
        <<<"$line" >>"$2"
}

# The terminal's command, with no display to open, and /bin/true, the least
# any command costs.
terminal=(env -u DISPLAY -u WAYLAND_DISPLAY "$program" dipole 14.2)
measure_to_end() { # file command...: appends "ended_ms peak_kb" to the file
    local file=$1 line
    shift
    line=$("$to_end" "$@") || exit 1
    [[ "$line" == *" status=0" ]] || { echo "$0: $*: $line" >&2; exit 1; }
    sed -E 's/ended_ms=([^ ]+) peak_kb=([^ ]+) .*/\1 \2/' <<<"$line" >>"$file"
}

for name in "${names[@]}"; do
    measure "$name" "$scratch/warmup"
done
measure_to_end "$scratch/warmup" "${terminal[@]}"
for round in $(seq "$runs"); do
    echo "round $round of $runs" >&2
    for name in "${names[@]}"; do
        measure "$name" "$scratch/$name"
    done
    measure_to_end "$scratch/terminal" "${terminal[@]}"
    measure_to_end "$scratch/true" /bin/true
done

counted=()
if [ -n "$valgrind" ]; then
    if [ "$short" = 1 ]; then counted=(vantrelle); else counted=("${names[@]}"); fi
    for name in "${counted[@]}"; do
        echo "callgrind: ${title[$name]}" >&2
        split=()
        case "$name" in
        bare | label | vantrelle)
            [ -z "$python" ] || split=(--separate-callers=60 --compress-strings=no --compress-pos=no)
            ;;
        esac
        # ${command[$name]} may start with env: valgrind goes after it.
        cmd=${command[$name]}
        prefix=
        if [[ "$cmd" == env\ * ]]; then
            prefix="${gnome[*]} "
            cmd=${cmd#"${gnome[*]} "}
        fi
        # Into the window program that vantrelle execs: the count up to the
        # exec goes into counts.1, the rest into counts.
        mkdir "$scratch/$name.counts"
        command[cg_$name]="$prefix$valgrind --tool=callgrind --trace-children=yes --dump-before=execv --callgrind-out-file=$scratch/$name.counts/counts ${split[*]} $cmd"
        # Ended at once when its frame has settled; a second of quiet is
        # nothing to a program slowed down some fifty times.
        if ! observe "$name" "cg_$name" -q 1000 -i 0 -t 120000 \
            >/dev/null 2>"$scratch/$name.cg.err"; then
            echo "$0: ${title[$name]} did not show its first frame under callgrind:" >&2
            cat "$scratch/$name.cg.err" >&2
            exit 1
        fi
        awk '/^summary:/ {n += $2} END {print n}' "$scratch/$name.counts"/* >"$scratch/$name.instructions"
        if [ ${#split[@]} -gt 0 ]; then
            "$python" "$here/callgrind_split.py" "$scratch/$name.counts"/* >"$scratch/$name.split"
        fi
        rm -rf "$scratch/$name.counts"
    done
fi

if [ -n "$valgrind" ]; then
    echo "callgrind: ${terminal[*]}" >&2
    env -u DISPLAY -u WAYLAND_DISPLAY "$valgrind" --tool=callgrind \
        --callgrind-out-file="$scratch/terminal.cg" "$program" dipole 14.2 \
        >/dev/null 2>"$scratch/terminal.cg.err" ||
        { cat "$scratch/terminal.cg.err" >&2; exit 1; }
    awk '/^summary:/ {print $2}' "$scratch/terminal.cg" >"$scratch/terminal.instructions"
    [ -z "$python" ] ||
        "$python" "$here/callgrind_objects.py" "$scratch/terminal.cg" >"$scratch/terminal.split"
    rm -f "$scratch/terminal.cg"
    "$valgrind" --tool=callgrind --callgrind-out-file="$scratch/true.cg" /bin/true \
        2>"$scratch/true.cg.err" || { cat "$scratch/true.cg.err" >&2; exit 1; }
    awk '/^summary:/ {print $2}' "$scratch/true.cg" >"$scratch/true.instructions"
    rm -f "$scratch/true.cg"
fi

# The window's own speed inside one process, for the targets it must keep.
offscreen=$build/bench/window_bench
if [ "$short" = 0 ] && [ -x "$offscreen" ]; then
    echo "window_bench, offscreen" >&2
    QT_QPA_PLATFORM=offscreen "$offscreen" >"$scratch/window_bench" 2>&1 ||
        { cat "$scratch/window_bench" >&2; exit 1; }
fi
offscreen_ratio=$(sed -nE 's/^ +ratio ([0-9.]+) .*/\1/p' "$scratch/window_bench" 2>/dev/null || true)
calculate_us=$(sed -nE 's/^ +Calculate command: ([0-9.]+) us .*/\1/p' "$scratch/window_bench" 2>/dev/null || true)

median() { # file column
    sort -g -k"$2,$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The middle half of the rounds' ratios a / b of column c: "q1–q3".
spread() { # file_a file_b column
    paste -d' ' "$1" "$2" | awk -v c="$3" -v n="$(awk 'NR == 1 {print NF}' "$1")" \
        '{print $c / $(n + c)}' | sort -g | awk '{v[NR] = $1} END {
        lo = int((NR + 3) / 4); hi = NR + 1 - lo
        printf "%.2f–%.2f", v[lo], v[hi] }'
}

declare -A frame peak count gtk
for name in "${names[@]}"; do
    frame[$name]=$(median "$scratch/$name" 1)
    peak[$name]=$(median "$scratch/$name" 2)
    gtk[$name]=$(awk '{print $3}' "$scratch/$name" | sort -u | paste -sd/)
    count[$name]=$(cat "$scratch/$name.instructions" 2>/dev/null || true)
done
frame[terminal]=$(median "$scratch/terminal" 1)
peak[terminal]=$(median "$scratch/terminal" 2)
count[terminal]=$(cat "$scratch/terminal.instructions" 2>/dev/null || true)
frame[true]=$(median "$scratch/true" 1)
peak[true]=$(median "$scratch/true" 2)
count[true]=$(cat "$scratch/true.instructions" 2>/dev/null || true)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "–"; else printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
millions() { awk -v i="$1" 'BEGIN { if (i == "") print "–"; else printf "%.1f", i / 1e6 }'; }

qt=$(ldd "$bare" | sed -nE 's/.*libQt6Core\.so\.6 => ([^ ]+).*/\1/p' | xargs -r readlink -f |
    sed -nE 's/.*libQt6Core\.so\.([0-9]+\.[0-9]+)\..*/\1/p')
part_of() { # part name: its instructions, or nothing if name was not split
    [ ! -s "$scratch/$2.split" ] || awk -F'\t' -v p="$1" '$1 == p {print $2}' "$scratch/$2.split"
}

tables() {
    local rounds="Medians of $runs alternating rounds" counts=
    [ "$runs" != 1 ] || rounds="One round"
    [ ${#counted[@]} -eq 0 ] || counts="; instructions to the first frame under callgrind"
    echo "$rounds on Xvfb, $([ "$wm" = 1 ] && echo openbox || echo "no window manager"), $(nproc) cores, Qt ${qt:-6}$counts; a range of rounds is the middle half of the rounds' own ratios."
    echo
    echo "| program | first frame / bare Qt window | peak RSS MiB | instructions M |"
    echo "|---|---|---|---|"
    local name
    for name in "${names[@]}"; do
        local shown=${title[$name]}
        [ "$name" = vantrelle ] && shown="**$shown**"
        [[ "$name" == *_gnome ]] && [ "${gtk[$name]}" = 1 ] && shown="$shown (GTK loaded)"
        [[ "$name" == *_gnome ]] && [ "${gtk[$name]}" = 0 ] && shown="$shown (no GTK loaded)"
        printf '| %s | %s (%.1f ms) | %s | %s |\n' "$shown" "$(ratio "${frame[$name]}" "${frame[bare]}")" \
            "${frame[$name]}" "$(mib "${peak[$name]}")" "$(millions "${count[$name]}")"
    done
    echo
    echo "| target | measured |"
    echo "|---|---|"
    echo "| Vantrelle's first frame ≤ 1.10 × the one-label window | $(ratio "${frame[vantrelle]}" "${frame[label]}") (rounds $(spread "$scratch/vantrelle" "$scratch/label" 1)) |"
    if [ -n "${frame[xcalc]:-}" ]; then
        echo "| Vantrelle's first frame < xcalc's | $(ratio "${frame[vantrelle]}" "${frame[xcalc]}") × xcalc (rounds $(spread "$scratch/vantrelle" "$scratch/xcalc" 1)) |"
    fi
    echo "| instructions ≤ 1.35 × the one-label window | $(ratio "${count[vantrelle]}" "${count[label]:-}") |"
    echo "| peak RSS ≤ 1.05 × the one-label window | $(ratio "${peak[vantrelle]}" "${peak[label]}") |"
    if [ -n "${frame[vantrelle_gnome]:-}" ]; then
        echo "| under GNOME + GTK theme ≤ 1.10 × the plain session, first frame | Vantrelle $(ratio "${frame[vantrelle_gnome]}" "${frame[vantrelle]}"), bare window $(ratio "${frame[bare_gnome]}" "${frame[bare]}") |"
        echo "| under GNOME + GTK theme ≤ 1.10 × the plain session, peak RSS | Vantrelle $(ratio "${peak[vantrelle_gnome]}" "${peak[vantrelle]}"), bare window $(ratio "${peak[bare_gnome]}" "${peak[bare]}") |"
    fi
    echo "| \`vantrelle dipole 14.2\`: instructions ≤ 3 M | $(millions "${count[terminal]}") M |"
    if [ -n "$offscreen_ratio" ]; then
        echo "| offscreen \`Form1\` first frame / stock widgets: no regression of 0.61 | $offscreen_ratio |"
    fi
    if [ -n "$calculate_us" ]; then
        echo "| one Calculate command: no regression of 4.5 µs | $calculate_us µs |"
    fi
    if [ -s "$scratch/vantrelle.split" ]; then
        echo
        echo "| instructions to the first frame, M | bare Qt window | one-label window | Vantrelle | Vantrelle − one label |"
        echo "|---|---|---|---|---|"
        local part
        while IFS=$'\t' read -r part _; do
            local b l v
            b=$(part_of "$part" bare)
            l=$(part_of "$part" label)
            v=$(part_of "$part" vantrelle)
            awk -v t="$part" -v b="$b" -v l="$l" -v v="$v" 'function m(x) {
                    return x == "" ? "–" : sprintf("%.1f", x / 1e6) }
                BEGIN { printf "| %s | %s | %s | %s | %s |\n", t, m(b), m(l), m(v),
                    l == "" ? "–" : sprintf("%+.1f", (v - l) / 1e6) }'
        done <"$scratch/vantrelle.split"
        awk -v b="${count[bare]:-}" -v l="${count[label]:-}" -v v="${count[vantrelle]}" 'function m(x) {
                return x == "" ? "–" : sprintf("%.1f", x / 1e6) }
            BEGIN { printf "| total | %s | %s | %s | %s |\n", m(b), m(l), m(v),
                l == "" ? "–" : sprintf("%+.1f", (v - l) / 1e6) }'
    fi
    echo
    echo "| from a terminal, no display | \`/bin/true\` | \`vantrelle dipole 14.2\` | Vantrelle's window | terminal / window |"
    echo "|---|---|---|---|---|"
    printf '| time: exec to the end, to the first frame | %.1f ms | %.1f ms | %.1f ms | %s |\n' "${frame[true]}" \
        "${frame[terminal]}" "${frame[vantrelle]}" "$(ratio "${frame[terminal]}" "${frame[vantrelle]}")"
    echo "| peak RSS MiB | $(mib "${peak[true]}") | $(mib "${peak[terminal]}") | $(mib "${peak[vantrelle]}") | $(ratio "${peak[terminal]}" "${peak[vantrelle]}") |"
    echo "| instructions M | $(millions "${count[true]}") | $(millions "${count[terminal]}") | $(millions "${count[vantrelle]}") | $(ratio "${count[terminal]}" "${count[vantrelle]}") |"
    if [ -s "$scratch/terminal.split" ]; then
        echo
        echo "| instructions of \`vantrelle dipole 14.2\` | thousands |"
        echo "|---|---|"
        awk -F'\t' '{ printf "| %s | %.1f |\n", $1, $2 / 1e3 }' "$scratch/terminal.split"
    fi
}

tables | tee "$scratch/tables"
if [ -n "$doc" ]; then
    awk -v tables="$scratch/tables" '
        /^<!-- end of startup.sh tables -->$/ { skipping = 0 }
        !skipping { print }
        /^<!-- startup.sh tables -->$/ {
            print ""
            while ((getline line < tables) > 0) print line
            print ""
            skipping = 1
        }' "$doc" >"$scratch/doc"
    cat "$scratch/doc" >"$doc"
    echo "tables written into $doc" >&2
fi
