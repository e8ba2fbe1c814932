// Makes puzzles of a chosen size that have exactly one solution, a chosen
// grade, no circle to spare, and a chosen symmetry.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "board/puzzle_state.h"
#include "composer/loop_counter.h"
#include "composer/measures.h"
#include "solver/exact/grade.h"
#include "solver/solve_control.h"

namespace tobira::composer {

// "none", "rot180", "mirror"; ParseSymmetry takes the same names.
std::string_view SymmetryName(Symmetry symmetry);
std::optional<Symmetry> ParseSymmetry(std::string_view name);
// "any" (grade left empty), "rules", "trial", "deep", "beyond"; false for
// anything else.
bool ParseGrade(std::string_view name, std::optional<exact::Grade>& grade);

struct GenerateRequest {
  int width = 10;
  int height = 10;
  std::optional<exact::Grade> grade;  // none: any grade
  Symmetry symmetry = Symmetry::None;
  // The share of white circles among all (0 to 1) that the puzzle keeps,
  // within ShareWithin's tolerance; none: any share.
  std::optional<double> whiteShare = kPublishedWhiteShare;
  // The player's level (1 to 5, explain::PlayerLevel); none: any.
  std::optional<int> level;
};

struct GenerateResult {
  bool finished = false;  // false when cancelled
  PuzzleState puzzle;     // circles only, mode 0
  exact::Grade grade = exact::Grade::Beyond;  // known when a grade was asked
  bool graded = false;
  int loops = 0;          // random loops drawn
  int attempts = 0;       // puzzles made minimal from them
  int level = 0;          // the player's level when one was asked, else 0
};

// The grade whose puzzles most often have the player's level asked (none:
// any grade).
std::optional<exact::Grade> GradeForLevel(int level);

// The player's level of a puzzle with one solution, from the explainer's
// solving path; 0 when control is cancelled first. Costs far more than a
// grade on large boards (seconds at 31 x 45).
int LevelOf(const PuzzleState& puzzle, const exact::Solution& solution,
            const SolveControl* control = nullptr);

// Makes one puzzle from seed alone: the same seed gives the same puzzle on
// every run. Each attempt draws a random loop (with the symmetry asked),
// puts every circle it allows, and takes circles away, a symmetric group at
// a time in random order: for a grade below beyond first while the
// automatic solver still solves the rest within that grade's levels, then
// while exactly one solution remains. The result counts when no single
// circle can be taken away and the grade is the one asked. For rules
// grade on boards of 12 x 12 cells or more, the loop is reshaped first
// until the rules solve all its circles, then near the circles left spare
// until none is; for trial and deep grades there, the loop is reshaped the
// same way first and the removal starts from it. A count of the exact
// solver that runs far longer than most is asked again at the end of the
// removal, and the attempt given up when it does so again. Stops soon
// after control->cancel is set; control->work grows as it goes.
//
// With a level, puzzles of GradeForLevel's grade (unless a grade is asked;
// for levels 3 and 4 every other one of the next easier grade) are made
// from seeds drawn from seed until one has that level.
GenerateResult Generate(const GenerateRequest& request, std::uint64_t seed,
                        SolveControl* control = nullptr);

}  // namespace tobira::composer
