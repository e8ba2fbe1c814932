#include "solver/reference_solver.h"

namespace tobira::reference {
namespace {

void ClearVisited(PuzzleState& state) {
  for (int x = 0; x <= 2 * state.boardWidth; ++x)
    for (int y = 0; y <= 2 * state.boardHeight; ++y)
      state.visited[GridIndex(x, y)] = 0;
}

bool HasLine(const PuzzleState& state, int x, int y) {
  return state.At(x, y - 1) == EDGE_LINE || state.At(x - 1, y) == EDGE_LINE ||
         state.At(x, y + 1) == EDGE_LINE || state.At(x + 1, y) == EDGE_LINE;
}

// Column test (vertical) or row test (horizontal) on the ends a and b of a
// fragment of count cells. Returns false when it found a closed loop with
// lines outside it.
bool EndsTest(PuzzleState& state, CellPos a, CellPos b, int count, bool vertical) {
  const bool sameLine = vertical ? a.x == b.x : a.y == b.y;
  if (!sameLine || state.lineCount <= count) return true;
  const int dx = vertical ? 0 : 1;
  const int dy = vertical ? 1 : 0;
  const bool bBefore = b.x == a.x - 2 * dx && b.y == a.y - 2 * dy;
  const bool bAfter = b.x == a.x + 2 * dx && b.y == a.y + 2 * dy;
  const int beforeX = a.x - dx, beforeY = a.y - dy;
  const int afterX = a.x + dx, afterY = a.y + dy;
  // Drawing the edge between neighbouring ends would close a loop that
  // leaves other lines out.
  if (bBefore && state.At(beforeX, beforeY) == EDGE_UNDECIDED)
    SetCross(state, beforeX, beforeY);
  if (bAfter && state.At(afterX, afterY) == EDGE_UNDECIDED)
    SetCross(state, afterX, afterY);
  // Neighbouring ends already joined: a closed loop (two cells joined by
  // their only line are no loop, hence more than three).
  if (bBefore && state.At(beforeX, beforeY) == EDGE_LINE && count > 3) {
    state.statusCode = STATUS_INCONSISTENT;
    return false;
  }
  if (bAfter && state.At(afterX, afterY) == EDGE_LINE && count > 3) {
    state.statusCode = STATUS_INCONSISTENT;
    return false;
  }
  return true;
}

}  // namespace

CellPos TraceFragment(PuzzleState& state, CellPos start, int& count) {
  // Above, left, below, right: the first unvisited cell along a line wins.
  constexpr int kDx[4] = {0, -1, 0, 1};
  constexpr int kDy[4] = {-1, 0, 1, 0};
  CellPos at = start;
  for (;;) {
    bool moved = false;
    for (int k = 0; k < 4; ++k) {
      const int nx = at.x + 2 * kDx[k];
      const int ny = at.y + 2 * kDy[k];
      // The target must lie on the board: a line on the border (which no
      // move can make, but a damaged board could hold) is not followed out.
      if (state.At(at.x + kDx[k], at.y + kDy[k]) == EDGE_LINE &&
          state.OnBoard(nx, ny) && state.visited[GridIndex(nx, ny)] == 0) {
        at = {nx, ny};
        state.visited[GridIndex(nx, ny)] = 1;
        ++count;
        moved = true;
        break;
      }
    }
    if (!moved) return at;
  }
}

void ApplyFragmentRule(PuzzleState& state, SolverStats* stats) {
  if (stats) ++stats->fragmentRuleCalls;
  ClearVisited(state);
  const int maxX = 2 * state.boardWidth - 1;
  const int maxY = 2 * state.boardHeight - 1;
  for (int x = 1; x <= maxX; x += 2) {
    for (int y = 1; y <= maxY; y += 2) {
      if (state.visited[GridIndex(x, y)] != 0) continue;
      if (!HasLine(state, x, y)) continue;
      state.visited[GridIndex(x, y)] = 1;
      int count = 1;
      const CellPos a = TraceFragment(state, {x, y}, count);
      const CellPos b = TraceFragment(state, {x, y}, count);
      if (!EndsTest(state, a, b, count, /*vertical=*/true)) return;
      if (!EndsTest(state, a, b, count, /*vertical=*/false)) return;
    }
  }
}

void CheckSingleLoop(PuzzleState& state, SolverStats* stats) {
  if (stats) ++stats->loopChecks;
  ClearVisited(state);
  const int maxX = 2 * state.boardWidth - 1;
  const int maxY = 2 * state.boardHeight - 1;
  for (int x = 1; x <= maxX; x += 2) {
    for (int y = 1; y <= maxY; y += 2) {
      if (!HasLine(state, x, y)) continue;
      state.visited[GridIndex(x, y)] = 1;
      int count = 1;
      TraceFragment(state, {x, y}, count);
      if (count != state.lineCount) state.statusCode = STATUS_INCONSISTENT;
      return;
    }
  }
  // No line at all: an empty board is not one loop.
  state.statusCode = STATUS_INCONSISTENT;
}

}  // namespace tobira::reference
