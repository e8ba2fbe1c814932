// The hint: the next line that the step-by-step rules, without any trial,
// derive from the circles and the lines drawn so far.
#pragma once

#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "board/translatable.h"

namespace tobira {

// The rules that draw lines; the others only place crosses.
enum class HintRule { White, Black, Degree };

struct Hint {
  enum class Kind {
    Line,           // edge is a line the rules derive and nobody has drawn yet
    Contradiction,  // the rules find that a drawn line is wrong
    NeedsTrial,     // the rules derive nothing more
    Complete,       // the drawn lines already are the whole loop
  };
  Kind kind = Kind::NeedsTrial;
  BoardPosition edge;
  HintRule rule = HintRule::Degree;
  // For a contradiction, when known: the drawn lines that the puzzle's
  // solution does not have.
  std::vector<BoardPosition> wrongLines;
};

// Runs the rules on a copy of the state: the circles, the drawn lines, and
// the crosses the rules place themselves (crosses already on the board are
// not used). The state is not changed.
Hint FindHint(const PuzzleState& state);

// The lines drawn on the board that solution (its lines, in any order) does
// not have, in scan order.
std::vector<BoardPosition> LinesNotIn(const PuzzleState& drawn,
                                      const std::vector<BoardPosition>& solution);

// The sentence the hint shows (UTF-8).
std::string HintMessage(const Hint& hint, const TextLookup& lookup = Untranslated);

}  // namespace tobira
