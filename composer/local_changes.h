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

// The changes are those that toggle a small set of the squares whose
// corners are four cells (one, two side by side, three in a row or a bend,
// or a block of four) in or out of the loop's inside and leave one loop.
// Not for use from several threads at once: the questions share a scratch
// copy of the loop.
class LocalChanges {
 public:
  LocalChanges(const exact::Solution& loop, int width, int height);

  // Whether some change breaks, among the circles on p (which must all be
  // ones the loop allows), only circles of group: then the changed loop
  // keeps every other circle's rule, and taking the group away leaves it
  // as a second solution. With witness, that loop is put there.
  bool Needed(const PuzzleState& p, const std::vector<BoardPosition>& group,
              exact::Solution* witness = nullptr) const;

  // The changes that break the rule of at least one circle the loop
  // allows; for tests.
  std::size_t Count() const;

 // A set of squares, in square steps from the first one's corner.
  struct Shape;

 private:
  // Toggles the squares of shape from grid point (x0, y0) in the scratch
  // copy and lists the edges that changed; false when the squares leave
  // the board. Undo puts the copy back.
  bool Toggle(const Shape& shape, int x0, int y0) const;
  void Undo() const;
  // Whether the scratch copy is one loop.
  bool OneLoop() const;
  // Calls f for every change whose flipped edges come within a circle
  // rule's reach of a cell in the box (doubled coordinates, inclusive),
  // with the scratch copy changed; stops when f returns true.
  template <typename F>
  bool AnyChangeNear(int x1, int y1, int x2, int y2, F f) const;
  // Calls f(x, y) for the cells within a circle rule's reach of the edges
  // the scratch copy has flipped; stops when f returns true.
  template <typename F>
  bool AnyCellNearFlipped(F f) const;

  int w_, h_;
  std::vector<std::uint8_t> lines_;  // kGridSize entries, 1 on the loop
  std::vector<BoardPosition> walk_;  // the loop's cells in order
  std::vector<int> place_;           // kGridSize entries: a cell's index in walk_, or -1
  mutable std::vector<std::uint8_t> other_;  // the loop with a change
  mutable std::vector<BoardPosition> toggled_, flipped_;
  mutable std::vector<int> removed_;
};

}  // namespace tobira::composer
