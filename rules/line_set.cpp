/*
 * Turns the lines of a board into lists, a position grid, ordered loops and connected pieces,
 * stepping in doubled coordinates, where a neighbouring cell lies two away and the edge between
 * them one. LoopsOf follows a single path and relies on each cell having two lines or none;
 * PiecesOf floods outwards instead and so takes any drawing, with branches and loose ends.
 */
#include "rules/line_set.h"

#include <algorithm>

namespace tobira::rules {
namespace {

// Left, right, up, down is the order LeavingEdges lists sides in, and it also decides which way
// LoopsOf sets off.
constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};

bool ScanOrder(const BoardPosition& a, const BoardPosition& b) {
  return a.x != b.x ? a.x < b.x : a.y < b.y;
}

}  // namespace

std::vector<BoardPosition> LinesOf(const PuzzleState& state) {
  return EdgesWhere(state.boardWidth, state.boardHeight,
                    [&](int x, int y) { return state.board[GridIndex(x, y)] == EDGE_LINE; });
}

LineGrid GridOf(const std::vector<BoardPosition>& lines) {
  LineGrid g{};
  for (BoardPosition e : lines) g[GridIndex(e.x, e.y)] = 1;
  return g;
}

std::vector<std::vector<BoardPosition>> LoopsOf(const std::vector<BoardPosition>& lines) {
  const LineGrid line = GridOf(lines);
  std::array<std::uint8_t, kGridSize> seen{};
  std::vector<std::vector<BoardPosition>> loops;
  // The edges (1, 2), (2, 1), (2, 3), (3, 2) around four cells start a walk at (1, 1) that goes on
  // to (3, 1), (3, 3) and (1, 3). The other three edges then find their first cell seen and add no
  // loop.
  for (BoardPosition e : lines) {
    BoardPosition start = FirstCell(e);
    if (seen[GridIndex(start.x, start.y)]) continue;
    std::vector<BoardPosition> cells;
    BoardPosition at = start;
    BoardPosition from{-1, -1};
    for (;;) {
      seen[GridIndex(at.x, at.y)] = 1;
      cells.push_back(at);
      BoardPosition next{-1, -1};
      for (int d = 0; d < 4; ++d) {
        const int ex = at.x + kDx[d], ey = at.y + kDy[d];
        if (ex < 0 || ey < 0 || ex >= kGridColumns || ey >= kGridRows) continue;
        if (!line[GridIndex(ex, ey)]) continue;
        const BoardPosition n{at.x + 2 * kDx[d], at.y + 2 * kDy[d]};
        // Without this test the walk could turn back along the line it came by.
        if (n == from) continue;
        next = n;
        break;
      }
      if (next == start || next.x < 0) break;
      from = at;
      at = next;
    }
    loops.push_back(std::move(cells));
  }
  return loops;
}

std::vector<Piece> PiecesOf(const PuzzleState& s) {
  const DrawnLines line{s};
  auto linesAt = [&](int x, int y) {
    int n = 0;
    for (int d = 0; d < 4; ++d) n += line(x + kDx[d], y + kDy[d]) == EDGE_LINE;
    return n;
  };
  std::vector<Piece> pieces;
  std::vector<std::uint8_t> seen(kGridSize, 0);
  for (int x = 1; x < 2 * s.boardWidth; x += 2) {
    for (int y = 1; y < 2 * s.boardHeight; y += 2) {
      if (seen[GridIndex(x, y)] || linesAt(x, y) == 0) continue;
      Piece piece;
      std::vector<BoardPosition> todo{{x, y}};
      seen[GridIndex(x, y)] = 1;
      while (!todo.empty()) {
        const BoardPosition c = todo.back();
        todo.pop_back();
        if (linesAt(c.x, c.y) != 2) piece.closed = false;
        if (CellCode(s.At(c.x, c.y)) != CELL_PLAIN) ++piece.circles;
        for (int d = 0; d < 4; ++d) {
          const int ex = c.x + kDx[d], ey = c.y + kDy[d];
          const int nx = c.x + 2 * kDx[d], ny = c.y + 2 * kDy[d];
          if (line(ex, ey) != EDGE_LINE) continue;
          // Each edge is taken from the cell on its left or above.
          if (kDx[d] + kDy[d] > 0) piece.edges.push_back({ex, ey});
          if (!s.OnBoard(nx, ny) || seen[GridIndex(nx, ny)]) continue;
          // Marked when queued, not when taken out, so a cell reached from two sides is handled
          // once and its circle counts once.
          seen[GridIndex(nx, ny)] = 1;
          todo.push_back({nx, ny});
        }
      }
      std::sort(piece.edges.begin(), piece.edges.end(), ScanOrder);
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

std::vector<BoardPosition> LeavingEdges(const std::vector<BoardPosition>& cells,
                                        const std::array<std::uint8_t, kGridSize>& mark,
                                        int width, int height) {
  std::vector<BoardPosition> leaving;
  for (BoardPosition c : cells)
    for (int d = 0; d < 4; ++d) {
      const int ex = c.x + kDx[d], ey = c.y + kDy[d];
      // An edge inside the border has a cell on both sides, so the lookup in mark below stays on
      // the board.
      if (ex <= 0 || ey <= 0 || ex >= 2 * width || ey >= 2 * height) continue;
      if (mark[GridIndex(c.x + 2 * kDx[d], c.y + 2 * kDy[d])]) continue;
      leaving.push_back({ex, ey});
    }
  return leaving;
}

}  // namespace tobira::rules
