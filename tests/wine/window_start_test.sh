#!/usr/bin/env bash
# The window's command line given to the console program, started as a
# double click or `start vantrelle.com` starts it, in a console of its own:
#
#   window_start_test.sh RUN START_PROBE VANTRELLE_COM
#
# vantrelle.com with only Qt's options starts vantrelle.exe, the GUI program
# beside it, with its own command line unchanged (a blank, quotes and a
# letter beyond ASCII in it), and returns with status 0 while vantrelle.exe
# runs on, detached from the console: with the console program gone, no
# console window stays open beside the window. start_probe.exe, in the same
# Wine prefix, tells what it saw, and ends vantrelle.exe. Without vantrelle.exe
# beside it, vantrelle.com says why in one line on stderr, with status 1.
set -uo pipefail
run=$1 probe=$2 com=$3
com_path="Z:${com//\//\\}"
arguments='-platform offscreen -qwindowtitle "Antenne für 20 m"'
out=$("$run" "$probe" "$com_path" "$arguments" 2>&1)
probe_status=$?
out=${out//$'\r'/}
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
[ "$probe_status" -eq 0 ] || fail "start_probe ended with status $probe_status"
grep -qx 'status 0' <<<"$out" || fail "vantrelle.com did not end with status 0"
grep -q '^window [0-9]' <<<"$out" || fail "no vantrelle.exe ran after vantrelle.com returned"
expected="command line \"$com_path\" $arguments"
grep -qxF "$expected" <<<"$out" || fail "vantrelle.exe was not given vantrelle.com's command line: expected $expected"
grep -qx 'console no' <<<"$out" || fail "vantrelle.exe is attached to a console, which stays open while it runs"
grep -qx 'output closed' <<<"$out" || fail "vantrelle.exe holds vantrelle.com's output open: a script reading it waits for the window"
echo "$out"

# Without vantrelle.exe beside it: status 1 and one line on stderr that says
# why in the system's words, nothing else (a NUL shown as @).
alone=$(mktemp -d)
cp "$com" "$alone/"
"$run" "$alone/vantrelle.com" -platform offscreen >"$alone/out" 2>"$alone/err"
alone_status=$?
err=$(tr '\0' @ <"$alone/err"; printf x)
err=${err%x}
[ "$alone_status" -eq 1 ] || fail "vantrelle.com without vantrelle.exe ended with status $alone_status, not 1"
[ ! -s "$alone/out" ] || fail "vantrelle.com without vantrelle.exe wrote to stdout: $(cat "$alone/out")"
line=$'^vantrelle: cannot start the window: [^@\r\n]*[^@\r\n ]\r\n$'
[[ "$err" =~ $line ]] || fail "vantrelle.com without vantrelle.exe wrote to stderr: $(od -c "$alone/err" | head -n 8)"
echo "without vantrelle.exe: $err"
rm -rf "$alone"
[ "$failures" -eq 0 ] && echo "vantrelle.com started vantrelle.exe with its command line, detached, and returned 0"
exit "$failures"
