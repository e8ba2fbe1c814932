// The grade of a puzzle: how far the automatic solver has to go to reach its
// verdict, checked against the exact verdict.
#pragma once

#include <string_view>

#include "board/puzzle_state.h"
#include "solver/exact/exact_solver.h"
#include "solver/solve_control.h"

namespace tobira::exact {

enum class Grade {
  Rules,   // solved without the trial search
  Trial,   // the trial search was needed, never its second level
  Deep,    // a trial search reached its second level
  Beyond,  // the automatic solver ended stuck
};

// "rules", "trial", "deep" or "beyond".
std::string_view GradeName(Grade grade);

struct GradeResult {
  // False when the run was cancelled; nothing else is then meaningful.
  bool finished = false;
  // False when the automatic solver's verdict contradicts the exact one: a
  // fault in one of the two solvers, never a grade.
  bool agrees = false;
  Grade grade = Grade::Beyond;
  int solverStatus = STATUS_NONE;  // the automatic solver's statusCode
};

// Runs the automatic solver on a copy of puzzle's circles and grades its
// run. exact is the decided result of Solve on the same puzzle. The two
// agree when the automatic solver solves exactly the unique solution, finds
// no consistent board where there is no solution, shows a second solution
// (a solution, with a cross at its mark) only where there are several, or
// ends stuck.
GradeResult GradePuzzle(const PuzzleState& puzzle, const ExactResult& exact,
                        SolveControl* control = nullptr);

struct LimitedGrade {
  // False when the run was cancelled through control; nothing else is then
  // meaningful.
  bool finished = false;
  // The run needed no trial level beyond the limit; only then are the
  // fields below those of the full run.
  bool within = false;
  Grade grade = Grade::Beyond;
  int solverStatus = STATUS_NONE;
  Solution solution;  // the lines of the solved board when solverStatus is 0
};

// Runs the automatic solver on a copy of puzzle's circles only as far as
// the limit's grade reaches (Rules: no trial search; Trial: no second
// level; Deep and Beyond: the whole run) and grades the run when it stayed
// there. A solved run is the one solution: its rules and trials are sound
// deductions, so they fix every edge of any solution. Uses a control of
// its own, cancelled with control. When left is given and the run
// finished, it receives the board the run left (at the limit, the board
// before the first trial beyond it).
LimitedGrade GradeWithin(const PuzzleState& puzzle, Grade limit,
                         SolveControl* control = nullptr, PuzzleState* left = nullptr);

}  // namespace tobira::exact
