#!/usr/bin/env bash
# Cross-builds Vantrelle for Debian arm64 on a Debian 12 or 13 machine of
# another architecture, with its tests, and writes the arm64 Debian package.
#
#   packaging/arm64/build.sh [--no-tests] [-- CMAKE-ARGUMENT...]
#
# Into build-arm64/ it puts:
#   sysroot/  the arm64 packages the build and the tests need, of this
#             machine's own release, unpacked (kept for the next run)
#   native-deb/  the Debian package of this machine's own build of the
#             program, whose Depends the arm64 package takes
#   the arm64 build itself, and vantrelle_VERSION_arm64.deb, checked by lintian
#
# and, beside it, build-native/: this machine's own build of the program,
# whose CSV the arm64 tests compare theirs with (or the build
# VANTRELLE_NATIVE_BUILD names, see tools/common.sh).
#
# --no-tests builds the programs and the packages alone; the CMake arguments
# after -- go to both builds (packaging/release.sh gives the release's).
# Needs g++-aarch64-linux-gnu, qemu-user-static, dpkg-dev, lintian and what
# a native build needs (./setup.sh arm64 installs them). It needs no root:
# the arm64 packages are chosen by an apt of its own (its own architecture,
# state and cache, reading this machine's apt sources and keys), so the
# machine's dpkg architectures and apt configuration are left alone.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=tools/common.sh
. tools/common.sh
source=$PWD
build=$source/build-arm64
sysroot=$build/sysroot
tests=ON
if [ "${1:-}" = --no-tests ]; then
    tests=OFF
    shift
fi
[ "${1:-}" != -- ] || shift
extra=("$@")

say() { echo "arm64: $*"; }
die() {
    echo "arm64: FAILED: $*" >&2
    exit 1
}

# What the build and its unit, gui and terminal tests need of arm64: the
# libraries and fonts of a native build and its tests (tools/common.sh).
packages=("${build_libraries[@]}" "${test_libraries[@]}")

# An apt of the sysroot's own (tools/common.sh), with arm64 as its only
# architecture.
make_sysroot() {
    local apt=$build/apt
    rm -rf "$sysroot"
    mkdir -p "$sysroot"
    private_apt "$apt" 'APT::Architecture "arm64";' 'APT::Architectures { "arm64"; };' \
        'APT::Install-Recommends "false";'
    local -x APT_CONFIG=$apt/apt.conf
    apt-get update -qq || die "apt-get update of the arm64 package lists"
    apt-get install --download-only -y -qq "${packages[@]}" >"$apt/download.log" 2>&1 ||
        { cat "$apt/download.log" >&2; die "the arm64 packages could not be downloaded"; }

    # Merged /usr, as Debian 12 and 13 install it: bin, sbin and lib are
    # links into usr/, and tar keeps them links (dpkg -x would put
    # directories in their place).
    local dir deb
    for dir in bin sbin lib; do
        mkdir -p "$sysroot/usr/$dir"
        ln -s "usr/$dir" "$sysroot/$dir"
    done
    for deb in "$apt"/archives/*.deb; do
        dpkg-deb --fsys-tarfile "$deb" | tar -x --keep-directory-symlink -C "$sysroot" ||
            die "unpacking $deb"
    done
    # Links to an absolute path (libz.so -> /lib/...) would lead out of the
    # sysroot, into the build machine's own files: each is made relative.
    local link target
    while IFS= read -r -d '' link; do
        target=$(readlink "$link")
        [ "${target#/}" != "$target" ] || continue
        ln -sfn "$(realpath -ms --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
    done < <(find "$sysroot" -type l -print0)
    local debs=("$apt"/archives/*.deb)
    printf '%s\n' "${#debs[@]}" "$stamp_text" >"$sysroot/.made"
    rm -rf "$apt"
}

# The sysroot is kept as long as it was made from the same list on the same
# release.
release=$(os_release VERSION_CODENAME)
[ -n "$release" ] || die "/etc/os-release names no release"
stamp_text="$release: ${packages[*]}"
start=$SECONDS
if [ -f "$sysroot/.made" ] && [ "$(tail -n +2 "$sysroot/.made")" = "$stamp_text" ]; then
    say "reusing the arm64 sysroot of $release in $sysroot"
else
    say "making the arm64 sysroot of $release in $sysroot"
    make_sysroot
    say "sysroot made of $(head -n 1 "$sysroot/.made") packages in $(elapsed "$start")"
fi

# This machine's own build of the program, and its package.
start=$SECONDS
mkdir -p "$build"
native_extra=("${extra[@]}")
native_build OFF all >"$build/native.log" 2>&1 ||
    { cat "$build/native.log" >&2; die "the native build"; }
rm -rf "$build/native-deb"
(cd "$native" && cpack -G DEB -B "$build/native-deb") >>"$build/native.log" 2>&1 ||
    { cat "$build/native.log" >&2; die "the native package"; }
native_deb=$(ls "$build"/native-deb/vantrelle_*.deb)
depends=$(dpkg-deb -f "$native_deb" Depends)
[ -n "$depends" ] || die "the native package $native_deb has no Depends"
say "native build and package in $(elapsed "$start"): Depends: $depends"

# The arm64 build, with its tests. The Debian package's dependencies are the
# native package's: the same release builds the same library versions for
# every architecture, and dpkg-shlibdeps knows only this machine's own.
start=$SECONDS
cmake -S "$source" -B "$build" -G Ninja -DVANTRELLE_WERROR="$werror" \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchains/aarch64-linux-gnu.cmake" \
    -DVANTRELLE_SYSROOT="$sysroot" -DVANTRELLE_TESTS="$tests" -DVANTRELLE_BENCHMARKS=OFF \
    -DVANTRELLE_NATIVE_PROGRAM="$native/vantrelle" \
    -DVANTRELLE_HOST_MAKE_PICTURES="$native/tools/make_pictures" \
    -DVANTRELLE_DEB_DEPENDS="$depends" "${extra[@]}"
cmake --build "$build" -j "$jobs"
say "cross-built in $(elapsed "$start")"

rm -f "$build"/vantrelle_*.deb
# The package's members get the modes the umask leaves: 0022, as
# dpkg-buildpackage sets it.
(umask 0022 && cd "$build" && cpack -G DEB -B "$build/deb") >"$build/cpack.log" 2>&1 ||
    { cat "$build/cpack.log" >&2; die "cpack"; }
mv "$build"/deb/vantrelle_*_arm64.deb "$build"/ || die "cpack wrote no vantrelle_*_arm64.deb"
deb=$(ls "$build"/vantrelle_*_arm64.deb)
dpkg-deb -I "$deb"
[ "$(dpkg-deb -f "$deb" Architecture)" = arm64 ] || die "$deb is not for arm64"
[ "$(dpkg-deb -f "$deb" Depends)" = "$depends" ] || die "$deb has other Depends than the native package"
lintian --display-info --pedantic --fail-on error,warning "$deb" >"$build/lintian.log" 2>&1 ||
    { cat "$build/lintian.log" >&2; die "lintian found errors or warnings in $deb"; }
grep -v 'running with root privileges' "$build/lintian.log" || true
say "wrote $deb: lintian finds no error and no warning"
