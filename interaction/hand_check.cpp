#include "interaction/hand_check.h"

#include <algorithm>
#include <array>

namespace tobira {

namespace {

// Directions from a cell: above, left, below, right.
constexpr int kDx[4] = {0, -1, 0, 1};
constexpr int kDy[4] = {-1, 0, 1, 0};

bool Line(const PuzzleState& s, int x, int y) { return s.At(x, y) == EDGE_LINE; }

int Circle(const PuzzleState& s, int x, int y) { return CellCode(s.At(x, y)); }

int LinesAt(const PuzzleState& s, int x, int y) {
  int n = 0;
  for (int d = 0; d < 4; ++d) n += Line(s, x + kDx[d], y + kDy[d]) ? 1 : 0;
  return n;
}

bool Vertical(const PuzzleState& s, int x, int y) { return Line(s, x, y - 1) || Line(s, x, y + 1); }
bool Horizontal(const PuzzleState& s, int x, int y) { return Line(s, x - 1, y) || Line(s, x + 1, y); }

// Lines on two sides of the cell at a right angle.
bool Turns(const PuzzleState& s, int x, int y) { return Vertical(s, x, y) && Horizontal(s, x, y); }

// Lines on two opposite sides of the cell.
bool Straight(const PuzzleState& s, int x, int y) {
  return (Line(s, x, y - 1) && Line(s, x, y + 1)) || (Line(s, x - 1, y) && Line(s, x + 1, y));
}

// A white circle passed straight whose line also runs straight through the
// cells on both sides: it cannot turn next to the circle any more.
bool WhiteWithoutTurn(const PuzzleState& s, int x, int y) {
  if (Line(s, x - 1, y) && Line(s, x + 1, y) && Line(s, x - 3, y) && Line(s, x + 3, y)) return true;
  return Line(s, x, y - 1) && Line(s, x, y + 1) && Line(s, x, y - 3) && Line(s, x, y + 3);
}

// A black circle whose line turns in the next cell instead of running on.
bool BlackNeighbourTurns(const PuzzleState& s, int x, int y) {
  for (int d = 0; d < 4; ++d) {
    if (!Line(s, x + kDx[d], y + kDy[d])) continue;
    const int cx = x + 2 * kDx[d];
    const int cy = y + 2 * kDy[d];
    // The neighbour's two sides across the direction of the line.
    const bool across = kDx[d] == 0 ? Horizontal(s, cx, cy) : Vertical(s, cx, cy);
    if (across) return true;
  }
  return false;
}

bool ScanOrder(const BoardPosition& a, const BoardPosition& b) {
  return a.x != b.x ? a.x < b.x : a.y < b.y;
}

// Visits the cells column by column and top to bottom; visit returns true
// to stop.
template <typename Visit>
void ForEachCell(const PuzzleState& s, Visit visit) {
  for (int x = 1; x < 2 * s.boardWidth; x += 2) {
    for (int y = 1; y < 2 * s.boardHeight; y += 2) {
      if (visit(x, y)) return;
    }
  }
}

// The cells joined by lines, one group per piece of line.
struct Piece {
  std::vector<BoardPosition> edges;  // in scan order
  bool closed = true;                // every cell has exactly two lines
  int circles = 0;
};

std::vector<Piece> Pieces(const PuzzleState& s) {
  std::vector<Piece> pieces;
  std::vector<std::uint8_t> seen(kGridSize, 0);
  ForEachCell(s, [&](int x, int y) {
    if (seen[GridIndex(x, y)] || LinesAt(s, x, y) == 0) return false;
    Piece piece;
    std::vector<BoardPosition> todo{{x, y}};
    seen[GridIndex(x, y)] = 1;
    while (!todo.empty()) {
      const BoardPosition c = todo.back();
      todo.pop_back();
      if (LinesAt(s, c.x, c.y) != 2) piece.closed = false;
      if (Circle(s, c.x, c.y) != CELL_PLAIN) ++piece.circles;
      for (int d = 0; d < 4; ++d) {
        const int ex = c.x + kDx[d];
        const int ey = c.y + kDy[d];
        const int nx = c.x + 2 * kDx[d];
        const int ny = c.y + 2 * kDy[d];
        if (!Line(s, ex, ey)) continue;
        // Each edge is taken from the cell on its left or above.
        if (d >= 2) piece.edges.push_back({ex, ey});
        if (!s.OnBoard(nx, ny) || seen[GridIndex(nx, ny)]) continue;
        seen[GridIndex(nx, ny)] = 1;
        todo.push_back({nx, ny});
      }
    }
    std::sort(piece.edges.begin(), piece.edges.end(), ScanOrder);
    pieces.push_back(std::move(piece));
    return false;
  });
  return pieces;
}

int CircleCount(const PuzzleState& s) {
  int n = 0;
  ForEachCell(s, [&](int x, int y) {
    n += Circle(s, x, y) != CELL_PLAIN ? 1 : 0;
    return false;
  });
  return n;
}

// The first cell in scan order for which test holds.
template <typename Test>
bool FirstCell(const PuzzleState& s, Test test, BoardPosition& found) {
  bool any = false;
  ForEachCell(s, [&](int x, int y) {
    if (!test(x, y)) return false;
    found = {x, y};
    any = true;
    return true;
  });
  return any;
}

}  // namespace

LoopCheck CheckDrawnLoop(const PuzzleState& s) {
  LoopCheck result;
  auto cellProblem = [&](LoopProblem problem, auto test) {
    if (!FirstCell(s, test, result.cell)) return false;
    result.problem = problem;
    return true;
  };
  bool anyLine = false;
  ForEachCell(s, [&](int x, int y) { return anyLine = LinesAt(s, x, y) > 0; });
  if (!anyLine) {
    result.problem = LoopProblem::NoLine;
    return result;
  }
  if (cellProblem(LoopProblem::Branch, [&](int x, int y) { return LinesAt(s, x, y) >= 3; })) return result;
  if (cellProblem(LoopProblem::WhiteTurned, [&](int x, int y) {
        return Circle(s, x, y) == CELL_WHITE && Turns(s, x, y);
      })) return result;
  if (cellProblem(LoopProblem::BlackStraight, [&](int x, int y) {
        return Circle(s, x, y) == CELL_BLACK && Straight(s, x, y);
      })) return result;
  if (cellProblem(LoopProblem::WhiteNoTurn, [&](int x, int y) {
        return Circle(s, x, y) == CELL_WHITE && WhiteWithoutTurn(s, x, y);
      })) return result;
  if (cellProblem(LoopProblem::BlackNeighbourTurns, [&](int x, int y) {
        return Circle(s, x, y) == CELL_BLACK && BlackNeighbourTurns(s, x, y);
      })) return result;
  if (cellProblem(LoopProblem::CircleMissed, [&](int x, int y) {
        return Circle(s, x, y) != CELL_PLAIN && LinesAt(s, x, y) == 0;
      })) return result;
  if (cellProblem(LoopProblem::DeadEnd, [&](int x, int y) { return LinesAt(s, x, y) == 1; })) return result;
  // Every cell now has no line or two, so every piece is a closed loop.
  std::vector<Piece> pieces = Pieces(s);
  if (pieces.size() > 1) {
    result.problem = LoopProblem::SeveralLoops;
    result.edges = std::move(pieces[1].edges);
  }
  return result;
}

int StatusForProblem(LoopProblem problem) {
  switch (problem) {
    case LoopProblem::None: return STATUS_HAND_SOLVED;
    case LoopProblem::NoLine: return STATUS_CHECK_NO_LINE;
    case LoopProblem::Branch: return STATUS_CHECK_BRANCH;
    case LoopProblem::WhiteTurned: return STATUS_CHECK_WHITE_TURNED;
    case LoopProblem::BlackStraight: return STATUS_CHECK_BLACK_STRAIGHT;
    case LoopProblem::WhiteNoTurn: return STATUS_CHECK_WHITE_NO_TURN;
    case LoopProblem::BlackNeighbourTurns: return STATUS_CHECK_BLACK_NEIGHBOUR_TURNS;
    case LoopProblem::CircleMissed: return STATUS_CHECK_CIRCLE_MISSED;
    case LoopProblem::DeadEnd: return STATUS_CHECK_DEAD_END;
    case LoopProblem::SeveralLoops: return STATUS_CHECK_SEVERAL_LOOPS;
  }
  return STATUS_NONE;
}

Mistakes FindMistakes(const PuzzleState& s) {
  Mistakes m;
  ForEachCell(s, [&](int x, int y) {
    const int circle = Circle(s, x, y);
    const bool wrong = LinesAt(s, x, y) >= 3 ||
                       (circle == CELL_WHITE && (Turns(s, x, y) || WhiteWithoutTurn(s, x, y))) ||
                       (circle == CELL_BLACK && (Straight(s, x, y) || BlackNeighbourTurns(s, x, y)));
    if (wrong) m.cells.push_back({x, y});
    return false;
  });
  const int circles = CircleCount(s);
  for (const Piece& piece : Pieces(s)) {
    if (piece.closed && piece.circles < circles) {
      m.edges.insert(m.edges.end(), piece.edges.begin(), piece.edges.end());
    }
  }
  std::sort(m.edges.begin(), m.edges.end(), ScanOrder);
  return m;
}

std::vector<BoardPosition> DrawnLines(const PuzzleState& s) {
  std::vector<BoardPosition> lines;
  for (int x = 1; x < 2 * s.boardWidth; ++x) {
    for (int y = 1; y < 2 * s.boardHeight; ++y) {
      if (IsEdgePosition(x, y) && Line(s, x, y)) lines.push_back({x, y});
    }
  }
  return lines;
}

}  // namespace tobira
