# shellcheck shell=bash
# A fresh Debian root for a script that must build or test in a release
# other than this machine's, or in a bare one: made with debootstrap
# (minbase), used through chroot in PID and mount namespaces of its own, and
# removed again. Sourced by packaging/release.sh and packaging/check-apt.sh;
# the sourcing script defines say and die and runs as root.
#
#   root_make RELEASE DIR [PACKAGE,...]   debootstrap RELEASE into DIR
#   root_run [--bind SRC DEST] DIR COMMAND [NAME=VALUE...]
#                                         run COMMAND with bash -c in the
#                                         root as root, with only HOME, PATH
#                                         and the pairs named in its
#                                         environment; --bind shows this
#                                         machine's folder SRC at DEST inside
#   root_end                              end a run still going (for a trap)
#   root_remove DIR                       remove the root, never across a
#                                         mount
#
# The root's packages come from the Debian mirror that this machine's own apt
# sources name (read when it runs, so that no mirror is written here);
# VANTRELLE_DEBIAN_MIRROR=URL chooses another. In the namespaces /dev, /proc,
# /sys, a fresh /dev/shm and a tmpfs /tmp are mounted: no mount is seen
# outside, and when a run ends the kernel ends every process it started.

# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

root_ns_pid=

# Runs a command in new PID and mount namespaces, in the background so that a
# signal reaches the caller's trap at once, and waits for it.
root_namespaces() { # command...
    # Inside a root that is itself a chroot (a test's root within CI's), /
    # is no mount point and cannot be made private; the namespaces it runs
    # in are private already.
    local propagation=private
    mountpoint -q / || propagation=unchanged
    unshare --pid --fork --kill-child --mount --propagation "$propagation" "$@" &
    root_ns_pid=$!
    local status=0
    wait "$root_ns_pid" || status=$?
    root_ns_pid=
    return "$status"
}

root_end() {
    [ -n "$root_ns_pid" ] && kill -0 "$root_ns_pid" 2>/dev/null || return 0
    local init
    init=$(cat "/proc/$root_ns_pid/task/$root_ns_pid/children" 2>/dev/null)
    # shellcheck disable=SC2086 # one pid, or none
    [ -z "$init" ] || kill -KILL $init
    kill -KILL "$root_ns_pid" 2>/dev/null
    wait "$root_ns_pid" 2>/dev/null
    root_ns_pid=
}

# The mirror: the main archive entry of this machine's own release, which
# serves every release; security updates from where this machine takes its own.
root_mirror() {
    local codename
    codename=$(os_release VERSION_CODENAME)
    [ -n "$codename" ] || die "/etc/os-release names no release: the mirror for a root cannot be chosen"
    root_mirror_uri=${VANTRELLE_DEBIAN_MIRROR:-$(host_uri "$codename")}
    [ -n "$root_mirror_uri" ] ||
        die "no Debian archive for $codename in this machine's apt sources: set VANTRELLE_DEBIAN_MIRROR"
    root_security_uri=$(host_uri "$codename-security")
}

root_make() { # release dir [packages]
    local release=$1 dir=$2 include=${3:-}
    command -v debootstrap >/dev/null || die "debootstrap is not installed"
    root_mirror
    mkdir -p "$(dirname "$dir")"
    local log=$dir.debootstrap.log
    # debootstrap mounts /proc and /sys in the root while it works: inside
    # namespaces of its own those mounts cannot outlive it.
    if ! root_namespaces debootstrap --variant=minbase ${include:+--include="$include"} \
        "$release" "$dir" "$root_mirror_uri" >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        [ ! -f "$dir/debootstrap/debootstrap.log" ] || tail -n 20 "$dir/debootstrap/debootstrap.log" >&2
        die "a Debian $release root could not be made with debootstrap from $root_mirror_uri (see above)"
    fi
    rm -f "$log"
    {
        echo "deb $root_mirror_uri $release main"
        echo "deb $root_mirror_uri $release-updates main"
        [ -z "$root_security_uri" ] || echo "deb $root_security_uri $release-security main"
    } >"$dir/etc/apt/sources.list"
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
}

root_run() { # [--bind src dest] dir command [NAME=VALUE...]
    local bind_src='' bind_dest=''
    if [ "$1" = --bind ]; then
        bind_src=$2 bind_dest=$3
        shift 3
    fi
    local dir=$1 command=$2
    shift 2
    # shellcheck disable=SC2016 # expanded by the inner shell
    root_namespaces bash -c '
        set -e
        root=$1 command=$2 bind_src=$3 bind_dest=$4
        shift 4
        if [ -n "$bind_src" ]; then
            mkdir -p "$root$bind_dest"
            mount --bind "$bind_src" "$root$bind_dest"
        fi
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
        mount --rbind /sys "$root/sys"
        mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/tmp"
        exec chroot "$root" /usr/bin/env -i HOME=/root \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" \
            bash -c "$command"
    ' bash "$dir" "$command" "$bind_src" "$bind_dest" "$@"
}

root_remove() { # dir
    local dir=$1
    [ -e "$dir" ] || return 0
    if findmnt -rn -o TARGET | awk -v d="$dir" 'index($0, d "/") == 1 || $0 == d' | grep -q .; then
        echo "still mounted under $dir, so it is left in place" >&2
        return 1
    fi
    rm -rf --one-file-system "$dir"
}
