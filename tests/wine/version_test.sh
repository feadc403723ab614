#!/usr/bin/env bash
# The version information of the two programs and of the installer, as
# Windows reads it:
#
#   version_test.sh RUN VERSION_INFO VERSION PROGRAM...
#
# each names the release, the product and the publisher, and its own file.
set -uo pipefail
run=$1 reader=$2 version=$3
shift 3
failures=0
for program in "$@"; do
    info=$("$run" "$reader" "$program" 2>&1 | tr -d '\r') || { echo "FAIL: $program: $info"; failures=1; continue; }
    for line in "FileVersion=$version" "ProductVersion=$version" "ProductName=Vantrelle" \
        "CompanyName=The Vantrelle developers" "OriginalFilename=$(basename "$program")" \
        "fixed=$version.0"; do
        grep -qxF "$line" <<<"$info" || { echo "FAIL: $program has no $line in:"; echo "$info"; failures=1; }
    done
done
[ "$failures" -eq 0 ] && echo "version $version in $*"
exit "$failures"
