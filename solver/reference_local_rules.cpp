// The four local rules. Each is one scan over the cells, column by column
// and top to bottom within a column, reading the board afresh at every test
// so that a rule sees its own earlier moves of the same scan. Several rules
// give up the rest of a column after acting on a cell: that keeps one pass
// from chaining deductions down a column on half-settled edges, and the next
// pass picks the cells up again.
#include "solver/reference_solver.h"

namespace tobira::reference {
namespace {

// A neighbouring cell holds a white circle, resolved or not. A position off
// the board holds no circle.
bool HoldsWhite(const PuzzleState& state, int x, int y) {
  return state.OnBoard(x, y) && CellCode(state.At(x, y)) == CELL_WHITE;
}

void MakeHorizontal(PuzzleState& state, int x, int y) {
  SetLine(state, x - 1, y);
  SetLine(state, x + 1, y);
  SetCross(state, x, y - 1);
  SetCross(state, x, y + 1);
}

void MakeVertical(PuzzleState& state, int x, int y) {
  SetLine(state, x, y - 1);
  SetLine(state, x, y + 1);
  SetCross(state, x - 1, y);
  SetCross(state, x + 1, y);
}

// Directions around a black circle, in the order its steps visit them.
enum Dir { kUp = 0, kLeft = 1, kDown = 2, kRight = 3 };
constexpr int kDx[4] = {0, -1, 0, 1};
constexpr int kDy[4] = {-1, 0, 1, 0};
constexpr Dir Opposite(Dir d) { return static_cast<Dir>((d + 2) % 4); }

struct Around {
  int x;
  int y;
  // Near edge, neighbour cell, far edge: 1, 2, 3 positions toward d.
  int NearX(Dir d) const { return x + kDx[d]; }
  int NearY(Dir d) const { return y + kDy[d]; }
  int CellX(Dir d) const { return x + 2 * kDx[d]; }
  int CellY(Dir d) const { return y + 2 * kDy[d]; }
  int FarX(Dir d) const { return x + 3 * kDx[d]; }
  int FarY(Dir d) const { return y + 3 * kDy[d]; }
  // The neighbour's two edges across d: left then right for up/down, above
  // then below for left/right.
  int Side1X(Dir d) const { return CellX(d) - (kDx[d] == 0 ? 1 : 0); }
  int Side1Y(Dir d) const { return CellY(d) - (kDy[d] == 0 ? 1 : 0); }
  int Side2X(Dir d) const { return CellX(d) + (kDx[d] == 0 ? 1 : 0); }
  int Side2Y(Dir d) const { return CellY(d) + (kDy[d] == 0 ? 1 : 0); }
};

std::uint8_t Near(const PuzzleState& s, const Around& a, Dir d) {
  return s.At(a.NearX(d), a.NearY(d));
}
std::uint8_t Far(const PuzzleState& s, const Around& a, Dir d) {
  return s.At(a.FarX(d), a.FarY(d));
}
// The far edge is read only once the near edge is known to be a line.
bool Straight(const PuzzleState& s, const Around& a, Dir d) {
  return Near(s, a, d) == EDGE_LINE && Far(s, a, d) == EDGE_LINE;
}

enum class StepResult { Continue, LeaveColumn };

// Lays the line out of the circle toward o, two edges straight.
StepResult Extend(PuzzleState& s, const Around& a, Dir o) {
  if (Near(s, a, o) == EDGE_LINE) return StepResult::Continue;
  SetLine(s, a.NearX(o), a.NearY(o));
  SetLine(s, a.FarX(o), a.FarY(o));
  SetCross(s, a.Side1X(o), a.Side1Y(o));
  SetCross(s, a.Side2X(o), a.Side2Y(o));
  const int mx = a.CellX(o);
  const int my = a.CellY(o);
  if (s.OnBoard(mx, my) && !IsResolved(s.At(mx, my))) MarkResolved(s, mx, my);

  // The other axis: up/down when o is horizontal, left/right when vertical.
  const Dir p = (o == kUp || o == kDown) ? kLeft : kUp;
  const Dir q = Opposite(p);
  if (Near(s, a, p) != EDGE_UNDECIDED && Near(s, a, q) != EDGE_UNDECIDED &&
      (Straight(s, a, p) || Straight(s, a, q))) {
    s.Cell(a.x, a.y) = CELL_BLACK + RESOLVED_OFFSET;
    --s.openCells;
    return StepResult::LeaveColumn;
  }
  return StepResult::Continue;
}

StepResult BlackDirectionStep(PuzzleState& s, const Around& a, Dir d) {
  const Dir o = Opposite(d);
  if (Near(s, a, d) == EDGE_CROSS) return Extend(s, a, o);
  if (Far(s, a, d) == EDGE_CROSS) {
    SetCross(s, a.NearX(d), a.NearY(d));
    return Extend(s, a, o);
  }
  if (Near(s, a, o) == EDGE_LINE ||
      s.At(a.Side1X(d), a.Side1Y(d)) == EDGE_LINE ||
      s.At(a.Side2X(d), a.Side2Y(d)) == EDGE_LINE) {
    SetCross(s, a.NearX(d), a.NearY(d));
  }
  return StepResult::Continue;
}

}  // namespace

void ApplyWhiteRule(PuzzleState& state) {
  const int maxX = 2 * state.boardWidth - 1;
  const int maxY = 2 * state.boardHeight - 1;
  for (int x = 1; x <= maxX; x += 2) {
    for (int y = 1; y <= maxY; y += 2) {
      if (state.At(x, y) != CELL_WHITE) continue;
      const std::uint8_t up = state.At(x, y - 1);
      const std::uint8_t down = state.At(x, y + 1);
      const std::uint8_t left = state.At(x - 1, y);
      const std::uint8_t right = state.At(x + 1, y);
      bool resolve = false;
      if (up == EDGE_CROSS || down == EDGE_CROSS || left == EDGE_LINE ||
          right == EDGE_LINE) {
        MakeHorizontal(state, x, y);
        resolve = true;
      } else if (up == EDGE_LINE || down == EDGE_LINE || left == EDGE_CROSS ||
                 right == EDGE_CROSS) {
        MakeVertical(state, x, y);
        resolve = true;
      } else if (HoldsWhite(state, x, y - 2) && HoldsWhite(state, x, y + 2)) {
        // The middle of three in a column cannot be passed vertically.
        MakeHorizontal(state, x, y);
        resolve = true;
      } else if (HoldsWhite(state, x - 2, y) && HoldsWhite(state, x + 2, y)) {
        MakeVertical(state, x, y);
        resolve = true;
      } else {
        // A white neighbour on one side and a line beyond the neighbour on
        // the other would leave no turn if the line ran that way.
        if (HoldsWhite(state, x, y + 2) && state.At(x, y - 3) == EDGE_LINE)
          SetCross(state, x, y - 1);
        if (HoldsWhite(state, x, y - 2) && state.At(x, y + 3) == EDGE_LINE)
          SetCross(state, x, y + 1);
        if (HoldsWhite(state, x + 2, y) && state.At(x - 3, y) == EDGE_LINE)
          SetCross(state, x - 1, y);
        if (HoldsWhite(state, x - 2, y) && state.At(x + 3, y) == EDGE_LINE)
          SetCross(state, x + 1, y);
      }
      if (resolve) {
        MarkResolved(state, x, y);
        break;  // on to the next column
      }
    }
  }
}

void ApplyWhiteTurnRule(PuzzleState& state) {
  const int maxX = 2 * state.boardWidth - 1;
  const int maxY = 2 * state.boardHeight - 1;
  for (int x = 1; x <= maxX; x += 2) {
    for (int y = 1; y <= maxY; y += 2) {
      if (state.At(x, y) != CELL_WHITE + RESOLVED_OFFSET) continue;
      int ax, ay, bx, by;
      if (state.At(x, y - 1) == EDGE_LINE) {
        ax = x; ay = y - 3; bx = x; by = y + 3;
      } else {
        ax = x - 3; ay = y; bx = x + 3; by = y;
      }
      const std::uint8_t a = state.At(ax, ay);
      const std::uint8_t b = state.At(bx, by);
      if (a == EDGE_LINE && b == EDGE_LINE) {
        state.statusCode = STATUS_INCONSISTENT;
        return;
      }
      if (a == EDGE_LINE && b == EDGE_UNDECIDED) {
        SetCross(state, bx, by);
      } else if (a == EDGE_UNDECIDED && b == EDGE_LINE) {
        SetCross(state, ax, ay);
      }
    }
  }
}

void ApplyBlackRule(PuzzleState& state) {
  const int maxX = 2 * state.boardWidth - 1;
  const int maxY = 2 * state.boardHeight - 1;
  for (int x = 1; x <= maxX; x += 2) {
    for (int y = 1; y <= maxY; y += 2) {
      if (state.At(x, y) != CELL_BLACK) continue;
      const Around a{x, y};
      bool leave = false;
      for (Dir d : {kUp, kLeft, kDown, kRight}) {
        if (BlackDirectionStep(state, a, d) == StepResult::LeaveColumn) {
          leave = true;
          break;
        }
      }
      if (leave) break;  // on to the next column
      if (state.At(x, y) == CELL_BLACK &&
          Near(state, a, kUp) != EDGE_UNDECIDED &&
          Near(state, a, kLeft) != EDGE_UNDECIDED &&
          Near(state, a, kDown) != EDGE_UNDECIDED &&
          Near(state, a, kRight) != EDGE_UNDECIDED &&
          (Straight(state, a, kLeft) || Straight(state, a, kRight)) &&
          (Straight(state, a, kUp) || Straight(state, a, kDown))) {
        MarkResolved(state, x, y);
      }
    }
  }
}

void ApplyDegreeRule(PuzzleState& state) {
  const int maxX = 2 * state.boardWidth - 1;
  const int maxY = 2 * state.boardHeight - 1;
  for (int x = 1; x <= maxX; x += 2) {
    for (int y = 1; y <= maxY; y += 2) {
      if (state.At(x, y) != CELL_PLAIN) continue;
      // Edges in the order above, left, below, right.
      const int ex[4] = {x, x - 1, x, x + 1};
      const int ey[4] = {y - 1, y, y + 1, y};
      int lines = 0;
      int crosses = 0;
      int last = -1;  // index of the last undecided edge
      for (int k = 0; k < 4; ++k) {
        const std::uint8_t e = state.At(ex[k], ey[k]);
        if (e == EDGE_LINE) ++lines;
        else if (e == EDGE_CROSS) ++crosses;
        else if (e == EDGE_UNDECIDED) last = k;
      }
      // The completing moves go to the last undecided edge; a board holding
      // some other value on an edge has none, and then no move is made.
      auto crossLast = [&] { if (last >= 0) SetCross(state, ex[last], ey[last]); };
      auto lineLast = [&] { if (last >= 0) SetLine(state, ex[last], ey[last]); };
      if (lines >= 3) {  // the loop would branch
        state.statusCode = STATUS_INCONSISTENT;
        return;
      }
      if (crosses == 4 || (crosses == 2 && lines == 2)) {
        MarkResolved(state, x, y);
        break;
      }
      if (crosses == 3) {
        if (lines == 1) {  // the loop would end here
          state.statusCode = STATUS_INCONSISTENT;
          return;
        }
        crossLast();
        MarkResolved(state, x, y);
        break;
      }
      if (crosses == 1 && lines == 2) {
        crossLast();
        MarkResolved(state, x, y);
        break;
      }
      if (crosses == 2 && lines == 1) {
        lineLast();
        MarkResolved(state, x, y);
        break;
      }
      if (crosses == 0 && lines == 2) {
        crossLast();
        break;
      }
    }
  }
}

}  // namespace tobira::reference
