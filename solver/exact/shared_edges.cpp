#include "solver/exact/shared_edges.h"

#include <algorithm>
#include <atomic>

#include "solver/exact/loop_sat.h"

namespace tobira::exact {
namespace {

template <typename F>
void ForEachInnerEdge(const PuzzleState& puzzle, F f) {
  for (int x = 1; x < 2 * puzzle.boardWidth; ++x)
    for (int y = 1; y < 2 * puzzle.boardHeight; ++y)
      if (IsEdgePosition(x, y)) f(BoardPosition{x, y});
}

bool HasCircle(const PuzzleState& puzzle) {
  for (int x = 1; x < 2 * puzzle.boardWidth; x += 2)
    for (int y = 1; y < 2 * puzzle.boardHeight; y += 2)
      if (CellCode(puzzle.board[GridIndex(x, y)]) != CELL_PLAIN) return true;
  return false;
}

}  // namespace

SharedEdges FindSharedEdges(const PuzzleState& puzzle, const std::vector<Solution>& known,
                            SolveControl* control, long maxRounds) {
  SharedEdges result;
  // Without circles every inner edge lies on the loop round some 2 x 2
  // block and off another: nothing is shared.
  if (!HasCircle(puzzle)) {
    result.finished = true;
    result.solutions = 2;
    return result;
  }
  LoopSat sat(puzzle, control);
  sat.LimitRounds(maxRounds);
  if (!sat.Consistent()) {
    result.finished = true;
    return result;
  }
  std::vector<Solution> solutions = known;
  if (solutions.empty()) {
    Solution first;
    const LoopSat::Answer a = sat.FindDiffering({}, first);
    result.outOfBudget = a == LoopSat::Answer::OutOfRounds;
    if (a == LoopSat::Answer::Cancelled || result.outOfBudget) return result;
    if (a == LoopSat::Answer::None) {
      result.finished = true;
      return result;
    }
    solutions.push_back(std::move(first));
  }
  Grid line{};
  for (BoardPosition e : solutions.front().lines) line[GridIndex(e.x, e.y)] = 1;
  // What every solution met so far agrees on: each edge the rules left
  // open, with its value in the first solution, while no other differs.
  std::vector<LoopSat::Flip> open;
  ForEachInnerEdge(puzzle, [&](BoardPosition e) {
    if (sat.Deduced(e) == EDGE_UNDECIDED) open.push_back({e, line[GridIndex(e.x, e.y)] != 0});
  });
  bool several = solutions.size() > 1;
  auto keepAgreeing = [&open](const Solution& s) {
    Grid other{};
    for (BoardPosition e : s.lines) other[GridIndex(e.x, e.y)] = 1;
    std::erase_if(open, [&other](const LoopSat::Flip& f) {
      return (other[GridIndex(f.edge.x, f.edge.y)] != 0) != f.line;
    });
  };
  for (std::size_t i = 1; i < solutions.size(); ++i) keepAgreeing(solutions[i]);
  const int total = static_cast<int>(open.size());
  if (control) control->totalEdges.store(total, std::memory_order_relaxed);
  // One question for all the edges still open at once: either a solution
  // that differs in some of them (which then leave) or a proof that none
  // does, so a unique puzzle takes one question after its first solution.
  while (!open.empty()) {
    if (control) {
      control->decidedEdges.store(total - static_cast<int>(open.size()), std::memory_order_relaxed);
    }
    Solution other;
    const LoopSat::Answer a = sat.FindDiffering(open, other);
    result.outOfBudget = a == LoopSat::Answer::OutOfRounds;
    if (a == LoopSat::Answer::Cancelled || result.outOfBudget) return result;
    if (a == LoopSat::Answer::None) break;
    several = true;
    keepAgreeing(other);
  }
  if (control) control->decidedEdges.store(total, std::memory_order_relaxed);
  Grid shared{};
  for (const LoopSat::Flip& f : open) shared[GridIndex(f.edge.x, f.edge.y)] = 1;
  ForEachInnerEdge(puzzle, [&](BoardPosition e) {
    const std::uint8_t d = sat.Deduced(e);
    const bool isLine = d == EDGE_LINE || (d == EDGE_UNDECIDED && shared[GridIndex(e.x, e.y)] &&
                                           line[GridIndex(e.x, e.y)]);
    const bool isCross = d == EDGE_CROSS || (d == EDGE_UNDECIDED && shared[GridIndex(e.x, e.y)] &&
                                             !line[GridIndex(e.x, e.y)]);
    if (isLine) result.always.push_back(e);
    if (isCross) result.never.push_back(e);
  });
  result.finished = true;
  result.solutions = several ? 2 : 1;
  return result;
}

}  // namespace tobira::exact
