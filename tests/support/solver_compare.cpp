/*
 * Reports how two puzzle states differ as one line of text, empty when they agree: first each
 * scalar field that differs, then the board, walked column by column.
 */
#include "tests/support/solver_compare.h"

#include <sstream>

namespace tobira::puzzlegen {

std::string CompareSolverResults(const PuzzleState& expected, const PuzzleState& actual) {
  std::ostringstream out;
  auto field = [&](const char* name, long e, long a) {
    if (e != a) out << name << ": expected " << e << ", got " << a << "; ";
  };
  field("statusCode", expected.statusCode, actual.statusCode);
  field("lineCount", expected.lineCount, actual.lineCount);
  field("openCells", expected.openCells, actual.openCells);
  field("alternativeMark.x", expected.alternativeMark.x, actual.alternativeMark.x);
  field("alternativeMark.y", expected.alternativeMark.y, actual.alternativeMark.y);
  int differing = 0;
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      const int e = expected.board[GridIndex(x, y)];
      const int a = actual.board[GridIndex(x, y)];
      if (e == a) continue;
      // Only the first differing position is written out, later ones are just counted: three
      // differences give that position and then "3 board positions differ".
      if (differing++ == 0) {
        out << "board (" << x << ", " << y << "): expected " << e << ", got " << a << "; ";
      }
    }
  }
  if (differing > 1) out << differing << " board positions differ";
  return out.str();
}

}  // namespace tobira::puzzlegen
