// The exact solver against the automatic solver, in the same run, on the
// published puzzles and on a seeded set of large boards:
//
//   exact_bench [--puzzles DIR] [--seed S] [--per-kind N] [--no-automatic]
//               [--workers W] [--repeat R] [--only TEXT] [--branches B]
//               [--probes P] [--probe-once O] [--threads T]
//
// With --repeat each board is solved R times by each solver and the median
// time is the one shown (--only TEXT keeps the boards whose name holds TEXT): the published puzzles take about a millisecond,
// where one run says more about the machine than about the solver.
// --branches B, --probe-once O and --probes P set the exact solver's
// budgets for its searches over the rules before its SAT search: plain,
// probing once, probing at every branch (0: none; by default they follow
// the board's size). --threads T sets the exact solver's threads (by
// default two, or one on one processor); --workers W the automatic
// solver's (by default one per processor).
//
// For each board it prints one line: the set, the name, the exact verdict,
// the exact solver's time and SAT rounds, the automatic solver's verdict,
// its time and the grade; then each set's median and maximum and the peak
// memory of the process. It checks every verdict pair (a disagreement is
// reported and makes the exit status 1) and, on the boards up to 7 x 7,
// nothing more: the unit tests hold the brute-force count.
//
// The large set, all 31 x 45, N boards of each kind (default 7, so 42):
// circles read off a random loop keeping 100 %, 60 %, 30 % and 5 % of the
// cells that can carry one; random circles on 5 % and 15 % of the cells;
// and, when the published 31 x 45 puzzle is found, it with 5 to 30 of its
// circles removed.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "formats/text_grid.h"
#include "solver/exact/exact_solver.h"
#include "solver/exact/grade.h"
#include "solver/fast/fast_solver.h"
#include "tests/support/puzzle_generator.h"

namespace {

using namespace tobira;
using Clock = std::chrono::steady_clock;

struct Board {
  std::string set;
  std::string name;
  PuzzleState state;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::vector<Board> Published(const std::string& dir) {
  std::vector<Board> out;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() == ".txt" && e.path().filename().string()[0] == 'p')
      files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    Board b;
    b.set = "published";
    b.name = f.stem().string();
    std::string message;
    if (!textgrid::LoadTextGridFile(f.string(), b.state, message)) {
      std::fprintf(stderr, "%s\n", message.c_str());
      continue;
    }
    out.push_back(std::move(b));
  }
  return out;
}

std::vector<Board> LargeSet(std::uint64_t seed, int perKind, const Board* published3145) {
  std::vector<Board> out;
  std::mt19937_64 rng(seed);
  auto add = [&](const std::string& kind, int i, const PuzzleState& s) {
    out.push_back({"31x45 " + kind, kind + "-" + std::to_string(i), s});
  };
  for (double keep : {1.0, 0.6, 0.3, 0.05}) {
    const std::string kind = "loop" + std::to_string(static_cast<int>(keep * 100)) + "%";
    for (int i = 0; i < perKind; ++i) {
      PuzzleState s;
      puzzlegen::MakeLoopPuzzle(s, 31, 45, keep, rng, 0.5);
      add(kind, i, s);
    }
  }
  for (double density : {0.05, 0.15}) {
    const std::string kind = "random" + std::to_string(static_cast<int>(density * 100)) + "%";
    for (int i = 0; i < perKind; ++i) {
      PuzzleState s;
      puzzlegen::MakeRandomCircles(s, 31, 45, density, 0.5, rng);
      add(kind, i, s);
    }
  }
  if (published3145) {
    std::vector<BoardPosition> circles;
    const PuzzleState& p = published3145->state;
    for (int x = 1; x < 2 * p.boardWidth; x += 2)
      for (int y = 1; y < 2 * p.boardHeight; y += 2)
        if (CellCode(p.board[GridIndex(x, y)]) != CELL_PLAIN) circles.push_back({x, y});
    for (int i = 0; i < perKind; ++i) {
      PuzzleState s = p;
      std::vector<BoardPosition> order = circles;
      std::shuffle(order.begin(), order.end(), rng);
      const int remove = 5 + static_cast<int>(rng() % 26);
      for (int k = 0; k < remove && k < static_cast<int>(order.size()); ++k)
        s.board[GridIndex(order[k].x, order[k].y)] = CELL_PLAIN;
      add("published-less", i, s);
    }
  }
  return out;
}

const char* ExactWord(const exact::ExactResult& r) {
  if (!r.decided) return "undecided";
  return r.solutions == 0 ? "none" : r.solutions == 1 ? "one" : "several";
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = TOBIRA_PUZZLE_DIR;
  std::uint64_t seed = 2026;
  int perKind = 7;
  bool automatic = true;
  int workers = 0;
  int repeat = 1;
  std::string only;
  exact::ExactOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "exact_bench: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--puzzles") dir = value();
    else if (a == "--seed") seed = std::strtoull(value(), nullptr, 10);
    else if (a == "--per-kind") perKind = std::atoi(value());
    else if (a == "--workers") workers = std::atoi(value());
    else if (a == "--only") only = value();
    else if (a == "--repeat") repeat = std::max(1, std::atoi(value()));
    else if (a == "--no-automatic") automatic = false;
    else if (a == "--branches") options.branchBudget = std::atol(value());
    else if (a == "--probes") options.probeBudget = std::atol(value());
    else if (a == "--probe-once") options.probeOnceBudget = std::atol(value());
    else if (a == "--threads") options.threads = std::atoi(value());
    else {
      std::fprintf(stderr,
                   "usage: exact_bench [--puzzles DIR] [--seed S] [--per-kind N] "
                   "[--workers W] [--repeat R] [--only TEXT] [--branches B] [--probes P] "
                   "[--probe-once O] [--threads T] [--no-automatic]\n");
      return 2;
    }
  }
  std::vector<Board> boards;
  if (std::filesystem::is_directory(dir)) boards = Published(dir);
  else std::fprintf(stderr, "exact_bench: no puzzles at %s; large set only\n", dir.c_str());
  const Board* p3145 = nullptr;
  for (const Board& b : boards)
    if (b.state.boardWidth == 31 && b.state.boardHeight == 45) p3145 = &b;
  std::vector<Board> large = LargeSet(seed, perKind, p3145);
  boards.insert(boards.end(), large.begin(), large.end());

  const int threads = workers > 0 ? workers : fast::DefaultWorkerCount();
  const int exactThreads =
      options.threads > 0 ? options.threads : std::min(2, fast::DefaultWorkerCount());
  std::printf("# exact solver: %d thread(s); automatic solver: %d worker thread(s); median of %d "
              "run(s)\n",
              exactThreads, threads, repeat);
  std::printf("%-22s %-20s %-9s %9s %6s %8s | %6s %10s %-7s\n", "set", "board", "exact", "ms",
              "rounds", "branches", "status", "ms", "grade");
  std::map<std::string, std::vector<double>> exactMs, automaticMs;
  std::map<std::string, std::map<std::string, int>> verdicts;
  int faults = 0;
  double slowerAtLevelTwo = 0;
  for (const Board& b : boards) {
    if (b.name.find(only) == std::string::npos) continue;
    PuzzleState puzzle = b.state;
    StripSolution(puzzle);
    exact::ExactResult r;
    std::vector<double> times;
    for (int k = 0; k < repeat; ++k) {
      const auto t0 = Clock::now();
      r = exact::Solve(puzzle, options, nullptr);
      times.push_back(Ms(Clock::now() - t0));
    }
    const double ems = Median(times);
    exactMs[b.set].push_back(ems);
    verdicts[b.set][ExactWord(r)]++;
    std::printf("%-22s %-20s %-9s %9.2f %6d %8ld |", b.set.c_str(), b.name.c_str(), ExactWord(r),
                ems, r.rounds, r.branches);
    for (const auto& s : r.found) {
      if (!exact::IsSolution(puzzle, s)) {
        std::printf(" INVALID SOLUTION");
        ++faults;
      }
    }
    if (automatic) {
      PuzzleState run;
      SolverStats stats;
      times.clear();
      for (int k = 0; k < repeat; ++k) {
        run = puzzle;
        run.statusCode = STATUS_NONE;
        stats = SolverStats{};
        const auto t1 = Clock::now();
        fast::SolvePuzzle(run, fast::SolveOptions{workers}, &stats);
        times.push_back(Ms(Clock::now() - t1));
      }
      const double sms = Median(times);
      automaticMs[b.set].push_back(sms);
      const exact::GradeResult g = exact::GradePuzzle(puzzle, r);
      std::printf(" %6d %10.2f %-7s", run.statusCode, sms,
                  std::string(exact::GradeName(g.grade)).c_str());
      if (g.solverStatus != run.statusCode || !g.agrees) {
        std::printf(" DISAGREE");
        ++faults;
      }
      if (stats.secondLevelSearches > 0 && ems > sms) {
        std::printf(" SLOWER-THAN-AUTOMATIC");
        slowerAtLevelTwo++;
      }
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  std::printf("\n%-22s %6s %-28s %10s %10s | %12s %12s\n", "set", "boards", "verdicts",
              "median ms", "max ms", "auto median", "auto max");
  for (const auto& [set, ms] : exactMs) {
    std::string v;
    for (const auto& [word, n] : verdicts[set]) v += word + " " + std::to_string(n) + " ";
    const auto& sp = automaticMs[set];
    std::printf("%-22s %6zu %-28s %10.2f %10.2f | %12.2f %12.2f\n", set.c_str(), ms.size(),
                v.c_str(), Median(ms), *std::max_element(ms.begin(), ms.end()),
                sp.empty() ? 0.0 : Median(sp),
                sp.empty() ? 0.0 : *std::max_element(sp.begin(), sp.end()));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("\npeak memory: %.1f MB; disagreements: %d; exact slower than the automatic "
              "solver on a second-level board: %.0f\n",
              usage.ru_maxrss / 1024.0, faults, slowerAtLevelTwo);
  return faults ? 1 : 0;
}
