// Whether a drawn board is the loop its circles ask for: the first rule
// broken and where, the mistakes a drawing already shows, and the check of
// a finished loop.
#pragma once

#include <vector>

#include "board/puzzle_state.h"
#include "rules/cell_rules.h"

namespace tobira::rules {

struct Finding {
  Rule rule = Rule::None;
  // The cell of a rule of one cell (doubled coordinates).
  BoardPosition cell;
  // The edges the finding read: the inner edges of the way the rule was
  // broken, or for SeveralLoops the lines of the second loop; in scan
  // order.
  std::vector<BoardPosition> edges;
};

// Reads the lines on the board (crosses and undecided edges alike count as
// no line) and reports the first rule broken, in the order of Rule; within
// one rule the first cell in scan order.
Finding FirstBroken(const PuzzleState& state);

// What the drawn lines already get wrong, whatever is still to be drawn.
struct Mistakes {
  // Cells that break a rule in lines alone, in scan order.
  std::vector<BoardPosition> cells;
  // The lines of a closed loop that leaves a circle out, in scan order.
  std::vector<BoardPosition> edges;
  friend bool operator==(const Mistakes&, const Mistakes&) = default;
};
Mistakes MistakesOf(const PuzzleState& state);

// Whether lines (distinct inner edges of the puzzle's board, any order)
// are one closed loop through every circle of puzzle.board (codes modulo
// 10 at the cells) that keeps every rule.
bool IsLoopSolution(const PuzzleState& puzzle, const std::vector<BoardPosition>& lines);

}  // namespace tobira::rules
