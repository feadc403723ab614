#!/usr/bin/env bash
# Builds Qt's qtbase for 64-bit Windows, static, from the Debian source
# package of the Qt that this machine has (qt6-base, Debian's patches
# applied), with Debian's mingw-w64 and this machine's Qt tools (moc, rcc,
# uic) as the host tools, which must be the same release.
#
#   packaging/windows/build-qt.sh WORK_DIR PREFIX
#
# The source comes through a private apt configuration in WORK_DIR (its own
# sources list, made from this machine's apt sources, and its own lists and
# cache): the machine's apt configuration is not changed. Qt is installed
# into PREFIX with its licence texts in PREFIX/licenses; WORK_DIR is emptied
# after it. A second run finds PREFIX built from the same package with the
# same options and toolchain, and returns at once.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -eq 2 ] || { echo "usage: $0 WORK_DIR PREFIX" >&2; exit 2; }
work=$(realpath -m "$1")
prefix=$(realpath -m "$2")
toolchain=$PWD/cmake/toolchains/mingw-w64-x86_64.cmake
# shellcheck source=tools/common.sh
. tools/common.sh

version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) ||
    { echo "$0: qt6-base-dev is not installed: its tools are the host tools" >&2; exit 1; }
# Core, Gui and Widgets with the Windows platform plugin and Qt Test, with
# Qt's own copies of the libraries they use, linked statically with the C++
# runtime: the programs need no DLL beside them. Debian's source leaves out
# the Wintab headers, hence no tablet events.
options=(-release -static -static-runtime -xplatform win32-g++ -qt-host-path /usr -opengl no
         -no-feature-vulkan -no-dbus -no-icu -no-glib -no-zstd -qt-zlib -qt-pcre -qt-libpng
         -qt-libjpeg -qt-freetype -qt-harfbuzz -no-feature-sql -no-feature-network
         -no-feature-concurrent -no-feature-xml -no-feature-printsupport -no-feature-tabletevent
         -nomake examples -nomake tests)
# From Qt 6.5 on, Qt's sources can be compiled in batches, each one
# translation unit (a unity build): a Qt 6.8 build here took a third less
# CPU time (1,274 s against 1,902 s). Qt 6.4 has no such option.
if dpkg --compare-versions "$version" ge 6.5; then
    options+=(-unity-build)
fi
# A Qt built from the same package with the same options and toolchain is
# kept.
stamp="qt6-base $version, $( (echo "${options[*]}"; cat "$toolchain") | sha256sum | cut -c1-16), dated by its changelog"
if [ "$(cat "$prefix/.vantrelle-qt" 2>/dev/null)" = "$stamp" ]; then
    echo "Qt for Windows: $prefix has $stamp"
    exit 0
fi
echo "Qt for Windows: building $stamp into $prefix"
start=$SECONDS

# The source package, through an apt of its own whose sources are the
# source archives of this machine's release.
codename=$(os_release VERSION_CODENAME)
rm -rf "$work"
private_apt "$work/apt" "Dir::Etc::sourcelist \"$work/apt/sources.list\";" 'Dir::Etc::sourceparts "-";'
for suite in "$codename" "$codename-updates" "$codename-security"; do
    uri=$(host_uri "$suite")
    [ -z "$uri" ] || echo "deb-src $uri $suite main"
done >"$work/apt/sources.list"
[ -s "$work/apt/sources.list" ] ||
    { echo "$0: this machine's apt sources name no archive for ${codename:-its release}" >&2; exit 1; }
APT_CONFIG=$work/apt/apt.conf apt-get -q update >"$work/apt/update.log" ||
    { cat "$work/apt/update.log" >&2; exit 1; }
(cd "$work" && APT_CONFIG=$work/apt/apt.conf apt-get -q source --download-only "qt6-base=$version")
# apt has checked the files against the archive's signed index; dpkg-source
# would look for the uploader's key, which Debian's keyring package has.
dpkg-source --no-check -x "$work"/qt6-base_*.dsc "$work/src" >/dev/null
# Qt's own build writes times into what it makes (rcc, for one, gives each
# resource one): the source package's date, as Debian builds it, so that the
# same package makes the same Qt whenever and for whichever commit it is
# built.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$work/src/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH

mkdir -p "$work/build"
(
    cd "$work/build"
    "$work/src/configure" -prefix "$prefix" "${options[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQt6HostInfo_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake/Qt6HostInfo"
) >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 ||
    { grep -B2 -A12 -m3 'FAILED\|error:' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2; exit 1; }
# Emptied rather than removed: the prefix may be a mount point (a release's
# root sees the Qt it keeps there).
mkdir -p "$prefix"
find "$prefix" -mindepth 1 -delete
cmake --install "$work/build" >/dev/null

# The licence texts: Qt's own, and each third-party part's, as its
# qt_attribution.json names the file.
mkdir -p "$prefix/licenses"
cp -r "$work/src/LICENSES" "$prefix/licenses/"
(
    cd "$work/src"
    find src -name qt_attribution.json -not -path '*/tests/*' | while read -r attribution; do
        dir=$(dirname "$attribution")
        sed -n 's/.*"LicenseFile"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$attribution" |
            while read -r file; do
                [ -f "$dir/$file" ] || continue
                target=$(realpath -m --relative-to=. "$dir/$file")
                mkdir -p "$prefix/licenses/$(dirname "$target")"
                cp "$dir/$file" "$prefix/licenses/$target"
            done
        mkdir -p "$prefix/licenses/$dir"
        cp "$attribution" "$prefix/licenses/$dir/"
    done
)
echo "$stamp" >"$prefix/.vantrelle-qt"
rm -rf "$work"
echo "Qt for Windows: built in $((SECONDS - start)) s"
