#!/usr/bin/env bash
# What packaging/release.sh refuses before it builds anything: a work tree
# with changes (a release must be the commit it names), an artifact it does
# not know, an option it does not know; and that on a tagged commit, as a
# release's is, the web edition and the source it builds name the commit.
# Each case in a fresh clone of the source tree's commit.
#
#   packaging/release_test.sh SOURCE-DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0

# Where a refusal fails, the release goes on with the source tarball alone,
# which takes a moment, and is seen by its dist/.
cheap="--here --only source"
# name | change made in the clone | arguments | exit status | stderr holds
cases=(
    "a changed file|echo >>README.md|$cheap|1|the work tree has changes"
    "a new file|echo new >new-file|$cheap|1|the work tree has changes"
    "a staged file|echo new >new-file && git add new-file|$cheap|1|the work tree has changes"
    "an unknown artifact|true|--only deb,macos|1|no artifact 'macos'"
    "an unknown option|true|--sign|2|usage: "
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name change arguments expected_status expected_text <<<"$entry"
    clone=$work/clone
    rm -rf "$clone"
    git clone --quiet "$source_dir" "$clone"
    (cd "$clone" && eval "$change")
    status=0
    # shellcheck disable=SC2086 # the arguments are words
    (cd "$clone" && packaging/release.sh $arguments) >"$work/out" 2>"$work/err" || status=$?
    if [ "$status" = "$expected_status" ] && grep -qF -- "$expected_text" "$work/err" && [ ! -e "$clone/dist" ]; then
        passed=$((passed + 1))
    else
        echo "FAIL: $name: status $status (expected $expected_status), stderr:" >&2
        cat "$work/err" >&2
        [ ! -e "$clone/dist" ] || echo "  and it wrote $clone/dist" >&2
        failures=$((failures + 1))
    fi
done
# A release's commit is tagged: what it builds must still name the commit
# itself, which the release checks of each download before it finishes (the
# web edition's about text once gave the tag instead). Built here, so this
# runs where ./setup.sh test has installed what the web edition takes.
clone=$work/clone
rm -rf "$clone"
git clone --quiet "$source_dir" "$clone"
git -C "$clone" -c user.name=release_test -c user.email=release_test@vantrelle.invalid \
    tag -a v0.0.0-test -m "A tagged commit"
status=0
(cd "$clone" && packaging/release.sh --here --only web,source) >"$work/out" 2>"$work/err" || status=$?
if [ "$status" = 0 ] && compgen -G "$clone/dist/*/*-web.zip" >/dev/null &&
    compgen -G "$clone/dist/*/vantrelle-*.tar.gz" >/dev/null; then
    passed=$((passed + 1))
else
    echo "FAIL: a tagged commit: status $status (expected 0, and the web zip and the tarball), stderr:" >&2
    tail -n 40 "$work/err" >&2
    failures=$((failures + 1))
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
