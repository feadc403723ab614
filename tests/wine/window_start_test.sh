#!/usr/bin/env bash
# The window's command line given to the console program:
#
#   window_start_test.sh RUN VANTRELLE_COM
#
# vantrelle.com with only Qt's options (here -platform offscreen) starts
# vantrelle.exe, the GUI program beside it, and returns at once with status 0
# while vantrelle.exe runs on, as a console's start of a GUI program does;
# vantrelle.exe is ended here. (Under Wine the GUI program writes to the
# console program's stdout and stderr, which Windows does not give it: what
# either prints is not checked.)
set -uo pipefail
run=$1 com=$2
start=$SECONDS
"$run" "$com" -platform offscreen >/dev/null 2>&1
status=$?
took=$((SECONDS - start))
# Still running, it is ended: taskkill fails where no such process is.
"$run" taskkill /f /im vantrelle.exe >/dev/null 2>&1
running=$?
failures=0
[ "$status" -eq 0 ] || { echo "FAIL: vantrelle.com -platform offscreen ended with status $status"; failures=1; }
[ "$took" -le 10 ] || { echo "FAIL: vantrelle.com took $took s to return"; failures=1; }
[ "$running" -eq 0 ] || { echo "FAIL: no vantrelle.exe ran after vantrelle.com returned"; failures=1; }
[ "$failures" -eq 0 ] && echo "vantrelle.com started vantrelle.exe and returned 0 in $took s"
exit "$failures"
