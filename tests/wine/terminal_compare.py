#!/usr/bin/env python3
"""The Windows command line against the Linux one, byte for byte.

    terminal_compare.py LINUX_VANTRELLE RUN VANTRELLE_COM SAMPLE_ROWS_EXE

Runs each command line with its standard input (a pipe) through the Linux
program and, under Wine (RUN, the build's Wine wrapper), through
vantrelle.com, and compares standard output, standard error and the exit
status exactly: over the designs' sample frequencies in every output form,
as arguments and as standard input with LF and CR LF line ends, random
frequencies in and out of range (the seed is printed; VANTRELLE_SEED
repeats a run), and the command-line errors.
"""

import os
import random
import subprocess
import sys
from collections import defaultdict

linux, run, com, sample_rows = sys.argv[1:5]


def windows(arguments, given=b""):
    return subprocess.run([run, com, *arguments], input=given, capture_output=True, check=False)


def native(arguments, given=b""):
    return subprocess.run([linux, *arguments], input=given, capture_output=True, check=False,
                          env={"LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"})


# The sample frequencies of each design, as the tests' table writes them.
listing = subprocess.run([run, sample_rows], capture_output=True, check=True).stdout
frequencies = defaultdict(list)
for line in listing.decode().replace("\r\n", "\n").splitlines():
    design, spacing, text = line.split("\t")[:3]
    key = (design, spacing)
    if text not in frequencies[key]:
        frequencies[key].append(text)
if not frequencies:
    sys.exit("terminal_compare: sample_rows printed no rows")

seed = int(os.environ.get("VANTRELLE_SEED", random.SystemRandom().randrange(1 << 32)))
print(f"seed {seed} (VANTRELLE_SEED={seed} repeats this run)")
chance = random.Random(seed)


def random_frequency():
    """A frequency text around the range, with 0 to 4 decimals."""
    value = chance.uniform(0.5, 470)
    return f"{value:.{chance.randrange(5)}f}"


cases = []
forms = [[], ["--csv"], ["--json"], ["--metric"], ["--csv", "--metric"], ["--csv", "--no-header"],
         ["--json", "--metric"]]
for (design, spacing), texts in frequencies.items():
    words = [design] + ([spacing] if spacing else [])
    for form in forms:
        cases.append((form + words + texts, b""))
    lines = "\n".join(texts).encode()
    cases.append((words + ["-"], lines + b"\n"))
    cases.append((["--csv"] + words + ["-"], lines.replace(b"\n", b"\r\n") + b"\r\n"))
    cases.append((["--json"] + words + ["-"], b"\r\n".join(t.encode() for t in texts)))
    cases.append((words + ["-"], b"\n\n" + lines.replace(b"\n", b"\r\n\r\n") + b"\r\n\n"))

for design in (["vertical"], ["dipole"], ["beam", "C"], ["beam", "wide"]):
    drawn = [random_frequency() for _ in range(300)]
    cases.append((design + ["-"], "\n".join(drawn).encode() + b"\n"))
    cases.append((["--csv"] + design + ["-"], "\r\n".join(drawn).encode() + b"\r\n"))
    cases.append((["--json", "--metric"] + design + drawn[:40], b""))

cases += [(arguments.split(), given) for arguments, given in [
    ("--help", b""), ("-h", b""), ("--version", b""), ("dipole", b""), ("beam", b""),
    ("beam X 14.2", b""), ("bem 14.2", b""), ("dipoel 14.2", b""), ("--bogus dipole 14.2", b""),
    ("dipole 0", b""), ("dipole 1.79 450.01 1.8 450", b""), ("dipole -5 -0.5 -0", b""),
    ("dipole -- -5", b""), ("dipole 14,2 1e1 abc", b""), ("DIPOLE 14.2", b""),
    ("vertical 14.2 -", b"7.1\r\nabc\r\n"), ("dipole -", b""), ("dipole -", b"\r\n"),
    ("dipole -", b"14.2\x1a\r\n7.1\r\n"), ("--csv beam close -", b"14.2\r\n451\r\n"),
    ("--json dipole -", b"14.2\xff\r\n\xe2\x82\xac\r\n\xc3\r\n"),
    ("dipol\u00e9 14.2", b""), ("dipole 14.2\u20ac \u00bd \U0001F4E1", b""),
    ("--json vertical \u00e97.1", b""),
]]

failures = 0
for arguments, given in cases:
    want = native(arguments, given)
    got = windows(arguments, given)
    for what, a, b in (("stdout", want.stdout, got.stdout), ("stderr", want.stderr, got.stderr),
                       ("exit status", want.returncode, got.returncode)):
        if a != b:
            failures += 1
            print(f"vantrelle {' '.join(arguments)} (stdin {given[:40]!r}): {what} differs\n"
                  f"  Linux:   {a if isinstance(a, int) else a[:300]!r}\n"
                  f"  Windows: {b if isinstance(b, int) else b[:300]!r}")
print(f"{len(cases)} command lines, {failures} differences")
sys.exit(1 if failures else 0)
