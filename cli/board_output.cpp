/*
 * Turns the grid of positions into text, as a drawing or as rows of codes. Cells lie where x and y
 * are both odd, and the edge between two neighbours lies on the even position between them, so
 * cell (i, j) is read at (2i + 1, 2j + 1).
 */
#include "cli/board_output.h"

#include <algorithm>
#include <ostream>

#include "board/status_texts.h"

namespace tobira::cli {
namespace {

char EdgeChar(const PuzzleState& s, const std::vector<BoardPosition>& marks, int x, int y,
              char line) {
  // A mark hides whatever the edge itself holds.
  if (std::find(marks.begin(), marks.end(), BoardPosition{x, y}) != marks.end()) return '*';
  switch (s.At(x, y)) {
    case EDGE_LINE: return line;
    case EDGE_CROSS: return 'x';
  }
  return ' ';
}

char CodeChar(std::uint8_t v) {
  return v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + (v - 10));
}

}  // namespace

void DrawBoard(const PuzzleState& s, const std::vector<BoardPosition>& marks, std::ostream& os) {
  const int w = s.boardWidth;
  // Three characters a cell, w - 1 gaps and two borders make 4w + 1, or 41 for ten cells.
  std::string rule(4 * w + 1, '-');
  rule.front() = rule.back() = '+';
  rule += '\n';
  os << rule;
  for (int j = 0; j < s.boardHeight; ++j) {
    const int y = 2 * j + 1;
    if (j > 0) {
      os << '|';
      for (int i = 0; i < w; ++i) {
        os << ' ' << EdgeChar(s, marks, 2 * i + 1, y - 1, '|') << ' ';
        if (i + 1 < w) os << ' ';
      }
      os << "|\n";
    }
    os << '|';
    for (int i = 0; i < w; ++i) {
      const int x = 2 * i + 1;
      const int cell = CellCode(s.At(x, y));
      // A line on either side extends the stroke to the circle; the outer border is left out.
      os << (s.At(x - 1, y) == EDGE_LINE && i > 0 ? '-' : ' ')
         << (cell == CELL_WHITE ? 'o' : cell == CELL_BLACK ? '@' : '.')
         << (s.At(x + 1, y) == EDGE_LINE && i + 1 < w ? '-' : ' ');
      if (i + 1 < w) os << EdgeChar(s, marks, x + 1, y, '-');
    }
    os << "|\n";
  }
  os << rule;
  os << "o white circle, @ black circle, - | line, x cross";
  if (!marks.empty()) os << ", * where two solutions differ";
  os << "\n";
}

void PrintJsonRows(const PuzzleState& s, const std::string& indent, std::ostream& os) {
  for (int y = 0; y <= 2 * s.boardHeight; ++y) {
    std::string row;
    for (int x = 0; x <= 2 * s.boardWidth; ++x) row += CodeChar(s.board[GridIndex(x, y)]);
    os << indent << "\"" << row << "\"" << (y < 2 * s.boardHeight ? "," : "") << "\n";
  }
}

}  // namespace tobira::cli
