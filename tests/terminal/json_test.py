#!/usr/bin/env python3
"""The terminal's JSON Lines, read with Python's own json module.

    json_test.py [--launcher=ELEMENT...] VANTRELLE SAMPLE_ROWS

Every sample frequency of every design (and both spacings of the beam, in
each of their spellings) must give one object per frequency, exactly the
sample's lengths, with the keys in the documented order; the centimetres
are computed here as the whole part of feet times 30.48. Rejected
frequencies give their error objects, with stderr and the exit status as in
text mode. Texts of any bytes on stdin must still give valid JSON. Both
programs are started behind the launcher's elements, if there are any (an
emulator of their machine).
"""

import json
import math
import subprocess
import sys
from collections import defaultdict

launcher = [a.removeprefix("--launcher=") for a in sys.argv[1:] if a.startswith("--launcher=")]
vantrelle, sample_rows = [a for a in sys.argv[1:] if not a.startswith("--launcher=")]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(arguments, given=b""):
    done = subprocess.run([*launcher, vantrelle, *arguments], input=given, capture_output=True,
                          check=False)
    return done.stdout, done.stderr, done.returncode


def objects(out, what):
    """Each line of the output as a JSON object; every line ends in LF."""
    check(out.endswith(b"\n") or out == b"", f"{what}: the last line has no end")
    parsed = []
    for line in out.split(b"\n")[:-1]:
        try:
            # Strict: no raw control character inside a string.
            parsed.append(json.loads(line.decode("utf-8"), strict=True))
        except (UnicodeDecodeError, json.JSONDecodeError) as error:
            failures.append(f"{what}: {line!r} is no JSON: {error}")
    return parsed


# The expected object of each sample frequency, by design and spacing.
expected = defaultdict(dict)
rows = subprocess.run([*launcher, sample_rows], capture_output=True, check=True, text=True).stdout
for row in rows.splitlines():
    design, spacing, text, name, feet, inches, length = row.split("\t")
    entry = expected[(design, spacing)].setdefault(text, {
        "design": design, "frequency": text, "spacing": spacing or None, "lengths": []})
    entry["lengths"].append({"name": name, "feet": int(feet), "inches": int(inches),
                             "centimetres": math.floor(float(length) * 30.48)})

spellings = {"": [[]], "C": [["C"], ["c"], ["close"], ["Close"]],
             "W": [["W"], ["w"], ["wide"], ["WIDE"]]}
for (design, spacing), by_text in expected.items():
    for letter in spellings[spacing]:
        arguments = ["--json", design, *letter, *by_text]
        out, err, status = run(arguments)
        what = " ".join(arguments)
        got = objects(out, what)
        check(err == b"" and status == 0, f"{what}: stderr {err!r}, status {status}")
        check(got == list(by_text.values()), f"{what}: {got} != {list(by_text.values())}")
        for obj in got:
            check(list(obj) == ["design", "frequency", "spacing", "lengths"],
                  f"{what}: keys {list(obj)}")
            for length in obj["lengths"]:
                check(list(length) == ["name", "feet", "inches", "centimetres"],
                      f"{what}: keys {list(length)}")
        # The same frequencies from stdin, in CR LF lines.
        lines = "".join(text + "\r\n" for text in by_text).encode()
        check(run(["--json", design, *letter, "-"], lines)[0] == out, f"{what}: from stdin")

# Rejected frequencies: an error object each; stderr and status as in text.
rejected = [
    (["dipole", "500", "abc", "3,5", "-inf", "3.5"],
     ["out-of-range", "not-a-number", "not-a-number", "not-a-number", None]),
    (["beam", "x", "14.2", "abc", "21.2"], ["bad-spacing", "not-a-number", "bad-spacing"]),
    (["vertical", "1.79", "\x1b[2J"], ["out-of-range", "not-a-number"]),
]
for arguments, kinds in rejected:
    out, err, status = run(["--json", *arguments])
    _, text_err, text_status = run(arguments)
    what = " ".join(arguments)
    got = objects(out, what)
    check(err == text_err and status == text_status == 1, f"{what}: stderr {err!r}, {status}")
    check([o.get("error", {}).get("kind") for o in got] == kinds, f"{what}: {got}")
    messages = [o["error"]["message"] for o in got if "error" in o]
    # Every message is a line of stderr ("vantrelle: " and the message),
    # where the beam's letter is said once.
    stderr_lines = err.decode().splitlines()
    for message in messages:
        check("vantrelle: " + message in stderr_lines, f"{what}: {message!r} not on stderr")
    for obj in got:
        check(list(obj)[:3] == ["design", "frequency", "spacing"] and
              list(obj)[3] in ("lengths", "error"), f"{what}: keys {list(obj)}")
        if "error" in obj:
            check(list(obj["error"]) == ["kind", "message"], f"{what}: {obj}")

# Any bytes on stdin: valid JSON, each line one object, the text as given
# where it is valid UTF-8.
texts = [bytes([b]) for b in range(256) if b not in b"\n\r \t"]
texts += [b'"', b"\\", b'a"b\\c', b"\xc2\x9b", b"\xe2\x82", b"\xed\xa0\x80", b"\xf4\x90\x80\x80",
          b"\xc0\xaf", "Länge ✓".encode(), b"\x00 3.5", "\u2028".encode()]
out, err, status = run(["--json", "dipole", "-"], b"\n".join(texts) + b"\n")
got = objects(out, "bytes on stdin")
check(len(got) == len(texts), f"bytes on stdin: {len(got)} objects for {len(texts)} lines")
for text, obj in zip(texts, got):
    try:
        check(obj["frequency"] == text.decode("utf-8"), f"{text!r} gave {obj['frequency']!r}")
    except UnicodeDecodeError:
        check("\ufffd" in obj["frequency"], f"{text!r} gave {obj['frequency']!r}")
check(status == 1, f"bytes on stdin: status {status}")

# The example of the manual page.
out, _, _ = run(["--json", "beam", "wide", "14.2"])
check(len(objects(out, "beam wide 14.2")) == 1 and out.count(b"\n") == 1, "beam wide 14.2")

for failure in failures[:40]:
    print(failure, file=sys.stderr)
if failures:
    sys.exit(f"{len(failures)} failures")
print(f"JSON as expected for {sum(len(v) for v in expected.values())} sample rows")
