/*
 * Runs the automatic solver on a copy of a puzzle and turns the final status and trial counts into
 * a grade. GradePuzzle also compares the outcome with a decided exact result, while GradeWithin
 * stops the run at a limit through its own control. Both clear the copy's statusCode first and
 * take no grade from a cancelled run.
 */
#include "solver/exact/grade.h"

#include <climits>

#include "board/invariant.h"
#include "rules/line_set.h"

#include "solver/solver.h"
#include "solver/solver_stats.h"

namespace tobira::exact {
namespace {

Solution LinesOf(const PuzzleState& s) { return Solution{rules::LinesOf(s)}; }

bool Agrees(const PuzzleState& solved, const ExactResult& exact) {
  switch (solved.statusCode) {
    case STATUS_NONE:
      // The count is tested first, so front() is never called on an empty list. The lines are
      // compared in order, so both lists must be in scan order.
      return exact.solutions == 1 && LinesOf(solved) == exact.found.front();
    case STATUS_INCONSISTENT:
      return exact.solutions == 0;
    case STATUS_SECOND_SOLUTION:
      return exact.solutions == 2 && IsSolution(solved, LinesOf(solved)) &&
             solved.At(solved.alternativeMark.x, solved.alternativeMark.y) == EDGE_CROSS;
    case STATUS_STUCK:
      return true;
  }
  return false;
}

// Stuck is tested before the counts: a stuck run with no trial search is Beyond, not Rules.
// Otherwise 3 trial searches with 0 at the second level give Trial.
Grade GradeOf(const PuzzleState& solved, const SolverStats& stats) {
  if (solved.statusCode == STATUS_STUCK) return Grade::Beyond;
  if (stats.trialSearchCalls == 0) return Grade::Rules;
  if (stats.secondLevelSearches == 0) return Grade::Trial;
  return Grade::Deep;
}

}  // namespace

std::string_view GradeName(Grade grade) {
  switch (grade) {
    case Grade::Rules: return "rules";
    case Grade::Trial: return "trial";
    case Grade::Deep: return "deep";
    case Grade::Beyond: return "beyond";
  }
  return {};
}

GradeResult GradePuzzle(const PuzzleState& puzzle, const ExactResult& exact,
                        SolveControl* control) {
  TOBIRA_INVARIANT(exact.decided);
  GradeResult r;
  if (control && control->Cancelled()) return r;
  PuzzleState run = puzzle;
  run.statusCode = STATUS_NONE;
  SolverStats stats;
  SolvePuzzle(run, &stats, control);
  if (control && control->Cancelled()) return r;
  r.finished = true;
  r.solverStatus = run.statusCode;
  r.agrees = Agrees(run, exact);
  r.grade = GradeOf(run, stats);
  return r;
}

LimitedGrade GradeWithin(const PuzzleState& puzzle, Grade limit, SolveControl* control,
                         PuzzleState* left) {
  LimitedGrade r;
  if (control && control->Cancelled()) return r;
  SolveControl own;
  own.outer = control;
  own.levelLimit = limit == Grade::Rules ? 0 : limit == Grade::Trial ? 1 : INT_MAX;
  PuzzleState run = puzzle;
  run.statusCode = STATUS_NONE;
  SolverStats stats;
  SolvePuzzle(run, &stats, &own);
  // Work is passed on before the cancel test, so a cancelled run's progress still counts.
  if (control) control->work.fetch_add(own.work.load(), std::memory_order_relaxed);
  if (control && control->Cancelled()) return r;
  r.finished = true;
  if (left) *left = run;
  // The solver counts a search or a level before it sets the level that
  // stops it, so these counts tell a stopped run from a whole one.
  r.within = limit == Grade::Rules   ? stats.trialSearchCalls == 0
             : limit == Grade::Trial ? stats.secondLevelSearches == 0
                                     : true;
  // A stopped run has no verdict, so grade keeps its default Beyond, which means nothing here.
  if (!r.within) return r;
  r.solverStatus = run.statusCode;
  r.grade = GradeOf(run, stats);
  if (run.statusCode == STATUS_NONE) r.solution = LinesOf(run);
  return r;
}

}  // namespace tobira::exact
