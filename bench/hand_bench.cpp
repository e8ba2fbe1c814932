// Time of what runs on the window's thread while solving by hand: the hint
// (at most two runs of the rules from the circles), the check of the drawn loop and
// the mistakes (each paint with "間違いを表示" on), on the largest published
// puzzle with half of its loop drawn and with all of it.
#include <benchmark/benchmark.h>

#include <string>

#include "formats/text_grid.h"
#include "interaction/hand_check.h"
#include "interaction/hint.h"
#include "solver/solver.h"

namespace {

// The puzzle with the first `share` of its loop's lines (in scan order) drawn.
tobira::PuzzleState Drawn(double share) {
  tobira::PuzzleState puzzle;
  std::string message;
  const std::string path = std::string(TOBIRA_PUZZLE_DIR) + "/p108-31x45.txt";
  if (!tobira::textgrid::LoadTextGridFile(path, puzzle, message)) return puzzle;
  tobira::PuzzleState solved = puzzle;
  tobira::SolvePuzzle(solved);
  const auto lines = tobira::DrawnLines(solved);
  const auto count = static_cast<std::size_t>(share * static_cast<double>(lines.size()));
  for (std::size_t k = 0; k < count; ++k)
    puzzle.board[tobira::GridIndex(lines[k].x, lines[k].y)] = tobira::EDGE_LINE;
  return puzzle;
}

void BM_HintHalfDrawn(benchmark::State& bench) {
  const tobira::PuzzleState state = Drawn(0.5);
  for (auto _ : bench) benchmark::DoNotOptimize(tobira::FindHint(state));
}
// Every line the rules find drawn: the hint runs the rules to their end
// twice and finds nothing, its longest case.
void BM_HintNothingLeft(benchmark::State& bench) {
  tobira::PuzzleState state = Drawn(0.0);
  for (;;) {
    const tobira::Hint hint = tobira::FindHint(state);
    if (hint.kind != tobira::Hint::Kind::Line) break;
    state.board[tobira::GridIndex(hint.edge.x, hint.edge.y)] = tobira::EDGE_LINE;
  }
  for (auto _ : bench) benchmark::DoNotOptimize(tobira::FindHint(state));
}
void BM_CheckFullLoop(benchmark::State& bench) {
  const tobira::PuzzleState state = Drawn(1.0);
  for (auto _ : bench) benchmark::DoNotOptimize(tobira::CheckDrawnLoop(state));
}
void BM_MistakesHalfDrawn(benchmark::State& bench) {
  const tobira::PuzzleState state = Drawn(0.5);
  for (auto _ : bench) benchmark::DoNotOptimize(tobira::FindMistakes(state));
}
BENCHMARK(BM_HintHalfDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintNothingLeft)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckFullLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MistakesHalfDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
