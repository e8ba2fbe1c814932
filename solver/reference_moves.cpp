#include "solver/reference_solver.h"

namespace tobira::reference {

void SetLine(PuzzleState& state, int x, int y) {
  // Beyond the border every position counts as a cross, so a line there is
  // impossible; nothing outside the board is ever written.
  if (!state.OnBoard(x, y)) {
    state.statusCode = STATUS_INCONSISTENT;
    return;
  }
  std::uint8_t& edge = state.Cell(x, y);
  if (edge == EDGE_LINE) return;
  if (edge == EDGE_CROSS) {
    state.statusCode = STATUS_INCONSISTENT;
    return;
  }
  edge = EDGE_LINE;
  ++state.lineCount;
  state.changed = 1;
}

void SetCross(PuzzleState& state, int x, int y) {
  if (!state.OnBoard(x, y)) return;  // already a cross, by convention
  std::uint8_t& edge = state.Cell(x, y);
  if (edge == EDGE_CROSS) return;
  if (edge == EDGE_LINE) {
    state.statusCode = STATUS_INCONSISTENT;
    return;
  }
  state.changed = 1;
  edge = EDGE_CROSS;
}

void MarkResolved(PuzzleState& state, int x, int y) {
  if (!state.OnBoard(x, y)) return;
  state.Cell(x, y) = static_cast<std::uint8_t>(state.Cell(x, y) + RESOLVED_OFFSET);
  --state.openCells;
}

}  // namespace tobira::reference
