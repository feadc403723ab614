#!/usr/bin/env python3
"""Splits a callgrind count of instructions by the object that ran them.

    callgrind_objects.py CALLGRIND_OUT

For a program that ends at once, such as `vantrelle dipole 14.2`, this shows
where its instructions went: the dynamic linker binding the symbols of every
library (the program is linked with immediate binding), the libraries' own
start-up and end (the constructors and destructors of their statics: Qt's
among them), the C and C++ run-time, and the program's own code.

The parts, by the object's file name:

  dynamic linking   ld-linux: loading the libraries and resolving their symbols
  Qt libraries      libQt6*: the toolkit's static constructors and destructors
  C and C++ run-time  libc, libm, libstdc++, libgcc_s
  other libraries   every other shared library (ICU, glib, zstd, ...)
  the program       the executable itself: the command line, the Calculate
                    command and the printing

Prints one line per part, "name<TAB>instructions", then "total<TAB>...".
Only the first event of the file (Ir) is counted.
"""

import collections
import re
import sys

PARTS = [
    ("dynamic linking", r"/ld-linux[^/]*$"),
    ("Qt libraries", r"/libQt6[^/]*$"),
    ("C and C++ run-time", r"/lib(c|m|stdc\+\+|gcc_s)[.-][^/]*$"),
    ("other libraries", r"\.so[.0-9]*$"),
]
PROGRAM = "the program"


def part_of(path):
    for name, pattern in PARTS:
        if re.search(pattern, path):
            return name
    return PROGRAM


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: callgrind_objects.py CALLGRIND_OUT")
    names = {}  # compressed id -> object path
    current = None
    costs = collections.Counter()
    skip_next = False
    with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
        for line in f:
            # An object's name comes with its first id, in an ob= or a cob= line.
            m = re.match(r"(c?ob)=(?:\((\d+)\))?\s*(.*)", line.rstrip("\n"))
            if m:
                kind, ident, path = m.groups()
                if ident and path:
                    names[ident] = path
                if kind == "ob":
                    current = names.get(ident, path) if ident else path
                continue
            if line.startswith("calls="):
                skip_next = True  # the next cost line is the call's inclusive cost
                continue
            if line[:1].isdigit() or line[:1] in "+-*":
                if skip_next:
                    skip_next = False
                    continue
                fields = line.split()
                if len(fields) >= 2 and current is not None:
                    costs[part_of(current)] += int(fields[1])
    total = 0
    for name in [p for p, _ in PARTS] + [PROGRAM]:
        print(f"{name}\t{costs[name]}")
        total += costs[name]
    print(f"total\t{total}")


if __name__ == "__main__":
    main()
