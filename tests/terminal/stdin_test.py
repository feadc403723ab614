#!/usr/bin/env python3
"""A million frequencies on stdin: every one answered, in flat memory.

    stdin_test.py [--launcher=ELEMENT...] GNU_TIME VANTRELLE [--no-memory-check]

Runs `vantrelle --csv dipole -` on 1,000 and on 1,000,000 lines and
compares the peak resident memory of the two runs, as GNU time reports it:
a program that kept its input or its output would grow by tens of
megabytes. (A process started from this script would count this script's
memory too, which was its own until the exec.) Under the
sanitizers (whose allocator holds freed memory back) only the answers are
checked. Also the shell's own example: `seq 1.8 0.1 450` as a pipe gives
the header and 4,483 rows. The program is started behind the launcher's
elements, if there are any (an emulator of its machine).
"""

import os
import shlex
import subprocess
import sys
import tempfile
import time

launcher = [a.removeprefix("--launcher=") for a in sys.argv[1:] if a.startswith("--launcher=")]
arguments = [a for a in sys.argv[1:] if not a.startswith("--launcher=")]
gnu_time, vantrelle = arguments[0], arguments[1]
memory_check = "--no-memory-check" not in arguments[2:]
if not os.access(gnu_time, os.X_OK):
    sys.exit(f"GNU time not found ({gnu_time}): install the package time")
# Good frequencies, and one rejected of each kind, in CR LF and LF lines.
cycle = ["3.5", "7.1\r", "14.2", "", "abc", "500", "21.2", "146"]


def run(lines):
    """Runs the program on that many lines; its output, stderr, status,
    peak memory (KiB) and time (s)."""
    with tempfile.TemporaryFile() as given, tempfile.TemporaryFile() as out, \
            tempfile.TemporaryFile() as err, tempfile.NamedTemporaryFile("r") as peak:
        whole, rest = divmod(lines, len(cycle))
        given.write(("\n".join(cycle) + "\n").encode() * whole)
        given.write("".join(line + "\n" for line in cycle[:rest]).encode())
        given.seek(0)
        start = time.monotonic()
        status = subprocess.run([gnu_time, "-f", "%M", "-o", peak.name, "--quiet",
                                 *launcher, vantrelle, "--csv", "dipole", "-"],
                                stdin=given, stdout=out, stderr=err, check=False).returncode
        seconds = time.monotonic() - start
        out.seek(0)
        err.seek(0)
        return out.read(), err.read(), status, int(peak.read()), seconds


failures = []
peaks = {}
for lines in (1000, 1000000):
    out, err, status, peak, seconds = run(lines)
    peaks[lines] = peak
    print(f"{lines} lines: {seconds:.2f} s, peak resident memory {peak} KiB")
    whole = lines // len(cycle)  # both counts are whole cycles
    records = out.split(b"\r\n")
    if records[0] != b"design,frequency,spacing,length,feet,inches" or records[-1] != b"":
        failures.append(f"{lines} lines: header or last record wrong")
    if len(records) - 2 != 5 * whole:
        failures.append(f"{lines} lines: {len(records) - 2} records, not {5 * whole}")
    if records[1:6] != [b"dipole,3.5,,leg,67,3", b"dipole,7.1,,leg,33,2",
                        b"dipole,14.2,,leg,16,7", b"dipole,21.2,,leg,11,1",
                        b"dipole,146,,leg,1,7"]:
        failures.append(f"{lines} lines: first records {records[1:6]}")
    errors = err.count(b"\n")
    if errors != 2 * whole or status != 1:
        failures.append(f"{lines} lines: {errors} lines on stderr, status {status}")

growth = peaks[1000000] - peaks[1000]
print(f"growth from 1,000 to 1,000,000 lines: {growth} KiB")
if memory_check and growth > 1024:
    failures.append(f"peak memory grew by {growth} KiB from 1,000 to 1,000,000 lines")

seq = subprocess.run(f"seq 1.8 0.1 450 | {shlex.join([*launcher, vantrelle])} --csv --metric dipole -",
                     shell=True,
                     capture_output=True, check=False)
records = seq.stdout.split(b"\r\n")
if records[0] != b"design,frequency,spacing,length,centimetres" or len(records) != 4485 \
        or seq.returncode != 0 or seq.stderr:
    failures.append(f"seq 1.8 0.1 450: {len(records) - 2} rows, status {seq.returncode}")

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
