#!/usr/bin/env python3
"""Mutation check: applies small faults to the solvers, the composer, the
hand check, the hint's rules and the formats' readers, one at a time, and
reports which ones their tests let through.

Each mutant flips a comparison, drops a statement or changes a constant at
a place chosen by a seed fixed per file (the file's name and --seed), so
that a run can be repeated file by file. Only the tests that guard a file
are built and run for its mutants. The work is done on a copy of the
committed tree (git archive HEAD) in a temporary folder, built without the
window and with the invariant checks on, so the worktree is left alone. Not
part of the test command; it takes a few minutes per ten mutants.

  bench/mutate.py [--count N] [--seed S] [--jobs J] [--keep DIR] [--only PATTERN]

--count is the number of mutants per file; --only keeps the files whose
path holds PATTERN.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

# Each file under test and the test programs that guard it.
FAST = ["tests/solver/solver_tests", "tests/solver_diff/solver_diff_tests",
        "tests/exact/exact_tests"]
EXACT = ["tests/exact/exact_tests"]
COMPOSER = ["tests/composer/composer_tests"]
INTERACTION = ["tests/interaction/interaction_tests", "tests/rules/rules_tests"]
RULES = ["tests/rules/rules_tests", "tests/exact/exact_tests", "tests/interaction/interaction_tests"]
FORMATS = ["tests/formats/formats_tests", "tests/formats/exchange_format_tests"]
GUARDED = {
    # The exact solver's tests hold the search over the rules
    # (branch_search.cpp) to the brute-force count.
    "solver/fast/search_state.cpp": FAST,
    "solver/fast/local_rules.cpp": FAST,
    "solver/fast/loop_rules.cpp": FAST,
    "solver/fast/fast_solver.cpp": FAST,
    "solver/fast/branch_search.cpp": FAST,
    # The clauses, the cuts and the neighbour search.
    "solver/exact/exact_solver.cpp": EXACT,
    "solver/exact/grade.cpp": EXACT + COMPOSER,
    "composer/loop_counter.cpp": COMPOSER,
    "composer/repair.cpp": COMPOSER,
    "composer/generator.cpp": COMPOSER,
    "composer/local_changes.cpp": COMPOSER,
    "interaction/hand_check.cpp": INTERACTION,
    "interaction/hint.cpp": INTERACTION,
    # The rules of a cell, written once, and the drawn-board check.
    "rules/cell_rules.cpp": RULES,
    "rules/check.cpp": RULES,
    "rules/line_set.cpp": RULES,
    "formats/text_grid.cpp": FORMATS,
    "formats/puzz_link.cpp": FORMATS,
    "formats/pearl_id.cpp": FORMATS,
    "formats/pzprv3.cpp": FORMATS,
    "formats/puzzle_file.cpp": FORMATS,
    "formats/puzzle_text.cpp": FORMATS,
}
TIMEOUT = 90  # seconds for one test program

COMPARISONS = [("<=", "<"), (">=", ">"), ("==", "!="), ("!=", "=="), ("<", "<="), (">", ">="),
               ("&&", "||"), ("||", "&&")]


def code_part(line):
    """The line without its comment and with string literals blanked."""
    line = re.sub(r'"[^"]*"', '""', line)
    return line.split("//", 1)[0]


def sites(path):
    """Every place a mutant can be made: (line number, kind, old, new)."""
    found = []
    with open(path) as f:
        lines = f.read().split("\n")
    for n, line in enumerate(lines):
        code = code_part(line)
        stripped = code.strip()
        if (not stripped or stripped.startswith("#") or "template" in code
                or "TOBIRA_INVARIANT" in code):
            continue
        for old, new in COMPARISONS:
            # a lone operator, not part of <<, >>, ->, <=, >=, or a template argument list
            pattern = {"<": r"(?<![<\-])<(?![<=])(?=\s)", ">": r"(?<![>\-])>(?![>=])(?=\s)"}.get(
                old, re.escape(old))
            for m in re.finditer(pattern, code):
                if old in "<>" and not re.search(r"\s$", code[: m.start()]):
                    continue
                found.append((n, "comparison", m.start(), old, new))
        # a whole statement that is a call or an assignment
        if stripped.endswith(";") and not stripped.startswith(("return", "const ", "int ", "auto ",
                                                                "std::", "static", "using", "constexpr",
                                                                "case ", "default", "break",
                                                                "continue", "}")):
            if re.search(r"\w\(|=|\+\+|--", stripped):
                found.append((n, "statement", 0, stripped, ";"))
        for m in re.finditer(r"(?<![\w.])(\d+)(?![\w.])", code):
            value = int(m.group(1))
            if value > 1000:
                continue
            found.append((n, "constant", m.start(), m.group(1), str(value + 1)))
    return lines, found


def apply(lines, site):
    n, kind, column, old, new = site
    mutated = list(lines)
    line = mutated[n]
    if kind == "statement":
        mutated[n] = line.replace(old, new, 1)
    else:
        mutated[n] = line[:column] + new + line[column + len(old):]
    return mutated


def run(cmd, cwd, log, timeout=None):
    """The exit status; a run over its time counts as a failure (124)."""
    try:
        return subprocess.run(cmd, cwd=cwd, stdout=log, stderr=subprocess.STDOUT,
                              timeout=timeout).returncode
    except subprocess.TimeoutExpired:
        print("(timed out)", file=log, flush=True)
        return 124


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--count", type=int, default=10)
    parser.add_argument("--seed", type=int, default=15)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--keep", help="folder to work in (kept afterwards)")
    parser.add_argument("--only", default="", help="only the files whose path holds this")
    args = parser.parse_args()

    root = subprocess.check_output(["git", "rev-parse", "--show-toplevel"], text=True).strip()
    work = args.keep or tempfile.mkdtemp(prefix="tobira-mutants-")
    tree = os.path.join(work, "tree")
    if os.path.exists(tree):
        shutil.rmtree(tree)
    os.makedirs(tree)
    archive = subprocess.run(["git", "archive", "HEAD"], cwd=root, stdout=subprocess.PIPE,
                             check=True).stdout
    subprocess.run(["tar", "-x", "-C", tree], input=archive, check=True)
    # The tests read the published puzzles from ../shared beside the tree.
    shared = os.path.join(os.path.dirname(root), "shared")
    if os.path.isdir(shared) and not os.path.exists(os.path.join(work, "shared")):
        os.symlink(shared, os.path.join(work, "shared"))
    build = os.path.join(tree, "build")
    log = open(os.path.join(work, "log.txt"), "w")
    subprocess.run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                    "-DTOBIRA_GUI=OFF", "-DTOBIRA_INVARIANTS=ON", "-DTOBIRA_BENCH=OFF"],
                   stdout=log, check=True)
    files = [f for f in GUARDED if args.only in f and os.path.exists(os.path.join(tree, f))]
    every_test = sorted({t for f in files for t in GUARDED[f]})

    def targets(tests):
        return ["--target"] + [os.path.basename(t) for t in tests]

    if run(["cmake", "--build", build, f"-j{args.jobs}"] + targets(every_test), tree, log) != 0:
        sys.exit("the unmutated tree does not build; see " + log.name)

    chosen = []
    originals = {}
    for name in files:
        lines, found = sites(os.path.join(tree, name))
        originals[name] = lines
        # A seed of its own for each file: adding a file changes no other
        # file's mutants.
        rng = random.Random(f"{args.seed}:{name}")
        chosen += [(name, site) for site in rng.sample(found, min(args.count, len(found)))]

    survivors = []
    tally = {name: [0, 0] for name in files}  # mutants, killed
    for index, (name, site) in enumerate(chosen, 1):
        path = os.path.join(tree, name)
        tests = GUARDED[name]
        n, kind, _, old, new = site
        mutated = apply(originals[name], site)
        label = f"{name}:{n + 1} {kind} {old!r} -> {new!r}"
        with open(path, "w") as f:
            f.write("\n".join(mutated))
        print(f"[{index}/{len(chosen)}] {label}: ", end="", flush=True)
        print(f"\n=== {label}", file=log, flush=True)
        if run(["cmake", "--build", build, f"-j{args.jobs}"] + targets(tests), tree, log) != 0:
            verdict = "does not build"
        else:
            # A mutant that makes the tests run far longer than usual is as
            # good as caught: the test command's time limit would fail it.
            failed = any(run([os.path.join(build, t), "--gtest_brief=1"], build, log,
                             timeout=TIMEOUT) != 0 for t in tests)
            verdict = "killed" if failed else "SURVIVED"
            tally[name][0] += 1
            tally[name][1] += failed
            if not failed:
                survivors.append(label + "\n    " + mutated[n].strip())
        print(verdict, flush=True)
        with open(path, "w") as f:
            f.write("\n".join(originals[name]))

    print("\nper file (mutants that build: killed / all):")
    for name, (built, killed) in tally.items():
        print(f"  {name}: {killed} / {built}")
    print(f"\n{len(chosen)} mutants, {len(survivors)} survived")
    for s in survivors:
        print("  " + s)
    print("log: " + log.name)


if __name__ == "__main__":
    main()
