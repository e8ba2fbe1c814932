// The fast solver against the reference solver, in the same run: for each
// puzzle a benchmark Reference/<name> and a benchmark Fast/<name> (wall time,
// since the fast solver uses worker threads). The puzzles:
//
// - empty boards (no circle: the whole second trial level, ending stuck),
//   up to the largest, 31 x 45;
// - every published puzzle (../shared/puzzles) whose run reaches the second
//   trial level;
// - generated puzzles, read off a random loop, from 15 x 15 to 31 x 45, that
//   reach the second trial level.
//
// Each fast benchmark also checks its result against the reference's for the
// same puzzle (counter "agrees"; an error when they differ). bench/compare.sh
// runs it and turns the result into a table with the ratios and their median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "formats/text_grid.h"
#include "solver/fast/fast_solver.h"
#include "solver/reference_solver.h"
#include "tests/support/puzzle_generator.h"
#include "tests/support/solver_compare.h"

namespace {

using tobira::PuzzleState;
using tobira::SolverStats;

struct Puzzle {
  std::string name;
  PuzzleState state;
};

// The reference's result for each puzzle, to check the fast solver's
// against (the reference benchmark of a puzzle runs before the fast one).
std::map<std::string, PuzzleState>& ReferenceResults() {
  static std::map<std::string, PuzzleState> results;
  return results;
}

template <bool kFast>
void SolveBench(benchmark::State& bench, std::string name, PuzzleState puzzle) {
  SolverStats stats;
  bool first = true;
  for (auto _ : bench) {
    // Every run starts by stripping the board to its circles; the first one
    // also counts its work.
    SolverStats* counts = first ? &stats : nullptr;
    if (kFast) {
      tobira::fast::SolvePuzzle(puzzle, counts);
    } else {
      tobira::reference::SolvePuzzle(puzzle, counts);
    }
    first = false;
    benchmark::DoNotOptimize(puzzle.statusCode);
  }
  if (!kFast) {
    ReferenceResults()[name] = puzzle;
  } else if (const auto it = ReferenceResults().find(name); it != ReferenceResults().end()) {
    const std::string difference = tobira::puzzlegen::CompareSolverResults(it->second, puzzle);
    bench.counters["agrees"] = difference.empty() ? 1 : 0;
    if (!difference.empty()) {
      bench.SkipWithError(("differs from the reference: " + difference).c_str());
    }
  }
  bench.counters["status"] = puzzle.statusCode;
  bench.counters["propagate"] = static_cast<double>(stats.propagateCalls);
  bench.counters["trials"] = static_cast<double>(stats.trialSearchCalls);
  bench.counters["level2"] = static_cast<double>(stats.secondLevelSearches);
}

bool ReachesSecondLevel(const PuzzleState& puzzle) {
  PuzzleState s = puzzle;
  SolverStats stats;
  tobira::fast::SolvePuzzle(s, &stats);
  return stats.secondLevelSearches > 0;
}

std::vector<Puzzle> Puzzles() {
  std::vector<Puzzle> puzzles;
  for (const auto& [w, h] : {std::pair{10, 10}, {15, 15}, {20, 20}, {31, 45}}) {
    Puzzle p{"empty_" + std::to_string(w) + "x" + std::to_string(h), {}};
    tobira::puzzlegen::MakeEmptyBoard(p.state, w, h);
    puzzles.push_back(p);
  }

  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(TOBIRA_PUZZLE_DIR, error)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    Puzzle p{file.stem().string(), {}};
    std::string message;
    if (!tobira::textgrid::LoadTextGridFile(file.string(), p.state, message)) continue;
    if (ReachesSecondLevel(p.state)) puzzles.push_back(p);
  }

  // Two generated puzzles of each size, the first ones of a fixed sequence
  // that reach the second level. On 31 x 45 such puzzles cost the reference
  // solver from ten minutes to hours; there the sequence has every circle of
  // a long loop and the two taken are the first with at most ten million
  // propagations in the fast solver, so that the reference ends in minutes.
  std::mt19937_64 rng(2026);
  for (const auto& [w, h] : {std::pair{15, 15}, {20, 20}, {25, 25}}) {
    for (int found = 0, n = 0; found < 2 && n < 50; ++n) {
      Puzzle p{"loop_" + std::to_string(w) + "x" + std::to_string(h) + "_" +
                   std::to_string(found + 1),
               {}};
      tobira::puzzlegen::MakeLoopPuzzle(p.state, w, h, 0.9, rng, 0.9);
      if (!ReachesSecondLevel(p.state)) continue;
      puzzles.push_back(p);
      ++found;
    }
  }
  std::mt19937_64 largest(1);
  for (int found = 0, n = 0; found < 2 && n < 20; ++n) {
    Puzzle p{"loop_31x45_" + std::to_string(found + 1), {}};
    tobira::puzzlegen::MakeLoopPuzzle(p.state, 31, 45, 1.0, largest, 0.97);
    PuzzleState s = p.state;
    SolverStats stats;
    tobira::fast::SolvePuzzle(s, &stats);
    if (stats.secondLevelSearches == 0 || stats.propagateCalls > 10'000'000) continue;
    puzzles.push_back(p);
    ++found;
  }
  return puzzles;
}

}  // namespace

int main(int argc, char** argv) {
  for (const Puzzle& p : Puzzles()) {
    benchmark::RegisterBenchmark(("Reference/" + p.name).c_str(), SolveBench<false>, p.name,
                                 p.state)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Fast/" + p.name).c_str(), SolveBench<true>, p.name, p.state)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
