// Time of the reference solver on fixed puzzles: the small worked examples,
// the empty 10 x 10 board (which runs the whole second trial level and ends
// stuck) and the published puzzles that reach the second trial level.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "formats/text_grid.h"
#include "solver/reference_solver.h"

namespace {

using tobira::PuzzleState;

PuzzleState FromRows(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& r : rows) text += r + "\n";
  tobira::textgrid::TextGrid grid;
  tobira::textgrid::ReadError error;
  if (!tobira::textgrid::ParseTextGrid(text, grid, error)) std::abort();
  PuzzleState state;
  tobira::textgrid::LoadIntoState(grid, state);
  return state;
}

struct Fixed {
  const char* name;
  std::vector<std::string> rows;
};

const std::vector<Fixed>& FixedPuzzles() {
  static const std::vector<Fixed> kPuzzles = {
      {"second_solution_6x6",
       {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."}},
      {"several_solutions_6x6",
       {"xo....", "o.....", ".oo.o.", "..o.ox", "oox...", "......"}},
      {"solved_by_first_level_6x6",
       {"...oo.", "...oo.", "......", "......", "......", "......"}},
      {"early_loop_6x6", {"x.x.o.", "......", "x.x...", "......", "......", "......"}},
      {"empty_10x10", std::vector<std::string>(10, std::string(10, '.'))},
  };
  return kPuzzles;
}

// The published puzzles whose solution runs reach the second level of the
// trial search (found with tobira-cli solve --stats).
const char* const kSecondLevelPuzzles[] = {
    "p003-10x10.txt", "p010-8x8.txt",   "p011-8x8.txt",   "p012-8x8.txt",   "p013-8x8.txt",
    "p015-8x8.txt",   "p016-8x8.txt",   "p017-8x8.txt",   "p018-8x8.txt",   "p019-8x8.txt",
    "p020-8x8.txt",   "p021-8x8.txt",   "p024-15x10.txt", "p033-15x15.txt", "p034-15x15.txt",
    "p037-15x15.txt", "p043-10x10.txt", "p048-15x15.txt", "p049-15x15.txt", "p052-15x15.txt",
    "p054-20x20.txt", "p055-20x20.txt", "p056-20x20.txt", "p060-25x25.txt", "p063-25x25.txt",
};

void SolveBench(benchmark::State& bench, PuzzleState puzzle) {
  // The solver starts every run by stripping the board to its circles, so
  // one state serves all iterations.
  tobira::SolverStats stats;
  PuzzleState work = puzzle;
  tobira::reference::SolvePuzzle(work, &stats);
  for (auto _ : bench) {
    tobira::reference::SolvePuzzle(puzzle);
    benchmark::DoNotOptimize(puzzle.statusCode);
  }
  bench.counters["status"] = work.statusCode;
  bench.counters["passes"] = static_cast<double>(stats.localRulePasses);
  bench.counters["propagate"] = static_cast<double>(stats.propagateCalls);
  bench.counters["trials"] = static_cast<double>(stats.trialSearchCalls);
  bench.counters["level2"] = static_cast<double>(stats.secondLevelSearches);
}

}  // namespace

int main(int argc, char** argv) {
  for (const Fixed& p : FixedPuzzles()) {
    benchmark::RegisterBenchmark((std::string("Solve/") + p.name).c_str(), SolveBench,
                                 FromRows(p.rows))
        ->Unit(benchmark::kMillisecond);
  }
  for (const char* name : kSecondLevelPuzzles) {
    const std::string path = std::string(TOBIRA_PUZZLE_DIR) + "/" + name;
    PuzzleState state;
    std::string message;
    if (!tobira::textgrid::LoadTextGridFile(path, state, message)) {
      std::fprintf(stderr, "skipped: %s\n", message.c_str());
      continue;
    }
    benchmark::RegisterBenchmark((std::string("Solve/") + name).c_str(), SolveBench, state)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
