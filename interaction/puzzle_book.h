// Making a puzzle book's entries: each puzzle's circles, its one solution
// proved by the exact check, and its grade. The window's book and
// tobira-cli book run this same flow.
#pragma once

#include "board/puzzle_state.h"
#include "board/translatable.h"
#include "render/book_page.h"
#include "solver/solve_control.h"

namespace tobira {

// What the solutions' pages say in place of a missing solution.
inline constexpr const char* kBookNoSolution = TOBIRA_TR_NOOP("Book", "解なし");
inline constexpr const char* kBookSeveralSolutions = TOBIRA_TR_NOOP("Book", "複数解");
inline constexpr const char* kBookNotDecided = TOBIRA_TR_NOOP("Book", "未決定");

// The entry of puzzle: its circles; with solution, its one solution (or
// the note of why there is none, in the lookup's language); with grade, its
// grade. A cancel through control leaves the solution undecided.
render::BookEntry MakeBookEntry(const PuzzleState& puzzle, bool solution, bool grade,
                                const TextLookup& lookup, SolveControl* control = nullptr);

}  // namespace tobira
