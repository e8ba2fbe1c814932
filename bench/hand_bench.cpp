// Time of what runs on the window's thread while solving by hand: the hint
// (at most two runs of the rules from the circles), the check of the drawn loop and
// the mistakes (each paint with "間違いを表示" on), on the largest published
// puzzle with half of its loop drawn and with all of it; and a drag over 30
// edges through the interaction, drawing lines or placing crosses by hand,
// each with the marks a paint of the view asks for after it.
#include <benchmark/benchmark.h>

#include <string>

#include "formats/text_grid.h"
#include "interaction/hand_check.h"
#include "interaction/hint.h"
#include "interaction/interaction.h"
#include "platform/recording_window.h"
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
// A drag along row 20 over 30 cells and back, lines with the left button or
// crosses with the right one: the first pass places, the way back takes
// them away again (its first edge chooses). Time per edge.
void Drag30(benchmark::State& bench, bool crosses) {
  tobira::PuzzleState state = Drawn(0.0);
  state.mode = tobira::MODE_SOLVE_MOVES;
  state.layoutState = tobira::LAYOUT_PAINTED;
  tobira::platform::RecordingWindow window;
  tobira::Interaction ui(state, window, window, window);
  ui.SetHandCrosses(crosses);
  auto centre = [](int i) { return tobira::platform::Point{25 + 27 * i + 13, 50 + 27 * 20 + 13}; };
  for (auto _ : bench) {
    for (int pass = 0; pass < 2; ++pass) {
      const bool back = pass == 1;
      if (crosses) ui.OnRightButtonDown(centre(back ? 30 : 0));
      else ui.OnLeftButtonDown(centre(back ? 30 : 0));
      for (int k = 1; k <= 30; ++k) {
        ui.OnMouseMove(centre(back ? 30 - k : k));
        benchmark::DoNotOptimize(ui.Marks());
      }
      if (crosses) ui.OnRightButtonUp({});
      else ui.OnLeftButtonUp({});
      // Lines drawn are taken back by undo so that the next round starts
      // from the same board.
      if (!crosses) {
        for (int k = 0; k < 30; ++k) ui.OnUndo();
        break;
      }
    }
    window.Clear();
  }
  bench.SetItemsProcessed(bench.iterations() * (crosses ? 60 : 30));
}
void BM_LineDragOver30Edges(benchmark::State& bench) { Drag30(bench, false); }
void BM_CrossDragOver30EdgesAndBack(benchmark::State& bench) { Drag30(bench, true); }
BENCHMARK(BM_LineDragOver30Edges)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossDragOver30EdgesAndBack)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_HintHalfDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintNothingLeft)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckFullLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MistakesHalfDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
