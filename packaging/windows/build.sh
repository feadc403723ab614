#!/usr/bin/env bash
# Builds Vantrelle for 64-bit Windows on Debian, and its installer and zip:
#
#   packaging/windows/build.sh [--tests] [-- CMAKE-ARGUMENT...]
#
# into build-windows/:
#   qt/                              Qt for Windows (build-qt.sh), kept for
#                                    the next run
#   vantrelle.exe, vantrelle.com     the two programs
#   Vantrelle-VERSION-win64.exe      the installer
#   Vantrelle-VERSION-win64.zip      the portable zip
#
# and, beside it, build-native/: this machine's own build of the tools the
# build runs (make_pictures), and of the Linux program and the X-side helpers
# that the tests use (or the build VANTRELLE_NATIVE_BUILD names, see
# tools/common.sh).
#
# --tests builds the tests too, for `ctest --test-dir build-windows -L windows`
# under Wine; the CMake arguments after -- go to the Windows build
# (packaging/release.sh gives the release's). VANTRELLE_WINDOWS_QT=PREFIX builds against another static Qt
# for Windows instead of building one (its licence texts in
# PREFIX/licenses, or VANTRELLE_QT_LICENSES=DIR). ./setup.sh windows installs
# what this needs and runs it.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=tools/common.sh
. tools/common.sh
out=$PWD/build-windows
tests=OFF
if [ "${1:-}" = --tests ]; then
    tests=ON
    shift
fi
[ "${1:-}" != -- ] || shift
extra=("$@")

qt=${VANTRELLE_WINDOWS_QT:-}
if [ -z "$qt" ]; then
    qt=$out/qt
    packaging/windows/build-qt.sh "$out/qt-build" "$qt"
fi

# The tools the build runs, from a native build of the same tree; for the
# tests also the X-side helpers of the window's test under Wine.
native_targets=(make_pictures vantrelle vantrelle_window)
[ "$tests" = OFF ] || native_targets+=(x_probe bell_listener screen_compare)
native_build "$tests" "${native_targets[@]}"

# Debian's Qt 6.8 turns the automatic linking of a static Qt's plugins off
# (QT_SKIP_AUTO_PLUGIN_INCLUSION): without it the program would have no
# platform plugin.
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_WERROR="$werror" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DQt6HostInfo_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake/Qt6HostInfo" \
    -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    -DVANTRELLE_HOST_MAKE_PICTURES="$native/tools/make_pictures" \
    -DVANTRELLE_NATIVE_PROGRAM="$native/vantrelle" \
    ${VANTRELLE_QT_LICENSES:+-DVANTRELLE_QT_LICENSES="$VANTRELLE_QT_LICENSES"} \
    -DVANTRELLE_TESTS="$tests" -DVANTRELLE_BENCHMARKS=OFF "${extra[@]}" >/dev/null
cmake --build "$out" -j "$jobs"
(cd "$out" && cpack -G "NSIS;ZIP" >/dev/null)
ls -l "$out"/Vantrelle-*-win64.exe "$out"/Vantrelle-*-win64.zip
