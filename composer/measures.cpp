/*
 * Tallies circles and finds the largest circle-free square in one pass; a separate check compares
 * a colour split with a wanted share.
 */
#include "composer/measures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tobira::composer {

CircleMeasures MeasureCircles(const PuzzleState& puzzle) {
  CircleMeasures m;
  const int w = puzzle.boardWidth, h = puzzle.boardHeight;
  // side[c][r]: the largest empty square whose lower right cell is (c, r).
  std::vector<int> side(static_cast<std::size_t>(w) * h, 0);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const std::uint8_t code = CellCode(puzzle.board[GridIndex(2 * c + 1, 2 * r + 1)]);
      m.white += code == CELL_WHITE;
      m.black += code == CELL_BLACK;
      if (code != CELL_PLAIN) continue;
      auto at = [&](int cc, int rr) { return cc < 0 || rr < 0 ? 0 : side[rr * w + cc]; };
      // The scan order has already filled these three neighbours, circles staying 0; sides 2, 2
      // and 1 give 2.
      const int s = 1 + std::min({at(c - 1, r), at(c, r - 1), at(c - 1, r - 1)});
      side[r * w + c] = s;
      m.largestEmptySquare = std::max(m.largestEmptySquare, s);
    }
  return m;
}

bool ShareWithin(int white, int black, double share) {
  const int n = white + black;
  // Ten circles at share 0.66 aim for 6.6, so 6 or 7 white pass; zero circles pass too.
  return std::abs(white - share * n) <= std::max(1.0, 0.08 * n);
}

}  // namespace tobira::composer
