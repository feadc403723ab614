#!/usr/bin/env bash
# Runs a test in an environment made for it, never the one of whoever runs
# ctest: every test is registered through this script (see
# tests/CMakeLists.txt).
#
#   test_environment.sh [NAME=value...] COMMAND [ARGUMENT...]
#
# The command gets only:
#   - HOME and PATH, as the caller has them;
#   - LANG=C.UTF-8: a UTF-8 locale that every glibc has (Qt 6.8 warns under
#     the "C" locale, and a test that makes warnings fatal would abort on it);
#   - XDG_RUNTIME_DIR, a new directory of mode 0700 for this run alone,
#     removed when the command ends;
#   - the sanitizers' options ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS,
#     and VANTRELLE_SOAK_SEED and VANTRELLE_SOAK_EVENTS, which repeat or
#     lengthen a soak run, where the caller has them;
#   - the NAME=value assignments given here, which the test itself needs.
# Nothing else: no QT_* variable, no DISPLAY or WAYLAND_DISPLAY, no LANG or
# LC_* of the caller's. A test that wants a display starts its own. To run a
# test by hand as ctest runs it, take its command line from ctest -V -R NAME.
set -euo pipefail

environment=(LANG=C.UTF-8)
for name in HOME PATH ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS \
    VANTRELLE_SOAK_SEED VANTRELLE_SOAK_EVENTS; do
    [ -z "${!name+set}" ] || environment+=("$name=${!name}")
done
runtime=$(mktemp -d -t vantrelle-test-runtime.XXXXXX)
trap 'rm -rf "$runtime"' EXIT
environment+=("XDG_RUNTIME_DIR=$runtime")
while [ $# -gt 0 ] && [[ $1 =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
    environment+=("$1")
    shift
done
[ $# -gt 0 ] || { echo "usage: $0 [NAME=value...] COMMAND [ARGUMENT...]" >&2; exit 2; }

# In the foreground, not exec'd, so that the directory is removed after it.
status=0
env -i "${environment[@]}" "$@" || status=$?
exit "$status"
