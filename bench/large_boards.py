#!/usr/bin/env python3
"""Times `tobira-cli solve` of two builds on the same boards, in the same
run, on the same processors, and checks that both leave the same result.

  bench/large_boards.py --base OLD/tobira-cli --new NEW/tobira-cli \\
      --boards DIR [--cpus 0,1] [--only-slowest K --from TABLE] [--out TABLE]

Each board is solved by each program in turn under `taskset -c CPUS`; the
table (tab-separated: board, old seconds, new seconds, old/new, same
result, new peak memory in kB) goes to --out and a summary to standard
output: the ten slowest boards for the old program with the median ratio
and the new program's slowest time among them. Boards come from
tobira-large-boards (bench/large_boards.cpp).
"""
import argparse
import os
import statistics
import subprocess
import sys
import time


def solve(cli, board, cpus):
    """(seconds, JSON output, peak kB) of one run."""
    cmd = ["taskset", "-c", cpus, "/usr/bin/time", "-f", "%M", cli, "solve", "--json", board]
    start = time.perf_counter()
    done = subprocess.run(cmd, capture_output=True, text=True)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{cli} failed on {board}: {done.stderr}")
    peak = int(done.stderr.strip().split("\n")[-1])
    return seconds, done.stdout, peak


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--base", required=True)
    parser.add_argument("--new", required=True)
    parser.add_argument("--boards", required=True)
    parser.add_argument("--cpus", default="0,1")
    parser.add_argument("--only", help="file with one board name a line: time only those")
    parser.add_argument("--out")
    args = parser.parse_args()

    names = sorted(n for n in os.listdir(args.boards) if n.endswith(".txt"))
    if args.only:
        wanted = {line.strip() for line in open(args.only) if line.strip()}
        names = [n for n in names if n in wanted]
    rows = []
    out = open(args.out, "w") if args.out else None
    for name in names:
        board = os.path.join(args.boards, name)
        old, old_json, _ = solve(args.base, board, args.cpus)
        new, new_json, peak = solve(args.new, board, args.cpus)
        same = old_json == new_json
        rows.append((name, old, new, same, peak))
        line = f"{name}\t{old:.3f}\t{new:.3f}\t{old / new:.2f}\t{'yes' if same else 'NO'}\t{peak}"
        print(line, flush=True)
        if out:
            print(line, file=out, flush=True)

    slowest = sorted(rows, key=lambda r: -r[1])[:10]
    print(f"\n{len(rows)} boards on cpus {args.cpus}; all results the same: "
          f"{all(r[3] for r in rows)}")
    print("ten slowest for the old program: median old/new "
          f"{statistics.median(r[1] / r[2] for r in slowest):.2f}, "
          f"new slowest {max(r[2] for r in slowest):.2f} s, "
          f"new peak memory {max(r[4] for r in rows)} kB")
    for r in slowest:
        print(f"  {r[0]}\t{r[1]:.2f} s\t{r[2]:.2f} s\t{r[1] / r[2]:.2f}")


if __name__ == "__main__":
    main()
