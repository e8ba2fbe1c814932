#!/usr/bin/env python3
"""Mutation check: applies small faults to the solvers, the composer, the
hand check, the hint's rules and the formats' readers, one at a time, and
reports which ones their tests let through.

Each mutant flips a comparison, drops a statement or changes a constant at
a place chosen by a seed fixed per file (the file's name and --seed), so
that a run can be repeated file by file. Only the tests that guard a file
are built and run for its mutants. The work is done on a copy of the
committed tree (git archive HEAD, or --commit) in a folder of its own, built without the
window and with the invariant checks on, so the worktree is left alone. With
--workers W there are W copies, each with its own build, and W mutants are
built at once; a mutant's test programs are copied out of its build and
run while the next mutant builds, up to --tests T mutants at once. Not part
of the test command. Run it niced and off the processors others measure on:

  taskset -c 2-14 nice -n 10 bench/mutate.py [--count N] [--seed S] [--jobs J]
      [--workers W] [--tests T] [--slower F] [--keep DIR] [--only PATTERN] [--leave PATTERN] [--pick N,...]
      [--skip N,...] [--commit REV] [--list]

--count is the number of mutants per file; --only keeps the files whose
path holds PATTERN, --leave leaves them out; --pick runs only the mutants with these numbers (as the
run of the same --count, --seed and --only numbers them), --skip all but
these; --list prints the mutants without building. --keep reuses a folder
of an earlier run: files that did not change keep their build, and the
unmutated test times of the same commit are reused.
"""
import argparse
import concurrent.futures
import io
import json
import os
import queue
import random
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import threading
import time

# Each file under test and the test programs that guard it.
FAST = ["tests/solver/solver_tests", "tests/solver_diff/solver_diff_tests",
        "tests/exact/exact_tests"]
EXACT = ["tests/exact/exact_tests"]
COMPOSER = ["tests/composer/composer_tests"]
INTERACTION = ["tests/interaction/interaction_tests", "tests/rules/rules_tests"]
RULES = ["tests/rules/rules_tests", "tests/exact/exact_tests", "tests/composer/composer_tests",
         "tests/interaction/interaction_tests"]
EXPLAIN = ["tests/explain/explain_tests", "tests/interaction/interaction_tests"]
FORMATS = ["tests/formats/formats_tests", "tests/formats/exchange_format_tests"]
GUARDED = {
    # The exact solver's tests hold the search over the rules
    # (branch_search.cpp) to the brute-force count.
    "solver/fast/search_state.cpp": FAST,
    "solver/fast/local_rules.cpp": FAST,
    "solver/fast/loop_rules.cpp": FAST,
    "solver/fast/fast_solver.cpp": FAST,
    "solver/fast/branch_search.cpp": FAST,
    # The exact solver's encoding, its cuts and the neighbour search.
    "solver/exact/exact_solver.cpp": EXACT,
    "solver/exact/shared_edges.cpp": EXACT,
    "solver/exact/grade.cpp": EXACT + COMPOSER,
    "composer/loop_counter.cpp": COMPOSER,
    "composer/repair.cpp": COMPOSER,
    "composer/generator.cpp": COMPOSER,
    "composer/local_changes.cpp": COMPOSER,
    "interaction/hand_check.cpp": INTERACTION,
    "interaction/hint.cpp": INTERACTION,
    # The rules of a cell, written once (the clauses of both SAT encodings
    # come from the header), and the drawn-board check.
    "rules/cell_rules.cpp": RULES,
    "rules/cell_rules.h": RULES,
    "rules/check.cpp": RULES,
    "rules/line_set.cpp": RULES,
    # The deductions the hint explains.
    "explain/engine.cpp": EXPLAIN,
    "formats/text_grid.cpp": FORMATS,
    "formats/puzz_link.cpp": FORMATS,
    "formats/pearl_id.cpp": FORMATS,
    "formats/pzprv3.cpp": FORMATS,
    "formats/puzzle_file.cpp": FORMATS,
    "formats/puzzle_text.cpp": FORMATS,
}
# A test program that runs --slower times as long as unmutated (and at
# least MIN_TIMEOUT seconds) is stopped: a mutant that makes the tests run
# far longer than usual is as good as caught, since the test command's time
# limit would fail it. On a busy machine a mutant caught only so is worth
# a second run with a larger factor.
MIN_TIMEOUT = 60

COMPARISONS = [("<=", "<"), (">=", ">"), ("==", "!="), ("!=", "=="), ("<", "<="), (">", ">="),
               ("&&", "||"), ("||", "&&")]


def code_part(line):
    """The line without its comment and with the insides of string literals
    blanked, each character where it stands."""
    line = re.sub(r'"[^"]*"', lambda m: '"' + " " * (len(m.group()) - 2) + '"', line)
    return line.split("//", 1)[0]


def sites(text):
    """The lines of a file's text and every place a mutant can be made in
    it: (line number, kind, column, old, new)."""
    found = []
    lines = text.split("\n")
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
                start = len(code) - len(code.lstrip())
                found.append((n, "statement", start, line[start:start + len(stripped)], ";"))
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
    assert line[column:column + len(old)] == old, (n, old)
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


def sync_tree(archive, tree):
    """Makes tree hold exactly the files of archive (a tar), rewriting only
    the files whose bytes differ so that an earlier build stays valid."""
    wanted = set()
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        for member in tar.getmembers():
            path = os.path.join(tree, member.name)
            if member.isdir():
                os.makedirs(path, exist_ok=True)
                continue
            wanted.add(os.path.normpath(path))
            if member.issym():
                if os.path.islink(path) and os.readlink(path) == member.linkname:
                    continue
                if os.path.lexists(path):
                    os.remove(path)
                os.symlink(member.linkname, path)
                continue
            data = tar.extractfile(member).read()
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    if f.read() == data:
                        continue
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            os.chmod(path, member.mode)
    build = os.path.join(tree, "build")
    for folder, dirs, names in os.walk(tree):
        if os.path.normpath(folder) == os.path.normpath(build):
            dirs[:] = []
            continue
        dirs[:] = [d for d in dirs if os.path.normpath(os.path.join(folder, d)) != build]
        for name in names:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in wanted:
                os.remove(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--count", type=int, default=10)
    parser.add_argument("--seed", type=int, default=15)
    parser.add_argument("--jobs", type=int, default=4, help="compile jobs of each build")
    parser.add_argument("--workers", type=int, default=1, help="mutants built at once")
    parser.add_argument("--keep", help="folder to work in (kept afterwards)")
    parser.add_argument("--only", default="", help="only the files whose path holds this")
    parser.add_argument("--leave", default="", help="not the files whose path holds this")
    parser.add_argument("--tests", type=int, default=3, help="mutants tested at once")
    parser.add_argument("--slower", type=float, default=4,
                        help="times the unmutated run a test program may take")
    parser.add_argument("--pick", default="", help="only the mutants with these numbers")
    parser.add_argument("--skip", default="", help="not the mutants with these numbers")
    parser.add_argument("--list", action="store_true", help="print the mutants and stop")
    parser.add_argument("--commit", default="HEAD", help="the commit to mutate")
    args = parser.parse_args()

    root = subprocess.check_output(["git", "rev-parse", "--show-toplevel"], text=True).strip()
    archive = subprocess.run(["git", "archive", args.commit], cwd=root, stdout=subprocess.PIPE,
                             check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        committed = {m.name: tar.extractfile(m).read().decode() for m in tar.getmembers()
                     if m.name in GUARDED}
    every_file = [f for f in GUARDED if f in committed]
    files = [f for f in every_file if args.only in f and not (args.leave and args.leave in f)]

    # The mutants of every file are numbered, whichever files are run, so
    # that a number names the same mutant in every run of a commit.
    chosen = []
    originals = {}
    for name in every_file:
        lines, found = sites(committed[name])
        originals[name] = lines
        # A seed of its own for each file: adding a file changes no other
        # file's mutants.
        rng = random.Random(f"{args.seed}:{name}")
        chosen += [(name, site) for site in rng.sample(found, min(args.count, len(found)))]
    numbered = [(i, c) for i, c in enumerate(chosen, 1) if c[0] in files]
    if args.pick:
        picked = {int(p) for p in args.pick.split(",")}
        numbered = [(i, c) for i, c in numbered if i in picked]
    if args.skip:
        skipped = {int(p) for p in args.skip.split(",")}
        numbered = [(i, c) for i, c in numbered if i not in skipped]

    def label(name, site):
        n, kind, _, old, new = site
        return f"{name}:{n + 1} {kind} {old!r} -> {new!r}"

    if args.list:
        for index, (name, site) in numbered:
            print(f"[{index}] {label(name, site)}\n    {apply(originals[name], site)[site[0]].strip()}")
        return

    work = args.keep or tempfile_folder()
    os.makedirs(work, exist_ok=True)
    # The tests read the published puzzles from ../shared beside each tree.
    shared = os.path.join(os.path.dirname(root), "shared")
    log = open(os.path.join(work, "log.txt"), "w")
    lock = threading.Lock()
    every_test = sorted({t for _, (f, _) in numbered for t in GUARDED[f]})

    def targets(tests):
        return ["--target"] + [os.path.basename(t) for t in tests]

    trees = []
    for w in range(args.workers):
        slot = os.path.join(work, f"w{w}")
        tree = os.path.join(slot, "tree")
        os.makedirs(tree, exist_ok=True)
        sync_tree(archive, tree)
        if os.path.isdir(shared) and not os.path.exists(os.path.join(slot, "shared")):
            os.symlink(shared, os.path.join(slot, "shared"))
        trees.append(tree)

    def prepare(tree, out):
        build = os.path.join(tree, "build")
        subprocess.run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DTOBIRA_GUI=OFF", "-DTOBIRA_INVARIANTS=ON", "-DTOBIRA_BENCH=OFF"],
                       stdout=out, stderr=subprocess.STDOUT, check=True)
        out.flush()
        if run(["cmake", "--build", build, f"-j{args.jobs}"] + targets(every_test), tree, out) != 0:
            sys.exit("the unmutated tree does not build; see " + out.name)

    logs = [open(os.path.join(work, f"w{w}", "log.txt"), "w") for w in range(args.workers)]
    threads = [threading.Thread(target=prepare, args=(t, l)) for t, l in zip(trees, logs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    # Every test program must pass unmutated, or a failure says nothing. The
    # times are kept for a later run of the same commit.
    head = subprocess.check_output(["git", "rev-parse", args.commit], cwd=root, text=True).strip()
    timed = os.path.join(work, "baseline.json")
    baseline = {}
    if os.path.exists(timed):
        with open(timed) as f:
            kept = json.load(f)
        if kept.get("commit") == head:
            baseline = kept["seconds"]
    build0 = os.path.join(trees[0], "build")

    def time_test(test):
        start = time.monotonic()
        status = run([os.path.join(build0, test), "--gtest_brief=1"], build0, log)
        with lock:
            if status != 0:
                baseline[test] = None
                print(f"{test} FAILS unmutated; see {log.name}", flush=True)
                return
            baseline[test] = time.monotonic() - start
            print(f"{test}: passes unmutated in {baseline[test]:.0f} s", flush=True)

    with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
        list(pool.map(time_test, [t for t in every_test if t not in baseline]))
    if None in baseline.values():
        sys.exit("a test program fails on the unmutated tree")
    with open(timed, "w") as f:
        json.dump({"commit": head, "seconds": baseline}, f)

    results = {}  # index -> verdict
    pending = queue.Queue()
    # Taken a file at a time in turn, so that a run cut short has reached
    # every file about equally.
    per_file = {}
    for item in numbered:
        per_file.setdefault(item[1][0], []).append(item)
    for round_ in range(max((len(v) for v in per_file.values()), default=0)):
        for items in per_file.values():
            if round_ < len(items):
                pending.put(items[round_])

    def report(index, name, site, verdict):
        with lock:
            results[index] = verdict
            print(f"[{index}/{len(chosen)}] {label(name, site)}: {verdict}", flush=True)

    def test(index, name, site, folder):
        """Runs the mutant's test programs, copied out of its build, quickest
        first; --gtest_fail_fast: a mutant is caught at its first failure."""
        verdict = "SURVIVED"
        with open(os.path.join(folder, "log.txt"), "w") as out:
            for t in sorted(GUARDED[name], key=lambda t: baseline[t]):
                limit = max(MIN_TIMEOUT, args.slower * baseline[t])
                program = os.path.join(folder, os.path.basename(t))
                status = run([program, "--gtest_brief=1", "--gtest_fail_fast"], folder, out,
                             timeout=limit)
                if status != 0:
                    verdict = "killed (timed out)" if status == 124 else "killed"
                    break
        for t in GUARDED[name]:
            os.remove(os.path.join(folder, os.path.basename(t)))
        report(index, name, site, verdict)

    # The builds take turns with the tests: a mutant's test programs are
    # copied out of its build (they link the project's libraries
    # statically), so that the tree is free for the next mutant's build.
    testing = concurrent.futures.ThreadPoolExecutor(args.tests)
    runs = os.path.join(work, "mutants")
    os.makedirs(runs, exist_ok=True)

    def worker(tree, out):
        build = os.path.join(tree, "build")
        while True:
            try:
                index, (name, site) = pending.get_nowait()
            except queue.Empty:
                return
            path = os.path.join(tree, name)
            tests = GUARDED[name]
            mutated = apply(originals[name], site)
            with open(path, "w") as f:
                f.write("\n".join(mutated))
            print(f"\n=== [{index}] {label(name, site)}", file=out, flush=True)
            built = run(["cmake", "--build", build, f"-j{args.jobs}"] + targets(tests), tree, out) == 0
            if built:
                folder = os.path.join(runs, str(index))
                os.makedirs(folder, exist_ok=True)
                for t in tests:
                    shutil.copy2(os.path.join(build, t), folder)
            with open(path, "w") as f:
                f.write("\n".join(originals[name]))
            if built:
                testing.submit(test, index, name, site, folder)
            else:
                report(index, name, site, "does not build")

    threads = [threading.Thread(target=worker, args=(t, l)) for t, l in zip(trees, logs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    testing.shutdown(wait=True)

    print("\nper file (mutants that build: killed / all; survivors):")
    for name in files:
        mine = [(i, s) for i, (f, s) in numbered if f == name]
        built = [(i, s) for i, s in mine if results.get(i) != "does not build"]
        killed = [i for i, _ in built if results.get(i, "").startswith("killed")]
        if not mine:
            continue
        print(f"  {name}: {len(killed)} / {len(built)} ({len(mine) - len(built)} do not build)")
        for i, s in built:
            if results.get(i) == "SURVIVED":
                print(f"    [{i}] {label(name, s)}\n        {apply(originals[name], s)[s[0]].strip()}")
    print("logs: " + work)


def tempfile_folder():
    return tempfile.mkdtemp(prefix="tobira-mutants-")


if __name__ == "__main__":
    main()
