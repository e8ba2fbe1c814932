/*
 * Grades a puzzle by how deep the automatic solver had to search. GradePuzzle runs that solver on
 * a copy, compares its final status and board with the exact result, then picks the grade from the
 * same run's counters. Cancellation at either check returns an unfinished result.
 */
#include "solver/exact/grade.h"

#include <cassert>

#include "solver/solver.h"
#include "solver/solver_stats.h"

namespace tobira::exact {
namespace {

// Scans x outer, y inner, the order Solution keeps, because its equality compares the lines
// element by element.
Solution LinesOf(const PuzzleState& s) {
  Solution out;
  for (int x = 1; x < 2 * s.boardWidth; ++x) {
    for (int y = 1; y < 2 * s.boardHeight; ++y) {
      if (IsEdgePosition(x, y) && s.board[GridIndex(x, y)] == EDGE_LINE) out.lines.push_back({x, y});
    }
  }
  return out;
}

bool Agrees(const PuzzleState& solved, const ExactResult& exact) {
  switch (solved.statusCode) {
    case STATUS_NONE:
      // The count is tested first, so front() is never called on an empty list.
      return exact.solutions == 1 && LinesOf(solved) == exact.found.front();
    case STATUS_INCONSISTENT:
      return exact.solutions == 0;
    case STATUS_SECOND_SOLUTION:
      return exact.solutions == 2 && IsSolution(solved, LinesOf(solved)) &&
             solved.At(solved.alternativeMark.x, solved.alternativeMark.y) == EDGE_CROSS;
    case STATUS_STUCK:
      // Being stuck claims nothing about the solutions, so it cannot contradict the exact verdict.
      return true;
  }
  return false;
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
  assert(exact.decided);
  GradeResult r;
  if (control && control->Cancelled()) return r;
  PuzzleState run = puzzle;
  run.statusCode = STATUS_NONE;
  SolverStats stats;
  SolvePuzzle(run, &stats, control);
  // A cancelled run may have stopped midway, leaving status and counters that prove nothing.
  if (control && control->Cancelled()) return r;
  r.finished = true;
  r.solverStatus = run.statusCode;
  r.agrees = Agrees(run, exact);
  // Tested before the counters, so a stuck run is Beyond however deep it searched.
  if (run.statusCode == STATUS_STUCK) {
    r.grade = Grade::Beyond;
  } else if (stats.trialSearchCalls == 0) {
    r.grade = Grade::Rules;
  } else if (stats.secondLevelSearches == 0) {
    r.grade = Grade::Trial;
  } else {
    r.grade = Grade::Deep;
  }
  return r;
}

}  // namespace tobira::exact
