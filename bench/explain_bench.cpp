// The explainer's targets: following hints from the bare circles to the
// solved loop on every published puzzle with one solution and on large
// 31 x 45 boards (circles read off random long loops, the large set of
// tobira-large-boards), the time of each hint on one core (median and
// maximum on the large boards) and of the whole path of p108; and the same
// for puzzle files named on the command line (such as hard puzzles made by
// tobira-cli generate), with the rung of the longest hint and the time
// spent on each rung.
//
//   explain_bench [--boards N] [--seed S] [--published DIR] [--only] [--fresh]
//                 [--beyond N] [FILE]...
//
// --beyond N: also the hard set, N puzzles of 31 x 45 beyond the automatic
// solver's grade, made as tobira-cli generate --size 31x45 --grade beyond
// --seed S makes them, S = 1, 2, ... (seconds each).
// --only: the files named alone, neither the folder nor the random boards.
// --fresh: every hint from a new explainer (nothing kept from the hint
// before), as the first hint asked on a board.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "composer/generator.h"
#include "composer/random.h"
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
  explain::Technique longest = explain::Technique::Search;  // the rung of the longest hint
  std::array<double, explain::kTechniqueCount> rungMs{};     // time spent on each rung
  std::array<int, explain::kTechniqueCount> rungHints{};
};

// Follows the hints from the bare circles, timing each, checking every
// edge set against the exact solver's loop.
// fresh: each hint from a new explainer, as a first hint on a board is
// (else one explainer for the whole path, as SolvingPath has).
Run FollowHints(const PuzzleState& puzzle, const exact::Solution& loop, bool fresh) {
  Run run;
  const rules::LineGrid on = rules::GridOf(loop.lines);
  PuzzleState board = puzzle;
  StripSolution(board);
  explain::Options options;
  options.solution = &loop.lines;
  explain::Explainer explainer;
  const auto start = Clock::now();
  for (;;) {
    const auto t = Clock::now();
    std::optional<explain::Step> s = fresh ? explain::NextStep(board, options) : explainer.Next(board, options);
    run.hintMs.push_back(Ms(Clock::now() - t));
    if (!s) break;
    const int rung = static_cast<int>(s->technique);
    run.rungMs[rung] += run.hintMs.back();
    ++run.rungHints[rung];
    if (run.hintMs.back() >= *std::max_element(run.hintMs.begin(), run.hintMs.end())) run.longest = s->technique;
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

// One line per puzzle: hints, the whole path, median and longest hint and
// the rung of the longest; then the rungs that took time.
void Report(const std::string& name, const Run& run) {
  std::printf("%s: %zu hints, path %.0f ms, median %.2f ms, longest %.1f ms (%s)%s\n", name.c_str(),
              run.hintMs.size(), run.pathMs, Median(run.hintMs),
              *std::max_element(run.hintMs.begin(), run.hintMs.end()), explain::TechniqueId(run.longest),
              run.solved && run.agrees ? "" : ", NOT SOLVED");
  std::printf("   ");
  for (int t = 0; t < explain::kTechniqueCount; ++t)
    if (run.rungMs[t] >= 1)
      std::printf(" %s %d in %.0f ms;", explain::TechniqueId(static_cast<explain::Technique>(t)), run.rungHints[t],
                  run.rungMs[t]);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  int boards = 8;
  unsigned long long seed = 1;
  std::string published = TOBIRA_PUZZLE_DIR;
  std::vector<std::string> named;
  bool only = false, fresh = false;
  int beyond = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--only")) only = true;
    else if (!std::strcmp(argv[i], "--fresh")) fresh = true;
    else if (i + 1 < argc && !std::strcmp(argv[i], "--boards")) boards = std::atoi(argv[++i]);
    else if (i + 1 < argc && !std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (i + 1 < argc && !std::strcmp(argv[i], "--published")) published = argv[++i];
    else if (i + 1 < argc && !std::strcmp(argv[i], "--beyond")) beyond = std::atoi(argv[++i]);
    else named.push_back(argv[i]);
  }
  std::vector<double> namedHints, namedPaths;
  std::vector<std::pair<std::string, PuzzleState>> puzzles;
  for (int k = 1; k <= beyond; ++k) {
    composer::GenerateRequest request;
    request.width = 31;
    request.height = 45;
    request.grade = exact::Grade::Beyond;
    puzzles.emplace_back("beyond seed " + std::to_string(k), composer::Generate(request, composer::PuzzleSeed(k, 0)).puzzle);
  }
  for (const std::string& f : named) {
    PuzzleState p;
    std::string message;
    if (!textgrid::LoadTextGridFile(f, p, message)) {
      std::printf("%s: %s\n", f.c_str(), message.c_str());
      continue;
    }
    puzzles.emplace_back(std::filesystem::path(f).filename().string(), p);
  }
  for (const auto& [name, p] : puzzles) {
    const std::string f = name;
    const exact::ExactResult r = exact::Solve(p);
    if (r.solutions != 1) {
      std::printf("%s: not one solution\n", f.c_str());
      continue;
    }
    const Run run = FollowHints(p, r.found.front(), fresh);
    Report(name, run);
    namedHints.insert(namedHints.end(), run.hintMs.begin(), run.hintMs.end());
    namedPaths.push_back(run.pathMs);
  }
  if (!namedHints.empty())
    std::printf("the puzzles named and made: hint median %.2f ms, longest %.1f ms; whole path median %.0f ms, longest %.0f ms\n",
                Median(namedHints), *std::max_element(namedHints.begin(), namedHints.end()), Median(namedPaths),
                *std::max_element(namedPaths.begin(), namedPaths.end()));
  if (only) return 0;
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
      const Run run = FollowHints(p, r.found.front(), fresh);
      reached += run.solved && run.agrees;
      if (p.boardWidth == 31 && p.boardHeight == 45) {
        Report(f.filename().string(), run);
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
    const Run run = FollowHints(p, r.found.front(), fresh);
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
