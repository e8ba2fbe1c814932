#!/usr/bin/env python3
"""Times the automatic solver of two builds of `tobira-cli` on the published
puzzles, in the same run and on the same processors, and checks that both
leave the same result.

  bench/fast_published.py --base OLD/tobira-cli --new NEW/tobira-cli \\
      [--puzzles ../shared/puzzles] [--cpus 4,5] [--repeat 3]

Each puzzle is solved by each program in turn, --repeat times, under
`taskset -c CPUS`; the time taken is the solver's own ("seconds" of
`solve --json --stats`, so the start of the process does not count), the
least of the repeats. The result compared is the whole JSON output without
the work counts. Prints one line per puzzle (name, old seconds, new
seconds, old/new, same result) and the median ratio; with --min-seconds T
only puzzles on which the old program takes at least T seconds count for
the median, and with a list (--min-seconds 0,0.001,0.01) a median is
printed for each T, all from the same run.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys


def solve(cli, puzzle, cpus):
    """(solver seconds, result without the counts) of one run."""
    cmd = ["taskset", "-c", cpus, cli, "solve", "--json", "--stats", puzzle]
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{cli} failed on {puzzle}: {done.stderr}")
    result = json.loads(done.stdout)
    seconds = result.pop("stats")["seconds"]
    return seconds, result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--base", required=True)
    parser.add_argument("--new", required=True)
    parser.add_argument("--puzzles", default="../shared/puzzles")
    parser.add_argument("--cpus", default="0,1")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--min-seconds", default="0",
                        help="T, or T1,T2,... for a median over each")
    args = parser.parse_args()

    names = sorted(n for n in os.listdir(args.puzzles) if n.endswith(".txt"))
    rows = []
    for name in names:
        puzzle = os.path.join(args.puzzles, name)
        old = new = None
        same = True
        for _ in range(args.repeat):
            old_s, old_result = solve(args.base, puzzle, args.cpus)
            new_s, new_result = solve(args.new, puzzle, args.cpus)
            same = same and old_result == new_result
            old = old_s if old is None else min(old, old_s)
            new = new_s if new is None else min(new, new_s)
        rows.append((name, old, new, same))
        ratio = old / new if new > 0 else float("inf")
        print(f"{name}\t{old:.4f}\t{new:.4f}\t{ratio:.2f}\t{'yes' if same else 'NO'}", flush=True)

    print(f"\n{len(rows)} puzzles on cpus {args.cpus}; all results the same: "
          f"{all(r[3] for r in rows)}")
    for least in (float(t) for t in args.min_seconds.split(",")):
        counted = [r for r in rows if r[1] >= least and r[2] > 0]
        if not counted:
            continue
        ratios = [r[1] / r[2] for r in counted]
        print(f"median old/new over {len(counted)} puzzles (old at least "
              f"{least} s): {statistics.median(ratios):.2f}, "
              f"lowest {min(ratios):.2f}")
    return 0 if all(r[3] for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
