#!/usr/bin/env python3
"""Turns the JSON output of fast_bench into a table: wall time of the
reference and the fast solver per puzzle, their ratio, and the median ratio
over the puzzles that reach the second trial level (published and
generated)."""
import json
import statistics
import sys


def main(path):
    with open(path) as f:
        data = json.load(f)
    times = {}
    counters = {}
    for b in data["benchmarks"]:
        solver, name = b["run_name"].split("/")[0:2]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        times[(solver, name)] = b["real_time"] * scale
        counters[(solver, name)] = b
    names = []
    for solver, name in times:
        if name not in names:
            names.append(name)
    print("| Puzzle | Verdict | Reference ms | Fast ms | Ratio | Same result | "
          "Reference propagations | Fast propagations |")
    print("|---|---:|---:|---:|---:|:---:|---:|---:|")
    ratios = []
    for name in names:
        ref = times.get(("Reference", name))
        fast = times.get(("Fast", name))
        c = counters.get(("Fast", name)) or counters.get(("Reference", name))
        ratio = ref / fast if ref and fast else None
        if ratio and not name.startswith("empty"):
            ratios.append(ratio)
        def ms(t):
            return "—" if t is None else f"{t:,.2f}"
        def count(solver):
            b = counters.get((solver, name))
            return "—" if b is None or "propagate" not in b else f"{int(b['propagate']):,}"
        fb = counters.get(("Fast", name), {})
        same = "—" if "agrees" not in fb else ("yes" if fb["agrees"] == 1 else "NO")
        if fb.get("error_occurred"):
            same = "NO"
        print(f"| {name} | {int(c.get('status', -1))} | {ms(ref)} | {ms(fast)} | "
              f"{'—' if ratio is None else f'{ratio:,.1f}'} | {same} | {count('Reference')} | "
              f"{count('Fast')} |")
    if ratios:
        print(f"\nPuzzles reaching the second level (published and generated): {len(ratios)}, "
              f"median ratio {statistics.median(ratios):.1f}, lowest {min(ratios):.1f}, "
              f"highest {max(ratios):.1f}")


if __name__ == "__main__":
    main(sys.argv[1])
