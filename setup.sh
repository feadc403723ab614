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
set -euo pipefail
cd "$(dirname "$0")"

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

# Debian packages that building and running the program need. Where the two
# releases name a package differently, the entry lists the names with "|" and
# the first one apt knows is installed.
packages=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    fonts-comic-neue fonts-liberation2 fonts-dejavu-core
    # Wayland: the client code for the compositor's bell is generated at build
    # time (wayland-scanner, protocol files), and Qt's Wayland platform plugin
    # runs the program natively on a Wayland desktop. Qt 6.4 (Debian 12) gives
    # its Wayland connection only through its private headers.
    libwayland-dev libwayland-bin wayland-protocols qt6-wayland qt6-base-private-dev
)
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
# rsvg-convert to draw the scalable icon as desktops do, and what
# building and installing the package takes.
if [ "$mode" = test ]; then
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev
        dbus-daemon dbus-x11 at-spi2-core python3-pyatspi
        orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng python3-speechd procps
        brltty python3-louis
        xvfb xauth openbox xdotool x11-utils x11-apps libx11-dev
        mutter weston gsettings-desktop-schemas libglib2.0-bin
        qt6-gtk-platformtheme
        clang 'libclang-rt-dev|libclang-rt-14-dev' gcovr valgrind gdb time
        desktop-file-utils appstream man-db librsvg2-bin
        dpkg-dev file lintian devscripts
    )
    # KDE Plasma's compositor, tested from KWin 6 on (Debian 13), with the
    # description of its fake-input protocol and Python's Wayland client to
    # type into it; Debian 12's kwin-wayland is KWin 5, which the tests do
    # not use.
    [ "$(. /etc/os-release && echo "${VERSION_ID:-}")" = 12 ] ||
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
# tests, GoogleTest's source, Python and Wine, which they run under.
if [ "$mode" = windows ] || [ "$mode" = release ] || { [ "$mode" = test ] && [ "$(dpkg --print-architecture)" = amd64 ]; }; then
    packages+=(g++-mingw-w64-x86-64-posix dpkg-dev xz-utils nsis)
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

# At most eight jobs, or VANTRELLE_JOBS.
jobs=${VANTRELLE_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
werror=${VANTRELLE_WERROR:-OFF}

build() { # build-dir, extra cmake arguments...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DVANTRELLE_WERROR="$werror" "$@"
    cmake --build "$dir" -j "$jobs"
}

install_packages

if [ "$mode" = arm64 ]; then
    exec packaging/arm64/build.sh
fi
if [ "$mode" = windows ]; then
    VANTRELLE_JOBS=$jobs VANTRELLE_WERROR=$werror exec packaging/windows/build.sh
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

build build -DVANTRELLE_TESTS=ON -DVANTRELLE_BENCHMARKS=ON
ctest --test-dir build --output-on-failure -j "$jobs"

# The whole suite again with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; any finding fails its test. The benchmarks
# (label bench) are left out: their timings mean nothing under the sanitizers.
sanitizer_tests() {
    build build-asan -DVANTRELLE_SANITIZE=ON -DVANTRELLE_BENCHMARKS=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE bench
}

# A minute of libFuzzer on the Calculate commands, starting from the seeds in
# tests/fuzz/corpus; a failing input is kept in build-fuzz/findings/.
fuzz_calculate() {
    if ! command -v clang++ >/dev/null; then
        echo "clang++ not found: the fuzzer is not run" >&2
        return 0
    fi
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVANTRELLE_WERROR="$werror" \
        -DVANTRELLE_FUZZ=ON -DVANTRELLE_BENCHMARKS=OFF
    cmake --build build-fuzz -j "$jobs" --target calculate_fuzzer
    mkdir -p build-fuzz/corpus build-fuzz/findings
    build-fuzz/tests/fuzz/calculate_fuzzer -max_total_time=60 -print_final_stats=1 \
        -dict=tests/fuzz/calculate.dict -artifact_prefix=build-fuzz/findings/ \
        build-fuzz/corpus tests/fuzz/corpus
}

# A minute of libFuzzer on the terminal, its argument vectors and standard
# input, in the same build; a failing input is kept in build-fuzz/findings/.
fuzz_terminal() {
    command -v clang++ >/dev/null || return 0
    cmake --build build-fuzz -j "$jobs" --target terminal_fuzzer
    mkdir -p build-fuzz/terminal_corpus build-fuzz/findings
    build-fuzz/tests/fuzz/terminal_fuzzer -max_total_time=60 -print_final_stats=1 \
        -dict=tests/fuzz/terminal.dict -artifact_prefix=build-fuzz/findings/ \
        build-fuzz/terminal_corpus tests/fuzz/terminal_corpus
}

# The whole tree again with clang, warnings as errors as set above, and its
# unit and offscreen window tests: code that one compiler accepts and the
# other rejects fails here.
clang_tests() {
    if ! command -v clang++ >/dev/null; then
        echo "clang++ not found: the clang build is not made" >&2
        return 0
    fi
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
windows_tests() {
    if [ "$(dpkg --print-architecture)" != amd64 ]; then
        echo "Wine runs 64-bit Windows programs on an x86-64 machine: the Windows build is not tested on $(dpkg --print-architecture)" >&2
        return 0
    fi
    local start=$SECONDS
    VANTRELLE_JOBS=$jobs VANTRELLE_WERROR=$werror packaging/windows/build.sh --tests
    ctest --test-dir build-windows --output-on-failure -j "$jobs" -L windows
    echo "The Windows build and its tests took $((SECONDS - start)) s"
}

# The page in Chromium and Firefox, and its judge under node, against the
# native build's terminal program and window.
web_tests() {
    local start=$SECONDS
    build_web -DVANTRELLE_TESTS=ON -DVANTRELLE_NATIVE_BUILD="$PWD/build"
    ctest --test-dir build-web --output-on-failure -j "$jobs" -L web
    echo "The page's build and tests took $((SECONDS - start)) s"
}

web_tests
windows_tests
clang_tests
sanitizer_tests
fuzz_calculate
fuzz_terminal
arm64_tests
