#!/usr/bin/env python3
"""Feeds tobira-cli malformed URLs, Pearl game IDs and damaged files, as a
hostile user would, and reports what came back: exit statuses, crashes,
the longest line of a message, control bytes in messages, the slowest run.

    bench/attack_messages.py [TOBIRA-CLI] [COUNT]

COUNT (default 2000) damaged files of each kind (.tbr, text grid, pzprv3)
and 200 malformed URLs and game IDs; the inputs come from a fixed seed.
"""
import os
import random
import subprocess
import sys
import tempfile
import time

cli = sys.argv[1] if len(sys.argv) > 1 else "build/cli/tobira-cli"
count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
rng = random.Random(20270104)

URL = "https://puzz.link/p?mashu/6/6/120ai91fa010"
PEARL = "6x6:bWbBcWaWBbWdWWBaWaWeWc"
GRID = "..o..x\n...o.o\nx..o..\n..oox.\no.o...\n..o...\n"
PZPRV3 = ("pzprv3\nmashu\n6\n6\n"
          ". . 1 . . 2 \n. . . 1 . 1 \n2 . . 1 . . \n. . 1 1 2 . \n1 . 1 . . . \n. . 1 . . . \n"
          + "0 0 0 0 0 \n" * 6 + "0 0 0 0 0 0 \n" * 5)
NASTY = [b"\x1b[31m", b"\r", b"\x07", b"\x00", b"\x9b", b"\xef\xbc\x96", b"-", b"+", b"=&",
         b"/", b"?", b"#", b"%2", b"\xe2\x80\xae", b"\xff"]


def mutate(data: bytes) -> bytes:
    b = bytearray(data)
    for _ in range(rng.randint(1, 4)):
        op = rng.randrange(4)
        at = rng.randrange(len(b) + 1)
        if op == 0 and b:
            b[min(at, len(b) - 1)] = rng.randrange(256)
        elif op == 1:
            b[at:at] = rng.choice(NASTY) * rng.choice([1, 1, 3, 1000, 100000])
        elif op == 2 and b:
            del b[at:at + rng.randint(1, 8)]
        else:
            b[at:at] = bytes(rng.randrange(256) for _ in range(rng.randint(1, 6)))
    return bytes(b)


def run(args, stdin=None):
    start = time.monotonic()
    p = subprocess.run([cli] + args, input=stdin, capture_output=True)
    return p.returncode, p.stderr, time.monotonic() - start


def main():
    tmp = tempfile.mkdtemp(prefix="tobira-attack-")
    cases = []
    for base in (URL, PEARL):
        for _ in range(200):
            cases.append(("stdin", mutate(base.encode())))
    for name, base in (("p.txt", GRID.encode()), ("p.pzprv3", PZPRV3.encode())):
        for _ in range(count):
            cases.append((name, mutate(base)))
    good = subprocess.run([cli, "convert", "-", os.path.join(tmp, "good.tbr")],
                          input=GRID.encode(), capture_output=True)
    tbr = open(os.path.join(tmp, "good.tbr"), "rb").read() if good.returncode == 0 else b""
    for _ in range(count if tbr else 0):
        cases.append(("p.tbr", mutate(tbr)))
    # The quadratic case of old: 1 MiB of page parameters.
    cases.append(("stdin", ("?" + "=&" * 524286).encode()[:1048575]))

    statuses = {}
    crashes = 0
    controls = 0
    longest = 0
    slowest = (0.0, "")
    for where, data in cases:
        if where == "stdin":
            status, err, seconds = run(["export", "-", "--to", "url"], data)
        else:
            path = os.path.join(tmp, where)
            with open(path, "wb") as f:
                f.write(data)
            status, err, seconds = run(["solve", path])
        statuses[status] = statuses.get(status, 0) + 1
        if status < 0 or status >= 128:
            crashes += 1
        if any((c < 0x20 and c != 0x0a) or c == 0x7f for c in err) or b"\xc2\x9b" in err:
            controls += 1
        for line in err.split(b"\n"):
            longest = max(longest, len(line))
        if seconds > slowest[0]:
            slowest = (seconds, where + " " + repr(data[:30]))
    print(f"inputs: {len(cases)}")
    print(f"exit statuses: {dict(sorted(statuses.items()))}")
    print(f"crashes (killed by a signal): {crashes}")
    print(f"messages with a control byte: {controls}")
    print(f"longest message line: {longest} bytes")
    print(f"slowest run: {slowest[0]:.3f} s ({slowest[1]})")
    return 1 if crashes or controls else 0


if __name__ == "__main__":
    sys.exit(main())
