#!/usr/bin/env bash
# CI on Debian 13, as a new user meets it: makes a fresh Debian 13 minbase
# root with debootstrap (adding only git, ca-certificates and build-essential),
# clones the commit under test into it, and runs the README's test command
# there as root, then builds and checks the Debian package, checks that it
# builds reproducibly, and tests the apt repository. All run with only
# HOME and PATH in their environment, as a minimal container or a chroot has
# it: no locale and no TERM, so that a test that needs either must make it.
#
#   .ci/debian13.sh [--export-windows-build]
#
# The clone is at /root/vantrelle in the root, and is seen there at the path
# of the tree under test too, where the commands run: the builds name the
# same paths in the root as here. --export-windows-build copies the root's
# Windows build (without its Qt and its tests' Wine prefixes) to
# build-windows/ of the tree under test, for this machine to run its tests
# under its own Wine (.ci/run); build-windows/ must not be there yet.
#
# Run it as root on a Debian machine. The root comes from the Debian mirror
# that this machine's own apt sources name (read when it runs, so no mirror is
# written here); DEBIAN13_MIRROR=URL chooses another. Everything in the root
# runs in PID and mount namespaces of its own, with /dev, /proc, /sys, a fresh
# /dev/shm and a tmpfs /tmp mounted inside: no mount is seen outside, and when
# a run ends, the kernel ends every process it started, and with the last of
# them its mounts. The root is then removed, on failure and interrupt too.
# If the root cannot be made, this fails and says why.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
commit=$(git rev-parse HEAD)
export_windows=no
case "${1:-}" in
'') ;;
--export-windows-build) export_windows=yes ;;
*) echo "usage: $0 [--export-windows-build]" >&2; exit 2 ;;
esac

release=trixie
# Messages go to where this script's own output goes, also from a trap that
# runs while a command's output is sent elsewhere.
exec 3>&1 4>&2
say() { echo "debian13: $*" >&3; }
fail() { echo "debian13: FAILED: $*" >&4; }
die() {
    fail "$@"
    exit 1
}
[ "$(id -u)" -eq 0 ] || die "run as root: debootstrap, chroot and the namespaces need it"
[ "$export_windows" = no ] || [ ! -e "$repo/build-windows" ] ||
    die "$repo/build-windows exists already: the root's Windows build would replace it"

# os_release; host_sources, host_uri: this machine's apt sources.
# shellcheck source=tools/common.sh
. tools/common.sh

# The main archive entry for this machine's own release (not its -updates or
# -security): its mirror serves every release. Security updates come from
# where this machine takes its own, if it names them.
codename=$(os_release VERSION_CODENAME)
[ -n "$codename" ] || die "/etc/os-release names no release: the mirror for the root cannot be chosen"
mirror=${DEBIAN13_MIRROR:-$(host_uri "$codename")}
[ -n "$mirror" ] || die "no Debian archive for $codename in /etc/apt/sources.list.d/*.sources or /etc/apt/sources.list: the mirror for the root cannot be chosen (set DEBIAN13_MIRROR)"
security=$(host_uri "$codename-security")

if ! command -v debootstrap >/dev/null; then
    say "installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=1200 install -y -qq \
        --no-install-recommends debootstrap >/dev/null ||
        die "debootstrap is missing and could not be installed"
fi

work=$(mktemp -d "${TMPDIR:-/var/tmp}/vantrelle-debian13.XXXXXX")
root=$work/root
ns_pid=

# Mount points under a directory, as this machine's mount namespace sees them.
mounts_under() { # dir
    findmnt -rn -o TARGET | awk -v d="$1" 'index($0, d "/") == 1 || $0 == d'
}

# Ends the namespaces' processes, if a run is still going, then removes the
# root: never across a mount (there should be none out here; if there is, the
# root is left and reported), and never beyond its own file system.
cleanup() {
    local status=$?
    set +e
    trap '' INT TERM
    if [ -n "$ns_pid" ] && kill -0 "$ns_pid" 2>/dev/null; then
        say "ending the run in the root"
        # The namespaces' first process; its end ends all the others.
        local init
        init=$(cat "/proc/$ns_pid/task/$ns_pid/children" 2>/dev/null)
        # shellcheck disable=SC2086 # one pid, or none
        [ -z "$init" ] || kill -KILL $init
        kill -KILL "$ns_pid" 2>/dev/null
        wait "$ns_pid" 2>/dev/null
    fi
    if [ -n "$(mounts_under "$work")" ]; then
        fail "still mounted under $work, so it is left in place:"
        mounts_under "$work" >&4
        status=1
    else
        rm -rf --one-file-system "$work"
        [ ! -e "$work" ] || { fail "$work could not be removed"; status=1; }
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'fail interrupted; exit 130' INT
trap 'fail terminated; exit 143' TERM

# Runs a command in new PID and mount namespaces, in the background so that a
# signal reaches the trap at once, and waits for it. With --kill-child the
# namespaces end if unshare does.
in_namespaces() { # command...
    unshare --pid --fork --kill-child --mount --propagation private "$@" 3>&- 4>&- &
    ns_pid=$!
    local status=0
    wait "$ns_pid" || status=$?
    ns_pid=
    return "$status"
}

# debootstrap mounts /proc and /sys in the root while it works: inside its own
# namespaces those mounts cannot outlive it.
say "making a Debian 13 ($release) minbase root from $mirror"
start=$SECONDS
if ! in_namespaces debootstrap --variant=minbase --include=git,ca-certificates,build-essential \
    "$release" "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
    tail -n 20 "$work/debootstrap.log" >&2
    [ ! -f "$root/debootstrap/debootstrap.log" ] || tail -n 20 "$root/debootstrap/debootstrap.log" >&2
    die "the Debian 13 root could not be made with debootstrap from $mirror (see above)"
fi
say "root made in $(elapsed "$start")"

# A new user's sources: the release and its updates from the same mirror, and
# its security updates.
{
    echo "deb $mirror $release main"
    echo "deb $mirror $release-updates main"
    [ -z "$security" ] || echo "deb $security $release-security main"
} >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The certificate authorities that this machine adds for node (NODE_EXTRA_CA_CERTS,
# where it names a file), for npm's requests from the root: the page's tests
# take their tools from the npm registry.
node_ca=
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
    cp "$NODE_EXTRA_CA_CERTS" "$root/etc/ssl/certs/node-extra-ca.pem"
    node_ca=NODE_EXTRA_CA_CERTS=/etc/ssl/certs/node-extra-ca.pem
fi

# The commit under test (the one checked out when this started), cloned as a
# user clones it: nothing uncommitted.
tree=$root/root/vantrelle
git clone --quiet "$repo" "$tree"
git -C "$tree" checkout --quiet --detach "$commit"
say "testing commit $commit"

# Mounts what a running system has, and the clone at the tree's path here,
# then runs the command there in the root as root, with only HOME and PATH.
in_root() { # command
    # shellcheck disable=SC2016 # expanded by the inner shell
    in_namespaces bash -c '
        set -e
        root=$1 dir=$2
        shift 2
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
        mount --rbind /sys "$root/sys"
        mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/tmp"
        if [ "$dir" != /root/vantrelle ]; then
            mkdir -p "$root$dir"
            mount --bind "$root/root/vantrelle" "$root$dir"
        fi
        exec chroot "$root" /usr/bin/env -i HOME=/root \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin $2 \
            bash -c "cd \"\$0\" && $1" "$dir"
    ' bash "$root" "$repo" "$1" "$node_ca"
}

start=$SECONDS
say "VANTRELLE_WERROR=ON ./setup.sh test"
in_root 'VANTRELLE_WERROR=ON ./setup.sh test' || die "VANTRELLE_WERROR=ON ./setup.sh test failed in the Debian 13 root after $(elapsed "$start")"
say "set-up and tests passed in $(elapsed "$start")"
# The Windows installer and zip offered to users are those built here, with
# Debian 13's Qt: kept in build-windows-debian13/ of the tree under test.
mkdir -p "$repo/build-windows-debian13"
cp "$tree/build-windows/"Vantrelle-*-win64.exe \
    "$tree/build-windows/"Vantrelle-*-win64.zip "$repo/build-windows-debian13/" ||
    die "the Windows installer and zip were not built in the Debian 13 root"
say "Windows installer and zip: $(cd "$repo/build-windows-debian13" && echo Vantrelle-*-win64.*)"
# The Windows build, for its tests under this machine's Wine: what its tests
# made (the Wine prefixes and folders of wine/, and Testing/) is left out,
# and so is Qt, which only the build needed.
if [ "$export_windows" = yes ]; then
    start=$SECONDS
    tar -C "$tree" -cf - --exclude=build-windows/qt --exclude=build-windows/Testing \
        --exclude=build-windows/wine/prefix --exclude=build-windows/wine/home \
        --exclude=build-windows/wine/runtime --exclude=build-windows/wine/fonts \
        --exclude=build-windows/wine/realwindow --exclude=build-windows/wine/installer \
        --exclude=build-windows/wine/zip build-windows | tar -C "$repo" -xf - ||
        die "the Windows build could not be copied out of the Debian 13 root"
    say "Windows build copied to $repo/build-windows in $(elapsed "$start") ($(du -sh "$repo/build-windows" | cut -f1))"
fi

start=$SECONDS
say "packaging/check-deb.sh build"
in_root 'packaging/check-deb.sh build' || die "packaging/check-deb.sh build failed in the Debian 13 root after $(elapsed "$start")"
say "Debian package checked in $(elapsed "$start")"

for check in './setup.sh release --check --here --only deb,web' 'packaging/check-apt.sh'; do
    start=$SECONDS
    say "$check"
    in_root "$check" || die "$check failed in the Debian 13 root after $(elapsed "$start")"
    say "$check passed in $(elapsed "$start")"
done
