#!/usr/bin/env bash
# Sets up a fresh Debian 12 or Debian 13 machine for Vantrelle, builds it, and
# then either opens the window or runs every test.
#
#   ./setup.sh run    install what building and running needs, build the
#                     program alone (no tests, no benchmarks), open the window
#   ./setup.sh test   install all the tests need too, build everything, run
#                     every test, the Windows build's under Wine too
#   ./setup.sh arm64  cross-build the program and its tests for Debian arm64
#                     (a Raspberry Pi) and write its Debian package, in
#                     build-arm64/ (packaging/arm64/build.sh)
#   ./setup.sh windows  build Qt and Vantrelle for 64-bit Windows, and the
#                     installer and zip, into build-windows/
#                     (packaging/windows/build.sh)
#   ./setup.sh web    build the page: the static folder build-web/site/ and
#                     build-web/Vantrelle-VERSION-web.zip
#   ./setup.sh release [--check]  build every download of the release, the
#                     other Debian release's in a fresh root, into dist/VERSION/;
#                     --check builds it twice and compares
#                     (packaging/release.sh, docs/releasing.md)
#
# Run it as root or as a user who may use sudo. Builds go to build/ (and
# build-clang/, build-asan/ and build-fuzz/ for the clang and checked runs of
# the tests; on a machine that is not arm64, build-arm64/ for the arm64 build,
# tested under qemu-user). Compiler
# warnings are errors only with VANTRELLE_WERROR=ON in the environment, as CI
# sets it: a newer compiler's new warning must not stop a user's build.
# VANTRELLE_JOBS sets the number of parallel jobs (by default the cores, up
# to eight); VANTRELLE_WINDOWS_TESTS=elsewhere leaves the Windows build out
# of the test mode, as CI does where it tests another release's build.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=tools/common.sh
. tools/common.sh

mode=${1:-}
case "$mode" in
run | test | arm64 | windows | web | release) ;;
*) echo "usage: $0 run|test|arm64|windows|web|release" >&2; exit 2 ;;
esac
# The arm64 build is a cross build: on arm64 itself, run and test build and
# test natively.
cross_arm64=no
[ "$(dpkg --print-architecture)" = arm64 ] || cross_arm64=yes
if [ "$mode" = arm64 ] && [ "$cross_arm64" = no ]; then
    echo "$0: this machine is arm64: ./setup.sh run or ./setup.sh test build for it natively" >&2
    exit 2
fi

# Debian packages that building and running the program need
# (tools/common.sh); the page alone is built by emscripten, with no Qt.
packages=("${build_tools[@]}" "${build_libraries[@]}")
[ "$mode" != web ] || packages=(cmake ninja-build)
# And those the tests need: GoogleTest and Benchmark; the accessibility bus,
# Orca and its speech for the screen-reader tests, brltty and liblouis's
# Python bindings for the braille test; a virtual display and
# window manager for the real-window tests and the start-up benchmark; the
# headless Wayland compositors, the desktop's settings schemas and gdbus for the
# Wayland tests; the GTK desktop theme; clang and the runtime of its version
# for the sanitizer and fuzz runs (libclang-rt-dev; an archive without that
# name has only the versioned one of Debian 12's clang 14), gcovr for
# coverage, valgrind, gdb for the stacks of a real-window start that hangs,
# GNU time for the peak memory of the terminal on a million lines;
# the validators of the desktop entry, the metainfo, the manual page and the
# Debian package (lintian, hardening-check from devscripts), librsvg's
# rsvg-convert to draw the scalable icon as desktops do, what
# building and installing the package takes, and strip-nondeterminism for
# the zips of the release that the release's own test builds.
if [ "$mode" = test ]; then
    packages+=(
        "${test_libraries[@]}" libbenchmark-dev
        dbus-daemon dbus-x11 at-spi2-core python3-pyatspi
        orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng python3-speechd procps
        brltty python3-louis
        xvfb xauth openbox xdotool x11-utils x11-apps libx11-dev
        mutter weston gsettings-desktop-schemas libglib2.0-bin
        qt6-gtk-platformtheme
        clang 'libclang-rt-dev|libclang-rt-14-dev' gcovr valgrind gdb time
        desktop-file-utils appstream man-db librsvg2-bin
        dpkg-dev file lintian devscripts strip-nondeterminism
    )
    # KDE Plasma's compositor, tested from KWin 6 on (Debian 13), with the
    # description of its fake-input protocol and Python's Wayland client to
    # type into it; Debian 12's kwin-wayland is KWin 5, which the tests do
    # not use.
    [ "$(os_release VERSION_ID)" = 12 ] ||
        packages+=(kwin-wayland plasma-wayland-protocols python3-pywayland python3-cffi-backend)
fi
# And the arm64 build: the cross compiler, qemu-user to run its tests, what
# its tests run on this machine (Python and GNU time for the terminal's, a
# virtual display for Qt's reading of its options), and what making and
# checking its package takes.
if [ "$mode" = arm64 ] || [ "$mode" = release ] || { [ "$mode" = test ] && [ "$cross_arm64" = yes ]; }; then
    packages+=(g++-aarch64-linux-gnu qemu-user-static python3 time xvfb dpkg-dev file lintian)
fi
# For Windows: the mingw-w64 cross compilers with posix threads, the tools
# that unpack Debian's source package of Qt, NSIS for the installer; for its
# tests, GoogleTest's source, Python and Wine, which they run under (only
# these where the Windows build comes from elsewhere, see windows_tests).
windows_elsewhere=no
[ "$mode" != test ] || [ "${VANTRELLE_WINDOWS_TESTS:-}" != elsewhere ] || windows_elsewhere=yes
if [ "$mode" = windows ] || [ "$mode" = release ] || { [ "$mode" = test ] && [ "$(dpkg --print-architecture)" = amd64 ]; }; then
    [ "$windows_elsewhere" = yes ] || packages+=(g++-mingw-w64-x86-64-posix dpkg-dev xz-utils nsis)
    [ "$mode" = windows ] || [ "$mode" = release ] || packages+=(googletest python3 'wine64|wine')
fi
# And a release: its root of the other Debian release, its zips made
# reproducible, its apt repository, its signatures, its comparison; and
# the validators its packages pass.
if [ "$mode" = release ]; then
    packages+=(debootstrap git strip-nondeterminism apt-utils gnupg diffoscope-minimal lintian util-linux)
fi

# For the page: emscripten, fast_float for its judge, the web font of Comic
# Neue; for its tests Debian's own browsers, node's package manager (a node
# that brings its own npm has no Debian npm beside it) and unzip.
if [ "$mode" = web ] || [ "$mode" = test ]; then
    packages+=(emscripten libfast-float-dev fonts-comic-neue nodejs)
    [ "$mode" = web ] || packages+=(chromium firefox-esr unzip)
    [ "$mode" = web ] || command -v npm >/dev/null || packages+=(npm)
fi

installed() { # package
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
# True if apt has a version of the package to install, not only a name that
# other packages provide.
known() { # package
    apt-cache show --no-all-versions "$1" >/dev/null 2>&1
}

install_packages() {
    local entry name missing=() names=()
    for entry in "${packages[@]}"; do
        for name in ${entry//|/ }; do
            installed "$name" && continue 2
        done
        missing+=("$entry")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Run $0 as root, or install sudo: missing ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200 update -qq
    # Of each entry, the first name that this release's archive has.
    for entry in "${missing[@]}"; do
        for name in ${entry//|/ } ''; do
            [ -n "$name" ] || { echo "$0: no package ${entry//|/ or } on this release" >&2; exit 1; }
            known "$name" && break
        done
        names+=("$name")
    done
    echo "Installing: ${names[*]}"
    # sudo clears the environment: the front end is passed through env.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=1200 install -y -qq --no-install-recommends "${names[@]}"
}

build() { # build-dir, extra cmake arguments...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DVANTRELLE_WERROR="$werror" "$@"
    cmake --build "$dir" -j "$jobs"
}

# Runs a step and says how long it took.
timed() { # step...
    local start=$SECONDS
    "$@"
    echo "setup.sh: $1 took $((SECONDS - start)) s"
}

timed install_packages

if [ "$mode" = arm64 ]; then
    exec packaging/arm64/build.sh
fi
if [ "$mode" = windows ]; then
    exec packaging/windows/build.sh
fi
if [ "$mode" = release ]; then
    VANTRELLE_JOBS=$jobs exec packaging/release.sh "${@:2}"
fi

# The page, with emscripten's own CMake toolchain (its emcmake would give
# node an option that node 20 refuses); Debian's emscripten finds its acorn
# through NODE_PATH. With the tests, against the native build in build/.
build_web() { # extra cmake arguments...
    NODE_PATH=/usr/share/nodejs build build-web -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" "$@"
}
if [ "$mode" = web ]; then
    build_web -DVANTRELLE_TESTS=OFF
    ls -l build-web/Vantrelle-*-web.zip
    echo "The page: build-web/site/index.html"
    exit 0
fi

if [ "$mode" = run ]; then
    build build -DVANTRELLE_TESTS=OFF -DVANTRELLE_BENCHMARKS=OFF
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        echo "No display: set DISPLAY (or run under xvfb-run) to see the window." >&2
        exit 1
    fi
    exec build/vantrelle
fi

# The build and every test of this machine.
main_tests() {
    build build -DVANTRELLE_TESTS=ON -DVANTRELLE_BENCHMARKS=ON
    ctest --test-dir build --output-on-failure -j "$jobs"
}
timed main_tests
# The cross builds take what they run on this machine from this build.
export VANTRELLE_NATIVE_BUILD=$PWD/build

# This mode installs clang: without it, the clang build and the fuzzers
# cannot be made, and that is an error.
need_clang() {
    command -v clang++ >/dev/null ||
        { echo "$0: clang++ not found, although $mode installs clang: the clang build and the fuzzers cannot be made" >&2; exit 1; }
}

# The whole suite again with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; any finding fails its test. The benchmarks
# (label bench) are left out: their timings mean nothing under the sanitizers.
sanitizer_tests() {
    build build-asan -DVANTRELLE_SANITIZE=ON -DVANTRELLE_BENCHMARKS=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE bench
}

# A minute of libFuzzer on one target of build-fuzz/, starting from its seeds
# (kept, with what it finds, in build-fuzz/SEEDS-NAME/); a failing input is
# kept in build-fuzz/findings/. Its output goes to build-fuzz/TARGET.log.
fuzz() { # target, dictionary, seeds
    local corpus=build-fuzz/${3##*/}
    mkdir -p "$corpus" build-fuzz/findings
    "build-fuzz/tests/fuzz/$1" -max_total_time=60 -print_final_stats=1 -dict="$2" \
        -artifact_prefix=build-fuzz/findings/ "$corpus" "$3" >"build-fuzz/$1.log" 2>&1
}
# The Calculate commands and the terminal (its argument vectors and standard
# input), fuzzed at once and beside the steps after: each fuzzer is one
# process that runs for a minute of the clock, whatever else the machine
# does. fuzz_results waits for them and shows their output; a fuzzer still
# running when this script ends is stopped.
fuzzers=()
trap '[ ${#fuzzers[@]} -eq 0 ] || kill "${fuzzers[@]#*=}" 2>/dev/null' EXIT
fuzz_start() {
    need_clang
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVANTRELLE_WERROR="$werror" \
        -DVANTRELLE_FUZZ=ON -DVANTRELLE_BENCHMARKS=OFF
    cmake --build build-fuzz -j "$jobs" --target calculate_fuzzer terminal_fuzzer
    fuzz calculate_fuzzer tests/fuzz/calculate.dict tests/fuzz/corpus &
    fuzzers+=("calculate_fuzzer=$!")
    fuzz terminal_fuzzer tests/fuzz/terminal.dict tests/fuzz/terminal_corpus &
    fuzzers+=("terminal_fuzzer=$!")
}
fuzz_results() {
    local fuzzer failed=()
    for fuzzer in "${fuzzers[@]}"; do
        wait "${fuzzer#*=}" || failed+=("${fuzzer%=*}")
    done
    fuzzers=()
    cat build-fuzz/calculate_fuzzer.log build-fuzz/terminal_fuzzer.log
    [ ${#failed[@]} -eq 0 ] ||
        { echo "$0: ${failed[*]} failed: see its output above and build-fuzz/findings/" >&2; exit 1; }
}

# The whole tree again with clang, warnings as errors as set above, and its
# unit and offscreen window tests: code that one compiler accepts and the
# other rejects fails here.
clang_tests() {
    need_clang
    CC=clang CXX=clang++ build build-clang -DVANTRELLE_BENCHMARKS=OFF
    ctest --test-dir build-clang --output-on-failure -j "$jobs" -L 'unit|gui'
}

# The arm64 build, its unit, window and terminal tests under qemu-user, and
# its CSV against this machine's own program's.
arm64_tests() {
    [ "$cross_arm64" = yes ] || return 0
    packaging/arm64/build.sh
    ctest --test-dir build-arm64 --output-on-failure -j "$jobs" -L 'unit|gui|terminal|arm64'
}

# The Windows build with its tests, run under Wine: the unit and window
# tests, the command line against the Linux program's bytes, the installer.
# VANTRELLE_WINDOWS_TESTS=elsewhere leaves both to the caller: CI's Debian 12
# part tests the Windows build of its Debian 13 part under this Wine.
windows_tests() {
    if [ "$(dpkg --print-architecture)" != amd64 ]; then
        echo "Wine runs 64-bit Windows programs on an x86-64 machine: the Windows build is not tested on $(dpkg --print-architecture)" >&2
        return 0
    fi
    if [ "$windows_elsewhere" = yes ]; then
        echo "The Windows build and its tests are left to the caller (VANTRELLE_WINDOWS_TESTS=elsewhere)"
        return 0
    fi
    packaging/windows/build.sh --tests
    ctest --test-dir build-windows --output-on-failure -j "$jobs" -L windows
}

# The page in Chromium and Firefox, and its judge under node, against the
# native build's terminal program and window.
web_tests() {
    build_web -DVANTRELLE_TESTS=ON -DVANTRELLE_NATIVE_BUILD="$PWD/build"
    ctest --test-dir build-web --output-on-failure -j "$jobs" -L web
}

timed web_tests
timed windows_tests
timed clang_tests
timed sanitizer_tests
timed fuzz_start
timed arm64_tests
timed fuzz_results
