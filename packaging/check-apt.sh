#!/usr/bin/env bash
# The apt repository as a user meets it, in a fresh root of this machine's
# Debian release:
#
#   packaging/check-apt.sh
#
# builds, from fresh clones, this release's packages of the commit checked
# out (amd64 and arm64, as packaging/release.sh builds them) and of a later
# commit that raises the version, makes repositories of them with
# packaging/apt-repository.sh, signed with a key made for the test in a
# keyring of its own, and checks in a fresh minbase root (debootstrap,
# removed afterwards), with the repository added with `signed-by` as the
# README says:
#  - apt finds the arm64 package and everything it depends on through the
#    indexes alone, and downloads it with a valid hash (an arm64 program
#    cannot run here);
#  - `apt-get install vantrelle` installs it with its Recommends, and it runs;
#  - the later version signed with another key is refused, and so is the
#    later version whose package was changed after signing: Vantrelle stays
#    as it was;
#  - `apt-get upgrade` brings the later version from the true repository.
#
# Run it as root on Debian 12 or 13, on amd64, with what ./setup.sh test and
# ./setup.sh release install. The user's keyring is never read or written.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/common.sh
. tools/common.sh
top=$PWD

say() { echo "check-apt: $*"; }
die() {
    echo "check-apt: FAILED: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || die "run as root: debootstrap and chroot need it"
release=$(os_release VERSION_CODENAME)
release_number=$(os_release VERSION_ID)
case $release in
bookworm | trixie) ;;
*) die "this machine is ${release:-no Debian release}: run on Debian 12 or 13" ;;
esac
for tool in debootstrap apt-ftparchive gpg git; do
    command -v "$tool" >/dev/null || die "$tool is not installed (./setup.sh release installs it)"
done
# shellcheck source=tools/debian_root.sh
. tools/debian_root.sh

work=$(mktemp -d "${TMPDIR:-/var/tmp}/vantrelle-check-apt.XXXXXX")
cleanup() {
    local status=$?
    set +e
    trap '' INT TERM
    root_end
    gpgconf --homedir "$work/gnupg" --kill all 2>/dev/null
    root_remove "$work" || { echo "check-apt: $work is left in place" >&2; status=1; }
    exit "$status"
}
trap cleanup EXIT
trap 'echo "check-apt: interrupted" >&2; exit 130' INT
trap 'echo "check-apt: terminated" >&2; exit 143' TERM
start=$SECONDS

# The keys: the archive's, which the root trusts, and another.
export GNUPGHOME=$work/gnupg
mkdir -m 0700 "$GNUPGHOME"
make_key() { # name
    gpg --batch --quiet --passphrase '' --quick-gen-key "$1 <$2@vantrelle.invalid>" ed25519 sign never 2>/dev/null
    gpg --batch --with-colons --list-keys "$2@vantrelle.invalid" 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }'
}
archive_key=$(make_key "Vantrelle test archive" archive)
other_key=$(make_key "Someone else" other)
if [ -z "$archive_key" ] || [ -z "$other_key" ]; then
    die "gpg made no test keys"
fi

# The packages of a clean clone, built as a release builds them.
build_packages() { # clone out artifacts
    (cd "$1" && env -i HOME="$HOME" PATH="$PATH" LANG=C.UTF-8 \
        SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)" VANTRELLE_JOBS="$jobs" \
        packaging/release.sh --part "$2" --only "$3") || die "building the packages in $1"
}
git clone --quiet --no-local "$top" "$work/now"
git -C "$work/now" checkout --quiet --detach "$(git rev-parse HEAD)"
now_commit=$(git -C "$work/now" rev-parse HEAD)
build_packages "$work/now" "$work/now-out" deb,arm64

# The later commit raises the version where a release raises it: the
# project, the changelog, the manual page and the metainfo.
git -c init.defaultBranch=later clone --quiet --no-local "$work/now" "$work/later"
(
    cd "$work/later"
    version=$(sed -n 's/^project(vantrelle VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
    later=${version%.*}.$((${version##*.} + 1))
    sed -i "s/^project(vantrelle VERSION $version /project(vantrelle VERSION $later /" CMakeLists.txt
    sed -i "s/\"Vantrelle $version\"/\"Vantrelle $later\"/" packaging/vantrelle.1
    sed -i "s/<release version=\"$version\"/<release version=\"$later\"/" packaging/org.vantrelle.Vantrelle.metainfo.xml
    { printf 'vantrelle (%s) unstable; urgency=medium\n\n  * A later version.\n\n -- %s  %s\n\n' \
        "$later" "Vantrelle developers <dev@vantrelle.invalid>" "$(date -R -u)"; cat packaging/changelog; } \
        >changelog.new
    mv changelog.new packaging/changelog
    git -c user.name=check-apt -c user.email=check-apt@vantrelle.invalid commit --quiet -am "Version $later"
) || die "making the later commit"
later_commit=$(git -C "$work/later" rev-parse HEAD)
build_packages "$work/later" "$work/later-out" deb
now_version=$(dpkg-deb -f "$work"/now-out/vantrelle_*_amd64.deb Version)
later_version=$(dpkg-deb -f "$work"/later-out/vantrelle_*_amd64.deb Version)
dpkg --compare-versions "$later_version" gt "$now_version" ||
    die "the later package's version $later_version is not above $now_version"
[[ $now_version == *"~deb$release_number" ]] || die "the package's version $now_version does not name Debian $release_number"
say "packages $now_version (amd64, arm64) and $later_version built in $(elapsed "$start")"

# The repositories.
repository() { # name key debs...
    local dir=$work/srv/$1 key=$2
    shift 2
    mkdir -p "$dir/pool/$release"
    cp "$@" "$dir/pool/$release/"
    packaging/apt-repository.sh "$dir" "$key" || die "making the repository $1"
}
repository now "$archive_key" "$work"/now-out/*.deb
repository later "$archive_key" "$work"/now-out/*.deb "$work"/later-out/*.deb
repository wrong-key "$other_key" "$work"/now-out/*.deb "$work"/later-out/*.deb
repository tampered "$archive_key" "$work"/now-out/*.deb "$work"/later-out/*.deb
# After signing, one byte in the middle of the later package changes: its
# size stays, its hash does not.
tampered=$(ls "$work"/srv/tampered/pool/"$release"/vantrelle_"${later_version}"_amd64.deb)
middle=$(($(stat -c %s "$tampered") / 2))
byte=$(od -An -tu1 -j "$middle" -N1 "$tampered" | tr -d ' ')
printf '%b' "\\$(printf '%03o' $(((byte + 1) % 256)))" | dd of="$tampered" bs=1 seek="$middle" conv=notrunc status=none
! cmp -s "$tampered" "$work"/later-out/vantrelle_"${later_version}"_amd64.deb || die "the tampered package is unchanged"

s=$SECONDS
root=$work/root
root_make "$release" "$root"
say "fresh Debian $release root made in $(elapsed "$s")"
cp -r "$work/srv" "$root/srv/vantrelle"
mkdir -p "$root/etc/apt/keyrings"
cp "$work/srv/now/vantrelle-archive-keyring.gpg" "$root/etc/apt/keyrings/"

# The checks in the root, each saying what it saw.
cat >"$root/root/check.sh" <<'EOF'
set -euo pipefail
release=$1 now=$2 later=$3 now_commit=$4 later_commit=$5
export DEBIAN_FRONTEND=noninteractive
say() { echo "check-apt (root): $*"; }
die() { echo "check-apt (root): FAILED: $*" >&2; exit 1; }
apt=(apt-get -q -o Dpkg::Use-Pty=0)
# The line the README gives, for one of the test's repositories.
use() { # repository
    echo "deb [signed-by=/etc/apt/keyrings/vantrelle-archive-keyring.gpg] file:/srv/vantrelle/$1 $release main" \
        >/etc/apt/sources.list.d/vantrelle.list
}
installed() { dpkg-query -W -f='${Version}' vantrelle 2>/dev/null || true; }
# Its CSV records end in CR LF.
answer_is_right() {
    [ "$(vantrelle --csv dipole 3.5 | tr -d '\r')" = $'design,frequency,spacing,length,feet,inches\ndipole,3.5,,leg,67,3' ] ||
        die "the installed vantrelle answers: $(vantrelle --csv dipole 3.5 2>&1)"
}

use now
"${apt[@]}" update >update.log 2>&1 || { cat update.log >&2; die "apt-get update with the repository"; }
! grep -q '^[WE]:' update.log || { cat update.log >&2; die "apt-get update warned"; }
say "the signed repository is read"

# arm64, through the indexes alone.
dpkg --add-architecture arm64
"${apt[@]}" update >update.log 2>&1 || { cat update.log >&2; die "apt-get update for arm64"; }
[ "$(apt-cache show --no-all-versions vantrelle:arm64 | sed -n 's/^Version: //p')" = "$now" ] ||
    die "apt offers no vantrelle:arm64 $now"
"${apt[@]}" install -s vantrelle:arm64 >arm64.log 2>&1 || { cat arm64.log >&2; die "apt cannot resolve vantrelle:arm64"; }
grep -q "^Inst vantrelle:arm64 ($now " arm64.log || { cat arm64.log >&2; die "apt would not install vantrelle:arm64 $now"; }
grep -q '^Inst libqt6widgets6:arm64 ' arm64.log || { cat arm64.log >&2; die "vantrelle:arm64 brings no libqt6widgets6:arm64"; }
(cd /tmp && "${apt[@]}" download vantrelle:arm64 >download.log 2>&1) || { cat download.log >&2; die "apt-get download vantrelle:arm64"; }
cmp "/tmp/vantrelle_${now//:/%3a}_arm64.deb" "/srv/vantrelle/now/pool/$release/vantrelle_${now}_arm64.deb" ||
    die "the downloaded arm64 package is not the repository's"
say "vantrelle:arm64 $now: $(grep -c '^Inst ' arm64.log) packages to install, resolved from the indexes; downloaded with its hash checked"
dpkg --remove-architecture arm64
"${apt[@]}" update >update.log 2>&1 || { cat update.log >&2; die "apt-get update"; }

"${apt[@]}" install -y vantrelle >install.log 2>&1 || { cat install.log >&2; die "apt-get install vantrelle"; }
[ "$(installed)" = "$now" ] || die "installed vantrelle $(installed), not $now"
dpkg-query -W -f='${Status}' fonts-comic-neue | grep -q 'install ok installed' ||
    die "the Recommends fonts-comic-neue was not installed"
zcat /usr/share/doc/vantrelle/changelog.Debian.gz | grep -q "from commit $now_commit" ||
    die "the installed changelog does not name commit $now_commit"
answer_is_right
say "apt-get install vantrelle: $now with its Recommends, from commit $now_commit; it answers"

use wrong-key
if "${apt[@]}" update >update.log 2>&1; then
    cat update.log >&2
    die "apt-get update accepted the repository signed with another key"
fi
grep -q 'NO_PUBKEY\|not signed' update.log || { cat update.log >&2; die "apt-get update failed for another reason"; }
"${apt[@]}" upgrade -y >upgrade.log 2>&1 || { cat upgrade.log >&2; die "apt-get upgrade"; }
[ "$(installed)" = "$now" ] || die "vantrelle became $(installed) from the repository signed with another key"
say "signed with another key: refused ($(grep -o 'NO_PUBKEY [0-9A-F]*\|is not signed' update.log | head -n1)); vantrelle stays $now"

use tampered
"${apt[@]}" update >update.log 2>&1 || { cat update.log >&2; die "apt-get update with the tampered repository"; }
if "${apt[@]}" upgrade -y >upgrade.log 2>&1; then
    cat upgrade.log >&2
    die "apt-get upgrade installed the package changed after signing"
fi
grep -q 'Hash Sum mismatch\|Hashes of expected file' upgrade.log || { cat upgrade.log >&2; die "apt-get upgrade failed for another reason"; }
[ "$(installed)" = "$now" ] || die "vantrelle became $(installed) from the tampered repository"
say "a package changed after signing: refused (Hash Sum mismatch); vantrelle stays $now"

use later
"${apt[@]}" update >update.log 2>&1 || { cat update.log >&2; die "apt-get update with the later repository"; }
"${apt[@]}" upgrade -y >upgrade.log 2>&1 || { cat upgrade.log >&2; die "apt-get upgrade"; }
[ "$(installed)" = "$later" ] || die "apt-get upgrade left vantrelle $(installed), not $later"
zcat /usr/share/doc/vantrelle/changelog.Debian.gz | grep -q "from commit $later_commit" ||
    die "the upgraded changelog does not name commit $later_commit"
answer_is_right
say "apt-get upgrade: $now to $later, from commit $later_commit; it answers"
EOF
s=$SECONDS
root_run "$root" "cd /root && bash check.sh $release $now_version $later_version $now_commit $later_commit" ||
    die "in the fresh Debian $release root (see above)"
say "checked in the root in $(elapsed "$s")"
say "OK in $(elapsed "$start")"
