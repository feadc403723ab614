#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Vantrelle, builds it, and then either
# opens the window or runs every test.
#
#   ./setup.sh run    install what is missing, build, open the window
#   ./setup.sh test   install what is missing, build, run every test
#
# Run it as root or as a user who may use sudo. Builds go to build/ (and
# build-asan/ for the sanitizer run of the tests).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in
run | test) ;;
*) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

# Debian packages the build, the program and the tests need.
packages=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-comic-neue fonts-dejavu-core
    xvfb xauth openbox xdotool x11-utils libx11-dev
    clang libclang-rt-14-dev gcovr
    desktop-file-utils appstream
    dpkg-dev file
)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

build() { # build-dir, extra cmake arguments...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DVANTRELLE_WERROR=ON "$@"
    cmake --build "$dir" -j "$jobs"
}

install_packages

if [ "$mode" = run ]; then
    build build -DVANTRELLE_TESTS=OFF
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        echo "No display: set DISPLAY (or run under xvfb-run) to see the window." >&2
        exit 1
    fi
    exec build/vantrelle
fi

build build
ctest --test-dir build --output-on-failure -j "$jobs"
