// The small changes of a loop that keep it one loop, and the circles each
// breaks: a quick proof that a circle is needed, without asking the exact
// counter.
#pragma once

#include <cstdint>
#include <vector>

#include "board/puzzle_state.h"
#include "composer/loop_counter.h"
#include "solver/exact/exact_solver.h"

namespace tobira::composer {

class LocalChanges {
 public:
  // Every change that toggles a small set of the squares whose corners are
  // four cells (one, two side by side, three in a row or a bend, or a
  // block of four) in or out of the loop's inside and leaves one loop, with
  // the circles that the loop allows and the change breaks.
  LocalChanges(const exact::Solution& loop, int width, int height);

  // Whether some change breaks, among the circles on p (which must all be
  // ones the loop allows), only circles of group: then the changed loop
  // keeps every other circle's rule, and taking the group away leaves it
  // as a second solution.
  bool Needed(const PuzzleState& p, const std::vector<BoardPosition>& group) const;

  // Changes found that break at least one circle, and the circles that
  // fit the loop; for tests.
  std::size_t Count() const { return breaks_.size(); }

 private:
  struct Circle {
    BoardPosition at;
    std::uint8_t colour;
    std::vector<int> brokenBy;  // changes that break this circle's rule
  };

  int w_, h_;
  std::vector<std::uint8_t> lines_;  // kGridSize entries, 1 on the loop
  std::vector<Circle> circles_;
  std::vector<int> circleAt_;  // kGridSize entries, -1 where no circle fits
  std::vector<std::vector<int>> breaks_;  // per change, the circles it breaks
};

}  // namespace tobira::composer
