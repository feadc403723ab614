#!/usr/bin/env bash
# Builds every download of a Vantrelle release from the commit checked out:
#
#   packaging/release.sh           into dist/VERSION/
#   packaging/release.sh --check   twice, with the variations below, into
#                                  build-release/check/1 and 2, and compares
#                                  the two with diffoscope
#   ... --only LIST                only the artifacts named in LIST, of
#                                  deb, arm64, windows, web and source
#   ... --here                     all of them on this machine, in no root
#                                  (CI checks `--check --here --only deb,web`)
#
# dist/VERSION/ gets:
#   vantrelle_VERSION-1~deb12_amd64.deb, ..._arm64.deb   built on Debian 12
#   vantrelle_VERSION-1~deb13_amd64.deb, ..._arm64.deb   built on Debian 13
#   Vantrelle-VERSION-win64.exe, Vantrelle-VERSION-win64.zip   built on Debian 13
#   Vantrelle-VERSION-web.zip      the web edition, built on Debian 13
#   vantrelle-VERSION.tar.gz       the source, git archive of the commit
#   SHA256SUMS                     the checksums of all of the above
#   apt/                           the apt repository: suites bookworm and
#                                  trixie, component main, amd64 and arm64
# and with VANTRELLE_SIGNING_KEY (a GnuPG key id in the user's keyring, or
# an armoured secret key file): SHA256SUMS.asc, the repository's InRelease
# and Release.gpg, and the public key as vantrelle-archive-keyring.gpg in
# apt/ and as vantrelle-archive-keyring.asc beside SHA256SUMS.
#
# Each release's packages are built against that release: this machine's on
# this machine, the other's in a fresh root of it (debootstrap, in
# namespaces of its own, removed afterwards). The Windows programs and the
# web edition are built in a fresh Debian 13 root, whatever this machine's
# release, so that they come out the same from either. Every build starts
# from a fresh clone of the commit, with SOURCE_DATE_EPOCH set to the
# commit's time, the build folders' paths mapped out of the binaries, and an
# environment of its own.
# The Qt for Windows it builds is kept in build-release/windows-qt/ for the
# next run. It refuses a work tree with changes.
#
# --check makes the second build differ from the first as Debian's reprotest
# would: another folder (deeper, with another name), a later time, umask
# 0002 instead of 0022, the POSIX locale instead of C.UTF-8, the time zone
# UTC-14 instead of UTC, and another user (nobody instead of root, for
# everything but installing packages, building Qt for Windows and the web
# edition's build). It prints that every file is the same, or the first
# file that differs and diffoscope's account of it (the whole account in
# build-release/check/diffoscope.txt). Nothing is signed in a check.
#
# Run it as root (debootstrap and chroot need it) on Debian 12 or 13;
# ./setup.sh release [--check] installs what it needs and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/common.sh
. tools/common.sh
top=$PWD

say() { echo "release: $*"; }
die() {
    echo "release: FAILED: $*" >&2
    exit 1
}

# The two releases: codename, Debian revision of the package.
declare -A revision_of=([bookworm]=1~deb12 [trixie]=1~deb13)
host=$(os_release VERSION_CODENAME)
[ -n "${revision_of[$host]:-}" ] || die "this machine is ${host:-no Debian release}: run on Debian 12 (bookworm) or 13 (trixie)"
other=bookworm
[ "$host" != bookworm ] || other=trixie
# The Windows programs and the web edition are built on this release.
windows_release=trixie

all_artifacts=deb,arm64,windows,web,source
mode=release only=$all_artifacts part_out='' variant=1 here_only=no
while [ $# -gt 0 ]; do
    case $1 in
    --check) mode=check ;;
    --here) here_only=yes ;;
    --only) only=${2:?--only needs a list}; shift ;;
    --part) mode=part; part_out=${2:?--part needs a folder}; shift ;;
    --part-build) mode=part_build; part_out=${2:?--part-build needs a folder}; shift ;;
    --variant) variant=${2:?--variant needs 1 or 2}; shift ;;
    *) echo "usage: $0 [--check] [--here] [--only deb,arm64,windows,web,source]" >&2; exit 2 ;;
    esac
    shift
done
wants() { [[ ",$only," == *",$1,"* ]]; }
for artifact in ${only//,/ }; do
    [[ ",$all_artifacts," == *",$artifact,"* ]] || die "no artifact '$artifact': choose from $all_artifacts"
done

[ -z "$(git status --porcelain --untracked-files=normal)" ] ||
    { git status --short >&2; die "the work tree has changes: commit them, or build from a clean clone"; }
commit=$(git rev-parse HEAD)
version=$(sed -n 's/^project(vantrelle VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || die "CMakeLists.txt names no project version"
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
[ "$(dpkg --print-architecture)" = amd64 ] || die "this machine is $(dpkg --print-architecture): a release is built on amd64, which cross-builds arm64 and Windows"

# ---------------------------------------------------------------------------
# One release's part, in a clean clone on that release: the packages for
# amd64 and arm64, and on Debian 13 the Windows programs and the web edition.

# The variation of a build: its umask, locale, time zone and user.
variation_env() { # variant
    if [ "$1" = 1 ]; then
        echo "LANG=C.UTF-8 TZ=UTC"
    else
        echo "LC_ALL=C TZ=Etc/GMT-14"
    fi
}
variation_umask() { # variant
    if [ "$1" = 1 ]; then echo 0022; else echo 0002; fi
}

part_root_steps() { # out
    local out=$1
    # Qt for Windows, kept between runs in the folder that the caller gives
    # (build-release/windows-qt/ of the tree release.sh was started from).
    if wants windows; then
        local qt=${VANTRELLE_RELEASE_WINDOWS_QT:?}
        VANTRELLE_JOBS=$jobs packaging/windows/build-qt.sh "$(dirname "$qt")/qt-work" "$qt"
    fi
    # The web edition is built as ./setup.sh builds it, installing what it needs.
    if wants web; then
        VANTRELLE_JOBS=$jobs ./setup.sh web
        local zip=build-web/Vantrelle-$version-web.zip
        [ -f "$zip" ] || die "./setup.sh web wrote no $zip"
        cp "$zip" "$out/"
        strip-nondeterminism --type zip --timestamp "$SOURCE_DATE_EPOCH" "$out/${zip##*/}"
    fi
}

part_build() { # out
    local out=$1 revision=${revision_of[$host]} logs=build-logs
    mkdir -p "$logs"
    local cmake_args=(-DVANTRELLE_DEB_REVISION="$revision" -DVANTRELLE_COMMIT="$commit"
        -DVANTRELLE_MAP_BUILD_PATHS=ON)
    local start
    if wants deb; then
        start=$SECONDS
        cmake -S . -B build-release -G Ninja -DVANTRELLE_TESTS=OFF -DVANTRELLE_BENCHMARKS=OFF \
            "${cmake_args[@]}" >"$logs/deb.log" || { cat "$logs/deb.log" >&2; die "configuring the package's build"; }
        cmake --build build-release -j "$jobs" >>"$logs/deb.log" || { cat "$logs/deb.log" >&2; die "the package's build"; }
        # CPack gives the package's own members (debian-binary, control.tar.gz,
        # data.tar.gz) the modes that the umask leaves: 0022, as
        # dpkg-buildpackage sets it.
        (umask 0022 && cd build-release && cpack -G DEB -B "$PWD/deb") >>"$logs/deb.log" 2>&1 ||
            { cat "$logs/deb.log" >&2; die "cpack"; }
        local deb
        deb=$(ls build-release/deb/vantrelle_*.deb)
        lintian --pedantic --fail-on error,warning "$deb" >"$logs/lintian.log" 2>&1 ||
            { cat "$logs/lintian.log" >&2; die "lintian found errors or warnings in $deb"; }
        cp "$deb" "$out/"
        say "$host: ${deb##*/} in $(elapsed "$start")"
    fi
    if wants arm64; then
        start=$SECONDS
        packaging/arm64/build.sh --no-tests -- "${cmake_args[@]}" >"$logs/arm64.log" 2>&1 ||
            { tail -n 40 "$logs/arm64.log" >&2; die "the arm64 build"; }
        cp build-arm64/vantrelle_*_arm64.deb "$out/"
        say "$host: $(cd build-arm64 && echo vantrelle_*_arm64.deb) in $(elapsed "$start")"
    fi
    if wants windows; then
        start=$SECONDS
        VANTRELLE_JOBS=$jobs VANTRELLE_WINDOWS_QT="$VANTRELLE_RELEASE_WINDOWS_QT" \
            packaging/windows/build.sh -- -DVANTRELLE_COMMIT="$commit" -DVANTRELLE_MAP_BUILD_PATHS=ON \
            >"$logs/windows.log" 2>&1 || { tail -n 40 "$logs/windows.log" >&2; die "the Windows build"; }
        cp build-windows/Vantrelle-"$version"-win64.exe build-windows/Vantrelle-"$version"-win64.zip "$out/"
        # CPack's zip gives each entry its time as a DOS time, which is local
        # time, and its owner's user and group ids: the time in UTC, and no
        # owner, the entries sorted by name.
        strip-nondeterminism --type zip --timestamp "$SOURCE_DATE_EPOCH" "$out/Vantrelle-$version-win64.zip"
        say "$host: the Windows installer and zip in $(elapsed "$start")"
    fi
}

if [ "$mode" = part_build ]; then
    part_build "$part_out"
    exit 0
fi
if [ "$mode" = part ]; then
    mkdir -p "$part_out"
    umask "$(variation_umask "$variant")"
    part_root_steps "$part_out"
    if [ "$variant" = 2 ] && [ "$(id -u)" -eq 0 ]; then
        # The second build's user: nobody, with a home of its own.
        home=$(mktemp -d)
        chown -R 65534:65534 . "$part_out" "$home"
        # shellcheck disable=SC2046 # the variation's NAME=VALUE pairs
        exec setpriv --reuid=65534 --regid=65534 --clear-groups \
            env -i HOME="$home" PATH="$PATH" $(variation_env "$variant") \
            SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" VANTRELLE_JOBS="$jobs" \
            ${VANTRELLE_RELEASE_WINDOWS_QT:+VANTRELLE_RELEASE_WINDOWS_QT="$VANTRELLE_RELEASE_WINDOWS_QT"} \
            "$0" --part-build "$part_out" --only "$only"
    fi
    part_build "$part_out"
    exit 0
fi

# ---------------------------------------------------------------------------
# The whole release, from fresh clones of the commit: this machine's part
# here, the other release's in a fresh root, then the source, the checksums,
# the repository and the signatures.

[ "$(id -u)" -eq 0 ] || [ "$here_only" = yes ] ||
    die "run as root: the other release's root needs debootstrap and chroot"
# shellcheck source=tools/debian_root.sh
. tools/debian_root.sh

work='' key_home=''
cleanup() {
    local status=$?
    set +e
    trap '' INT TERM
    root_end
    if [ -n "$key_home" ]; then
        gpgconf --homedir "$key_home" --kill all
        rm -rf "$key_home"
    fi
    if [ -n "$work" ]; then
        root_remove "$work" ||
            { echo "release: $work is left in place" >&2; status=1; }
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'echo "release: interrupted" >&2; exit 130' INT
trap 'echo "release: terminated" >&2; exit 143' TERM

qt_cache=$top/build-release/windows-qt
mkdir -p "$qt_cache"

# The artifacts of LIST that are built on a release.
artifacts_on() { # release list
    local artifact kept=()
    for artifact in ${2//,/ }; do
        case $artifact in
        deb | arm64) kept+=("$artifact") ;;
        windows | web) [ "$1" != "$windows_release" ] || kept+=("$artifact") ;;
        esac
    done
    local IFS=,
    echo "${kept[*]}"
}

# A part in a fresh root of a release, as root there: ./setup.sh release
# installs the packages, the Qt for Windows kept here is seen at
# /root/windows-qt (built, where it must be, at that one path), and the
# clone lies elsewhere in the second build.
root_part() { # release list variant place out
    local release=$1 list=$2 variant=$3 root=$4/root-$1 out=$5 s=$SECONDS
    local inside=/root
    [ "$variant" = 1 ] || inside=/build/elsewhere
    say "build $variant: $list in a fresh Debian $release root"
    root_make "$release" "$root" git,ca-certificates
    # The second build's user reads the kept Qt for Windows under /root.
    chmod 0755 "$root/root"
    mkdir -p "$root$inside"
    git clone --quiet --no-local "$top" "$root$inside/vantrelle"
    git -C "$root$inside/vantrelle" checkout --quiet --detach "$commit"
    mkdir -p "$qt_cache/$release"
    # What apt and the builds print goes to a log, shown if the part fails.
    local log=$top/build-release/root-$release-$variant.log status=0
    # shellcheck disable=SC2046 # the variation's NAME=VALUE pairs
    root_run --bind "$qt_cache/$release" /root/windows-qt "$root" \
        "cd $inside/vantrelle && ./setup.sh release --part $inside/out --only $list --variant $variant" \
        $(variation_env "$variant") SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" VANTRELLE_JOBS="$jobs" \
        VANTRELLE_RELEASE_WINDOWS_QT=/root/windows-qt >"$log" 2>&1 || status=$?
    grep '^release: ' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log" >&2
        die "build $variant: $list in a fresh Debian $release root (its whole log: $log)"
    fi
    cp "$root$inside"/out/* "$out/"
    root_remove "$root" || die "the Debian $release root could not be removed"
    say "build $variant: $list on Debian $release in $(elapsed "$s")"
}

# Each download that has room for it names the commit: the packages in
# their changelog, the Windows installer and the programs in its zip in
# their version resource, the web edition in its about text, the source
# tarball in its header.
names_commit() { # dist
    local file unpacked
    unpacked=$(mktemp -d)
    # grep reads to the end (no -q), so that no command before it in a
    # pipe is ended early and fails it.
    for file in "$1"/*; do
        case ${file##*/} in
        *.deb)
            dpkg-deb --fsys-tarfile "$file" | tar -xO ./usr/share/doc/vantrelle/changelog.Debian.gz |
                gzip -dc | grep -F "from commit $commit" >/dev/null ;;
        *-win64.exe)
            strings -el "$file" | grep -xF "Built from commit $commit" >/dev/null ;;
        *-win64.zip)
            (cd "$unpacked" && cmake -E tar xf "$file") &&
                strings -el "$unpacked"/*/vantrelle.exe | grep -xF "Built from commit $commit" >/dev/null &&
                strings -el "$unpacked"/*/vantrelle.com | grep -xF "Built from commit $commit" >/dev/null ;;
        *-web.zip)
            (cd "$unpacked" && cmake -E tar xf "$file") &&
                grep -xF "Built from commit $commit." "$unpacked"/*/about.txt >/dev/null ;;
        *.tar.gz)
            [ "$(gzip -dc "$file" | git get-tar-commit-id)" = "$commit" ] ;;
        esac || { rm -rf "$unpacked"; die "${file##*/} does not name commit $commit"; }
        rm -rf "${unpacked:?}"/*
    done
    rm -rf "$unpacked"
}

build_dist() { # dist variant key
    local dist=$1 variant=$2 key=$3 start=$SECONDS
    rm -rf "$dist"
    mkdir -p "$dist"
    work=$(mktemp -d "${TMPDIR:-/var/tmp}/vantrelle-release.XXXXXX")
    chmod 0755 "$work"
    # The second build's folders lie deeper, under other names.
    local place=$work
    [ "$variant" = 1 ] || place=$work/elsewhere/and-deeper
    mkdir -p "$place" "$work/out"
    say "build $variant of commit $commit in $place"

    # This machine's packages here; the Windows programs and the web
    # edition always in a fresh Debian 13 root, where their Qt and their
    # paths are the same whatever the machine; the other release's
    # packages in a fresh root of it.
    local here
    here=$(artifacts_on "$host" "$(artifacts_on bookworm "$only")")
    [ "$here_only" = no ] || here=$only
    if [ -n "$here" ]; then
        git clone --quiet --no-local "$top" "$place/vantrelle"
        git -C "$place/vantrelle" checkout --quiet --detach "$commit"
        # shellcheck disable=SC2046 # the variation's NAME=VALUE pairs
        (cd "$place/vantrelle" && env -i HOME="$HOME" PATH="$PATH" $(variation_env "$variant") \
            SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" VANTRELLE_JOBS="$jobs" \
            packaging/release.sh --part "$work/out" --only "$here" --variant "$variant") ||
            die "build $variant: $here on this machine, Debian $host"
    fi
    local there=
    if [ "$here_only" = no ]; then
        there=$(artifacts_on "$other" "$only")
        [ "$other" = "$windows_release" ] || there=$(artifacts_on bookworm "$there")
        [ -z "$there" ] || root_part "$other" "$there" "$variant" "$place" "$work/out"
    fi
    if [ "$here_only" = no ] && [ "$host" = "$windows_release" ]; then
        # Of the Debian 13 root's artifacts, those not built here already.
        there=$(artifacts_on "$host" "$only")
        there=$(tr , '\n' <<<"$there" | grep -vx 'deb\|arm64' | paste -sd, || true)
        [ -z "$there" ] || root_part "$host" "$there" "$variant" "$place" "$work/out"
    fi

    if wants source; then
        git -C "$top" archive --format=tar.gz --prefix="vantrelle-$version/" \
            -o "$work/out/vantrelle-$version.tar.gz" "$commit"
    fi
    cp "$work"/out/* "$dist/"
    rm -rf --one-file-system "$work"
    work=
    names_commit "$dist"

    # The repository: each release's packages in a pool of its suite.
    local suite deb
    if compgen -G "$dist/vantrelle_*.deb" >/dev/null; then
        for suite in bookworm trixie; do
            for deb in "$dist"/vantrelle_*"~${revision_of[$suite]#1\~}"_*.deb; do
                [ -f "$deb" ] || continue
                mkdir -p "$dist/apt/pool/$suite"
                cp "$deb" "$dist/apt/pool/$suite/"
            done
        done
        packaging/apt-repository.sh "$dist/apt" ${key:+"$key"}
    fi

    (cd "$dist" && find . -maxdepth 1 -type f ! -name 'SHA256SUMS*' ! -name '*.asc' -printf '%f\n' |
        LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
    if [ -n "$key" ]; then
        gpg --batch --yes --quiet --local-user "$key" --digest-algo SHA512 --armor \
            --detach-sign -o "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS" || die "signing SHA256SUMS with $key"
        gpg --batch --armor --export "$key" >"$dist/vantrelle-archive-keyring.asc"
        say "signed with key $key"
    else
        say "nothing was signed: VANTRELLE_SIGNING_KEY is not set"
    fi
    say "build $variant: $(find "$dist" -type f | wc -l) files in $dist, in $(elapsed "$start")"
}

# The signing key, into key: a key id of the user's keyring, or an armoured
# secret key file, imported into a keyring of this run's own.
signing_key() {
    local given=${VANTRELLE_SIGNING_KEY:-}
    key=
    [ -n "$given" ] || return 0
    if [ -f "$given" ]; then
        key_home=$(mktemp -d)
        export GNUPGHOME=$key_home
        gpg --batch --quiet --import "$given" 2>/dev/null || die "$given holds no key that gpg can import"
        given=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')
        [ -n "$given" ] || die "$VANTRELLE_SIGNING_KEY holds no secret key"
    fi
    gpg --batch --list-secret-keys "$given" >/dev/null 2>&1 ||
        die "VANTRELLE_SIGNING_KEY: no secret key $given"
    # A signature now, rather than after the builds: a key that needs a
    # passphrase no agent has fails here.
    echo | gpg --batch --quiet --local-user "$given" --detach-sign >/dev/null ||
        die "VANTRELLE_SIGNING_KEY: gpg cannot sign with $given"
    key=$given
}

if [ "$mode" = release ]; then
    tag=$(git tag --points-at "$commit" "v$version")
    [ -n "$tag" ] || say "commit $commit has no tag v$version: a release is cut from its tag (docs/releasing.md)"
    signing_key
    build_dist "$top/dist/$version" 1 "$key"
    say "dist/$version:"
    (cd "$top/dist/$version" && find . -type f | LC_ALL=C sort | sed 's|^\./|  |')
    exit 0
fi

# --check: two builds, the second varied, compared file by file.
check=$top/build-release/check
build_dist "$check/1" 1 ""
build_dist "$check/2" 2 ""
files1=$(cd "$check/1" && find . -type f | LC_ALL=C sort)
files2=$(cd "$check/2" && find . -type f | LC_ALL=C sort)
[ "$files1" = "$files2" ] ||
    die "the two builds made other files:"$'\n'"$(diff <(echo "$files1") <(echo "$files2"))"
count=0
while IFS= read -r file; do
    if ! cmp -s "$check/1/$file" "$check/2/$file"; then
        diffoscope --text "$check/diffoscope.txt" "$check/1/$file" "$check/2/$file" >/dev/null 2>&1 || true
        head -n 60 "$check/diffoscope.txt" >&2
        die "${file#./} differs between the two builds (diffoscope's whole account: $check/diffoscope.txt)"
    fi
    count=$((count + 1))
done <<<"$files1"
rm -f "$check/diffoscope.txt"
say "reproducible: all $count files byte-identical between the two builds:"
(cd "$check/1" && LC_ALL=C sort <<<"$files1" | xargs sha256sum | sed 's|  \./|  |')
