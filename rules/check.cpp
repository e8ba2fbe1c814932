/*
 * Judges lines against the loop rules by running the cells of a board through the shared rule
 * table. FirstBroken stops at the first break and hands back the edges it read, MistakesOf gathers
 * the breaks that further drawing cannot undo, and IsLoopSolution answers yes or no for lines
 * given apart from the board. Where loops are counted the cell rules come first, since the count
 * means something only once each cell has two lines or none.
 */
#include "rules/check.h"

#include <algorithm>

#include "rules/line_set.h"

namespace tobira::rules {
namespace {

bool ScanOrder(const BoardPosition& a, const BoardPosition& b) {
  return a.x != b.x ? a.x < b.x : a.y < b.y;
}

std::uint8_t CircleAt(const PuzzleState& s, int x, int y) {
  return CellCode(s.board[GridIndex(x, y)]);
}

// The inner edges a way read at cell (x, y), in scan order.
std::vector<BoardPosition> EdgesOf(const PuzzleState& s, const Way& way, int x, int y) {
  std::vector<BoardPosition> edges;
  for (Literal l : way.Literals()) {
    const int ex = x + l.dx, ey = y + l.dy;
    // A way may also match on edges at or past the border, which are dropped here. On a board of
    // at least two cells each way, a dead end at (1, 1) reads four edges and keeps (1, 2) and (2,
    // 1).
    if (ex > 0 && ey > 0 && ex < 2 * s.boardWidth && ey < 2 * s.boardHeight) edges.push_back({ex, ey});
  }
  std::sort(edges.begin(), edges.end(), ScanOrder);
  return edges;
}

}  // namespace

Finding FirstBroken(const PuzzleState& s) {
  Finding f;
  const DrawnLines line{s};
  const std::vector<BoardPosition> lines = LinesOf(s);
  // Tested first, because an empty board without circles would match no cell rule and come out as
  // finished.
  if (lines.empty()) {
    f.rule = Rule::NoLine;
    return f;
  }
  for (const CellRule& r : CellRules()) {
    for (int x = 1; x < 2 * s.boardWidth; x += 2)
      for (int y = 1; y < 2 * s.boardHeight; y += 2) {
        if (!AppliesTo(r.cells, CircleAt(s, x, y))) continue;
        if (const Way* w = BrokenWay(r.drawnWays, line, x, y)) {
          f.rule = r.rule;
          f.cell = {x, y};
          f.edges = EdgesOf(s, *w, x, y);
          return f;
        }
      }
  }
  // Every cell now has no line or two, so every piece is a closed loop.
  std::vector<Piece> pieces = PiecesOf(s);
  if (pieces.size() > 1) {
    f.rule = Rule::SeveralLoops;
    f.edges = std::move(pieces[1].edges);
  }
  return f;
}

Mistakes MistakesOf(const PuzzleState& s) {
  Mistakes m;
  const DrawnLines line{s};
  for (int x = 1; x < 2 * s.boardWidth; x += 2)
    for (int y = 1; y < 2 * s.boardHeight; y += 2) {
      const std::uint8_t circle = CircleAt(s, x, y);
      const bool wrong = std::any_of(CellRules().begin(), CellRules().end(), [&](const CellRule& r) {
        return r.mistake && AppliesTo(r.cells, circle) && BrokenWay(r.drawnWays, line, x, y);
      });
      if (wrong) m.cells.push_back({x, y});
    }
  // With five circles on the board, a closed piece through three is reported and one through all
  // five is not.
  int circles = 0;
  for (int x = 1; x < 2 * s.boardWidth; x += 2)
    for (int y = 1; y < 2 * s.boardHeight; y += 2) circles += CircleAt(s, x, y) != CELL_PLAIN;
  for (const Piece& piece : PiecesOf(s))
    if (piece.closed && piece.circles < circles)
      m.edges.insert(m.edges.end(), piece.edges.begin(), piece.edges.end());
  std::sort(m.edges.begin(), m.edges.end(), ScanOrder);
  return m;
}

bool IsLoopSolution(const PuzzleState& puzzle, const std::vector<BoardPosition>& lines) {
  const int w = puzzle.boardWidth, h = puzzle.boardHeight;
  if (lines.empty()) return false;
  LineGrid line{};
  for (BoardPosition e : lines) {
    if (e.x <= 0 || e.y <= 0 || e.x >= 2 * w || e.y >= 2 * h || !IsEdgePosition(e.x, e.y))
      return false;
    // A repeated edge would vanish in the grid, so it is refused before it is marked.
    if (line[GridIndex(e.x, e.y)]) return false;
    line[GridIndex(e.x, e.y)] = 1;
  }
  const FromLines state{line.data(), w, h};
  for (int x = 1; x < 2 * w; x += 2)
    for (int y = 1; y < 2 * h; y += 2)
      if (!KeepsRules(state, CircleAt(puzzle, x, y), x, y)) return false;
  return LoopsOf(lines).size() == 1;
}

}  // namespace tobira::rules
