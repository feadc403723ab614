#!/usr/bin/env bash
# Builds the Debian package from a configured and built build directory,
# checks it with lintian, installs it with apt, checks the installed program's
# hardening, starts it on a virtual display, ends it with its End Program
# button, and purges the package again.
#
#   packaging/check-deb.sh BUILD-DIR
#
# Run it as root or as a user who may use sudo, on a machine where vantrelle
# is not installed. Needs dpkg-dev, file, lintian, devscripts (for
# hardening-check), xvfb, openbox, xdotool, x11-utils, a C compiler and
# libx11-dev (./setup.sh test installs them). The package is left in
# BUILD-DIR/deb/.
# Whatever happens, the package is purged and the display server, the window
# manager and the program are ended before the script exits.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD-DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

say() { echo "check-deb: $*"; }
die() {
    echo "check-deb: FAILED: $*" >&2
    exit 1
}

# Never touch an installation this script did not make.
if dpkg-query -W -f='${Status}' vantrelle 2>/dev/null | grep -q 'ok installed'; then
    die "vantrelle is already installed; remove it first"
fi
[ ! -e /usr/bin/vantrelle ] || die "/usr/bin/vantrelle exists already, from outside any package"

work=$(mktemp -d)
installed=0
xvfb_pid= wm_pid= app_pid=

stop() { # pid
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    local status=$?
    set +e
    stop "$app_pid"
    stop "$wm_pid"
    stop "$xvfb_pid"
    if [ "$installed" = 1 ]; then
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200 remove --purge -y -qq vantrelle >/dev/null 2>&1
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# 1. The package, from the program's install component alone.
rm -f "$build"/deb/vantrelle_*.deb
(cd "$build" && cpack -G DEB -B "$build/deb") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; die "cpack"; }
debs=("$build"/deb/vantrelle_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || die "expected one vantrelle_*.deb in $build/deb"
deb=${debs[0]}
say "built $deb"
dpkg-deb -I "$deb"

control=$(dpkg-deb -f "$deb")
grep -q '^Depends:.*libqt6widgets6' <<<"$control" || die "Depends lacks libqt6widgets6"
grep -q '^Depends:.*qt6-qpa-plugins' <<<"$control" || die "Depends lacks qt6-qpa-plugins"
for recommended in fonts-comic-neue fonts-liberation2 qt6-wayland; do
    grep -q "^Recommends:.*\b$recommended\b" <<<"$control" || die "Recommends lacks $recommended"
done
grep -qx 'Section: hamradio' <<<"$control" || die "Section is not hamradio"

app=org.vantrelle.Vantrelle
icons=("/usr/share/icons/hicolor/scalable/apps/$app.svg")
for size in 16 24 32 48 64 128 256 512; do
    icons+=("/usr/share/icons/hicolor/${size}x$size/apps/$app.png")
done
expected=$(printf '.%s\n' /usr/bin/vantrelle /usr/libexec/vantrelle/vantrelle-window \
    "/usr/share/applications/$app.desktop" /usr/share/bash-completion/completions/vantrelle \
    /usr/share/doc/vantrelle/changelog.gz /usr/share/doc/vantrelle/copyright "${icons[@]}" \
    /usr/share/man/man1/vantrelle.1.gz "/usr/share/metainfo/$app.metainfo.xml" | sort)
# Regular files only, one path a line (the last field of each listing line).
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
[ "$contents" = "$expected" ] ||
    die "package contents differ from the program's files:"$'\n'"$(diff <(echo "$expected") <(echo "$contents"))"

# Debian's own judgement of the package: no error and no warning. Its
# informational and pedantic findings are shown too.
lintian --display-info --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; die "lintian found errors or warnings"; }
grep -v 'running with root privileges' "$work/lintian.log" || true
say "lintian: no error, no warning"

# 2. Install it as a user would.
installed=1
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200 install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; die "apt-get install"; }
say "installed"
listed=$(dpkg -L vantrelle)
for path in /usr/bin/vantrelle /usr/libexec/vantrelle/vantrelle-window \
    /usr/share/applications/$app.desktop \
    /usr/share/bash-completion/completions/vantrelle \
    "${icons[@]}" /usr/share/metainfo/$app.metainfo.xml /usr/share/man/man1/vantrelle.1.gz \
    /usr/share/doc/vantrelle/copyright /usr/share/doc/vantrelle/changelog.gz; do
    grep -qx "$path" <<<"$listed" || die "dpkg -L vantrelle does not list $path"
    [ -f "$path" ] || die "$path is listed but not on disk"
done

# The installed program answers from a terminal with no display.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/vantrelle --csv dipole 3.5 | tr -d '\r') ||
    die "vantrelle --csv dipole 3.5 failed"
[ "$answer" = $'design,frequency,spacing,length,feet,inches\ndipole,3.5,,leg,67,3' ] ||
    die "vantrelle --csv dipole 3.5 printed: $answer"
say "the installed program answers from a terminal: $(/usr/bin/vantrelle --version)"
# Only its window program links Qt.
linked=$(ldd /usr/bin/vantrelle) || die "ldd /usr/bin/vantrelle"
! grep -q 'libQt' <<<"$linked" || die "/usr/bin/vantrelle links Qt:"$'\n'"$linked"
say "the installed program links no Qt library"

# The hardening of the installed program and of its window program: every
# check hardening-check can make says yes. Three of its checks cannot see
# what this system builds:
#  - fortified libc calls: it counts calls of __memcpy_chk and the like, which
#    the compiler emits only where it knows the size of the destination and
#    cannot prove the call fits. A plain memcpy, memmove or memset of a
#    run-time length into the heap (strings, Qt's containers, a drawing's
#    pixels filled with one colour), and a read or readlink into a fixed
#    buffer of exactly the length asked for (standard input, the program's
#    own path), which the compiler proves safe and leaves plain, are all
#    this program has; any other unprotected libc function fails. The same
#    flags that fortify give the stack protector, which hardening-check does
#    see.
#  - control-flow protection: the linker marks the program only when every
#    object is marked, and Debian 12's C library start files (Scrt1.o, crti.o)
#    are not. Where they are, the program must be marked; where they are not,
#    every object file of the program itself must be.
#  - branch protection (checked from Debian 13 on): AArch64's BTI and PAC
#    marks, which no other architecture has; x86's counterpart is the
#    control-flow protection above. On arm64 it must say yes.
check_hardening() { # installed file, its CMake target's object directory
    local hardening check verdict fortifiable used unprotected start_files unmarked arch
    hardening=$(hardening-check "$1") || true
    echo "$hardening"
    while IFS=: read -r check verdict; do
        check=${check# } verdict=${verdict# }
        # What hardening-check itself says does not apply is left aside.
        case $verdict in yes* | unknown* | *'(ignored)') continue ;; esac
        case $check in
        "Fortify Source functions")
            fortifiable=$(hardening-check --find-libc-functions "$1" |
                sed -n "s/^ *'\(.*\)' => 1,\$/\1/p" | sort -u)
            used=$(nm -D --undefined-only "$1" | awk '{ sub(/@.*/, "", $2); print $2 }' | sort -u)
            unprotected=$(comm -12 <(echo "$fortifiable") <(echo "$used") | grep -vx 'memcpy\|memmove\|memset\|read\|readlink' || true)
            [ -z "$unprotected" ] || die "hardening-check: unprotected libc calls: $(echo $unprotected)"
            say "fortified libc calls: only memcpy, memmove and memset of run-time lengths, which fortification cannot check, and read and readlink proven to fit"
            ;;
        "Control flow integrity")
            start_files=$(readlink -f "$("${CXX:-c++}" -print-file-name=Scrt1.o)")
            ! readelf -n "$start_files" | grep -q 'x86 feature: IBT, SHSTK' ||
                die "hardening-check: $check: $verdict, although the C library's start files are marked"
            # What the program is linked from: its own objects and the members of
            # its libraries (a build directory may hold objects of targets gone
            # since).
            unmarked=$(find "$build/$2" -name '*.o' -print0 |
                xargs -0 readelf -n "$build/window/libwindow.a" "$build/designs/libdesigns.a" \
                    "$build/pictures/libpictures.a" "$build/terminal/libterminal.a" \
                    "$build/start/libstart.a" |
                awk '/^File: / { if (file != "" && !marked) print file; file = $2; marked = 0 }
                     /x86 feature: IBT, SHSTK/ { marked = 1 }
                     END { if (file != "" && !marked) print file }')
            [ -z "$unmarked" ] || die "objects built without control-flow protection:"$'\n'"$unmarked"
            say "control-flow protection: every object of the program is marked; $start_files is not"
            ;;
        "Branch Protection")
            arch=$(dpkg --print-architecture)
            [ "$arch" != arm64 ] || die "hardening-check: $check: $verdict"
            say "branch protection: an AArch64 mark, which $arch programs do not have"
            ;;
        *) die "hardening-check: $check: $verdict" ;;
        esac
    done < <(tail -n +2 <<<"$hardening")
}
check_hardening /usr/bin/vantrelle start/CMakeFiles/vantrelle.dir
check_hardening /usr/libexec/vantrelle/vantrelle-window window/CMakeFiles/vantrelle_window.dir
say "hardening-check: yes to every check that can see this build, for the program and its window program"

# 3. A virtual display and openbox, as the real-window tests start them
#    (tests/desktop/x_session.sh): the display is the first free one from
#    :50 on, used once the server accepts clients; openbox once it answers
#    a request of x_probe, the tests' probe, built here from its source.
#    Each wait goes on as soon as what it waits for is there; its time is
#    only a guard against a hang.
guard_ms=60000
# shellcheck source=../tests/desktop/x_session.sh
. "$source/tests/desktop/x_session.sh"
probe=$work/x_probe
cc -o "$probe" "$source/tests/desktop/x_probe.c" -lX11 >"$work/cc.log" 2>&1 ||
    { cat "$work/cc.log" >&2; die "x_probe would not build (a C compiler and libx11-dev)"; }
xvfb=""
start_xvfb 50 "$work" "$guard_ms" >&2 || die "no X server would start"
xvfb_pid=$xvfb
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
say "display $DISPLAY"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
"$probe" wm "$guard_ms" || { cat "$work/openbox.log" >&2; die "openbox did not start"; }

# 4. The installed program opens its window, which openbox maximises on the
#    work area; then End Program, at (32, 400) in the client area, 97 x 33
#    pixels, is clicked in its middle, and the program ends with status 0.
/usr/bin/vantrelle >"$work/app.log" 2>&1 &
app_pid=$!
window=$("$probe" find "$app_pid" Vantrelle "$guard_ms") ||
    { describe_start "$app_pid" >&2; cat "$work/app.log" >&2; die "no window titled Vantrelle came up"; }
say "window $window is up"
wait_until "$guard_ms" maximised_on_work_area "$window" ||
    { cat "$work/app.log" >&2; die "openbox did not maximise the window on the work area"; }

xdotool mousemove --window "$window" 80 416 click 1
# shellcheck disable=SC2034 # app and wait_ms are wait_exit's
app=$app_pid wait_ms=$guard_ms
wait_exit >&2 || { cat "$work/app.log" >&2; die "End Program did not end the program"; }
app_pid=
# shellcheck disable=SC2154 # wait_exit sets exit_status
[ "$exit_status" -eq 0 ] || { cat "$work/app.log" >&2; die "the program exited with status $exit_status"; }
say "End Program ended the program, exit status 0"

# 5. Removal leaves nothing of it behind.
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200 remove --purge -y -qq vantrelle >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; die "apt-get remove"; }
installed=0
! dpkg-query -W -f='${Status}' vantrelle 2>/dev/null | grep -q 'ok installed' ||
    die "vantrelle is still installed"
for path in /usr/bin/vantrelle /usr/libexec/vantrelle/vantrelle-window \
    /usr/share/applications/$app.desktop \
    /usr/share/bash-completion/completions/vantrelle \
    /usr/share/metainfo/$app.metainfo.xml /usr/share/man/man1/vantrelle.1.gz /usr/share/doc/vantrelle; do
    [ ! -e "$path" ] || die "$path is still there after the removal"
done
say "removed; OK"
