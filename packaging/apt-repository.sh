#!/usr/bin/env bash
# Makes an apt repository of the Debian packages in DIR/pool/SUITE/, one
# suite for each such folder (bookworm, trixie), component main,
# architectures amd64 and arm64:
#
#   packaging/apt-repository.sh DIR [KEY]
#
# writes DIR/dists/SUITE/Release and main/binary-ARCH/Packages (also .gz and
# .xz). With KEY, a GnuPG key id of the keyring in GNUPGHOME (or the user's),
# it signs each Release as InRelease and Release.gpg and puts the public key
# beside the repository as DIR/vantrelle-archive-keyring.gpg, the keyring
# that a `signed-by` option names. The Release's date is SOURCE_DATE_EPOCH's
# where that is set (apt-ftparchive itself would write the time it runs),
# so that the same packages give the same files.
# Needs apt-utils (apt-ftparchive), xz-utils and, to sign, gnupg.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 DIR [KEY]" >&2
    exit 2
fi
dir=$1
key=${2:-}
architectures=(amd64 arm64)
die() {
    echo "apt-repository: FAILED: $*" >&2
    exit 1
}

cd "$dir"
[ -d pool ] || die "$dir has no pool/"
suites=()
for suite in pool/*/; do
    suite=${suite#pool/}
    suites+=("${suite%/}")
done
[ ${#suites[@]} -gt 0 ] || die "$dir/pool has no suite folder"
rm -rf dists
# The Release's date: the packages' own, where SOURCE_DATE_EPOCH gives it,
# else apt-ftparchive's, now.
date=
[ -z "${SOURCE_DATE_EPOCH:-}" ] ||
    date=$(LC_ALL=C date -u -d "@$SOURCE_DATE_EPOCH" '+%a, %d %b %Y %H:%M:%S UTC')
# The Release is written outside the folder whose files it lists.
release=$(mktemp)
trap 'rm -f "$release"' EXIT
for suite in "${suites[@]}"; do
    for arch in "${architectures[@]}"; do
        index=dists/$suite/main/binary-$arch
        mkdir -p "$index"
        # Paths relative to the repository's top, as apt asks for them.
        apt-ftparchive --arch "$arch" packages "pool/$suite" >"$index/Packages" ||
            die "apt-ftparchive packages pool/$suite ($arch)"
        gzip -9nk "$index/Packages"
        xz -9k "$index/Packages"
    done
    apt-ftparchive ${date:+-o APT::FTPArchive::Release::Date="$date"} \
        -o APT::FTPArchive::Release::Origin=Vantrelle \
        -o APT::FTPArchive::Release::Label=Vantrelle \
        -o APT::FTPArchive::Release::Suite="$suite" \
        -o APT::FTPArchive::Release::Codename="$suite" \
        -o APT::FTPArchive::Release::Architectures="${architectures[*]}" \
        -o APT::FTPArchive::Release::Components=main \
        -o APT::FTPArchive::Release::Description="Vantrelle for Debian $suite" \
        release "dists/$suite" >"$release" || die "apt-ftparchive release dists/$suite"
    cat "$release" >"dists/$suite/Release"
    if [ -n "$key" ]; then
        gpg=(gpg --batch --yes --quiet --local-user "$key" --digest-algo SHA512)
        "${gpg[@]}" --clearsign -o "dists/$suite/InRelease" "dists/$suite/Release" ||
            die "signing dists/$suite/InRelease with $key"
        "${gpg[@]}" --armor --detach-sign -o "dists/$suite/Release.gpg" "dists/$suite/Release" ||
            die "signing dists/$suite/Release.gpg with $key"
    fi
done
rm -f vantrelle-archive-keyring.gpg
if [ -n "$key" ]; then
    gpg --batch --export "$key" >vantrelle-archive-keyring.gpg
    [ -s vantrelle-archive-keyring.gpg ] || die "gpg exported no public key for $key"
fi
