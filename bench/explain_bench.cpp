// The explainer's targets: following hints from the bare circles to the
// solved loop on every published puzzle with one solution and on large
// 31 x 45 boards (circles read off random long loops, the large set of
// tobira-large-boards), the time of each hint on one core (median and
// maximum on the large boards) and of the whole path of p108.
//
//   explain_bench [--boards N] [--seed S] [--published DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "explain/explainer.h"
#include "formats/text_grid.h"
#include "rules/line_set.h"
#include "solver/exact/exact_solver.h"
#include "tests/support/puzzle_generator.h"

namespace {

using namespace tobira;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Run {
  bool solved = false;
  bool agrees = true;
  std::vector<double> hintMs;
  double pathMs = 0;
};

// Follows the hints from the bare circles, timing each, checking every
// edge set against the exact solver's loop.
Run FollowHints(const PuzzleState& puzzle, const exact::Solution& loop) {
  Run run;
  const rules::LineGrid on = rules::GridOf(loop.lines);
  PuzzleState board = puzzle;
  StripSolution(board);
  explain::Options options;
  options.solution = &loop.lines;
  const auto start = Clock::now();
  for (;;) {
    const auto t = Clock::now();
    std::optional<explain::Step> s = explain::NextStep(board, options);
    run.hintMs.push_back(Ms(Clock::now() - t));
    if (!s) break;
    for (const explain::Move& m : s->sets) run.agrees &= m.line == (on[GridIndex(m.edge.x, m.edge.y)] != 0);
    explain::Apply(*s, board);
  }
  run.pathMs = Ms(Clock::now() - start);
  run.solved = rules::LinesOf(board) == loop.lines;
  return run;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int boards = 8;
  unsigned long long seed = 1;
  std::string published = TOBIRA_PUZZLE_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--boards")) boards = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (!std::strcmp(argv[i], "--published")) published = argv[i + 1];
  }
  int unique = 0, reached = 0;
  std::vector<double> large;  // the hints on 31 x 45 boards of the folder
  if (std::filesystem::is_directory(published)) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(published))
      if (e.path().extension() == ".txt" && e.path().filename().string()[0] == 'p') files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      PuzzleState p;
      std::string message;
      if (!textgrid::LoadTextGridFile(f.string(), p, message)) continue;
      const exact::ExactResult r = exact::Solve(p);
      if (r.solutions != 1) continue;
      ++unique;
      const Run run = FollowHints(p, r.found.front());
      reached += run.solved && run.agrees;
      if (p.boardWidth == 31 && p.boardHeight == 45) {
        std::printf("%s: %zu hints, path %.0f ms, median %.2f ms, longest %.1f ms%s\n",
                    f.filename().c_str(), run.hintMs.size(), run.pathMs, Median(run.hintMs),
                    *std::max_element(run.hintMs.begin(), run.hintMs.end()),
                    run.solved && run.agrees ? "" : ", NOT SOLVED");
        large.insert(large.end(), run.hintMs.begin(), run.hintMs.end());
      }
      if (f.filename() == "p108-31x45.txt")
        std::printf("p108 (31 x 45): whole path %.0f ms, %zu hints, longest hint %.1f ms\n", run.pathMs,
                    run.hintMs.size(), *std::max_element(run.hintMs.begin(), run.hintMs.end()));
    }
    std::printf("puzzles with one solution: %d, reached by hints alone: %d\n", unique, reached);
    if (!large.empty())
      std::printf("their 31 x 45 boards: hint median %.2f ms, longest %.1f ms\n", Median(large),
                  *std::max_element(large.begin(), large.end()));
  }
  std::mt19937_64 rng(seed);
  std::vector<double> all;
  int largeUnique = 0, largeReached = 0;
  for (int k = 0; k < boards; ++k) {
    PuzzleState p;
    // Circles on 60-100 % of the cells of a long loop where one fits, as in
    // the large set of tobira-large-boards; only the unique ones count.
    puzzlegen::MakeLoopPuzzle(p, 31, 45, 0.6 + 0.4 * (k % 5) / 4.0, rng, 0.9);
    const exact::ExactResult r = exact::Solve(p);
    if (r.solutions != 1) continue;
    ++largeUnique;
    const Run run = FollowHints(p, r.found.front());
    largeReached += run.solved && run.agrees;
    all.insert(all.end(), run.hintMs.begin(), run.hintMs.end());
    std::printf("large board %d: %zu hints, path %.0f ms, median %.2f ms, longest %.1f ms%s\n", k,
                run.hintMs.size(), run.pathMs, Median(run.hintMs),
                *std::max_element(run.hintMs.begin(), run.hintMs.end()), run.solved ? "" : ", NOT SOLVED");
  }
  std::printf("large 31 x 45 boards with one solution: %d, reached: %d; hint median %.2f ms, longest %.1f ms\n",
              largeUnique, largeReached, Median(all), all.empty() ? 0.0 : *std::max_element(all.begin(), all.end()));
  return 0;
}
