// What composers look for in a puzzle beside one solution: how its circles
// divide between white and black, and how evenly they cover the board.
#pragma once

#include <optional>

#include "board/puzzle_state.h"

namespace tobira::composer {

// The share of white circles among all circles of the published puzzles
// (../shared/puzzles, all 109 taken together: 0.659), which the generator
// aims for unless asked otherwise.
inline constexpr double kPublishedWhiteShare = 0.66;

struct CircleMeasures {
  int white = 0;
  int black = 0;
  // The side, in cells, of the largest square of cells without a circle:
  // 3 for most published puzzles from 10 x 10 to 31 x 45, 5 at most.
  int largestEmptySquare = 0;

  double WhiteShare() const { return white + black > 0 ? double(white) / (white + black) : 0; }
};

CircleMeasures MeasureCircles(const PuzzleState& puzzle);

// Whether white and black circles divide as share asks, within 8 % of the
// circles or one circle, whichever is more (a small board cannot come
// closer than one circle).
bool ShareWithin(int white, int black, double share);

}  // namespace tobira::composer
