/*
 * Builds one book entry from a stripped copy of the puzzle. One run of the exact solver serves
 * both the solution and the grade, and it is skipped when neither is wanted.
 */
#include "interaction/puzzle_book.h"

#include "solver/exact/exact_solver.h"
#include "solver/exact/grade.h"

namespace tobira {

render::BookEntry MakeBookEntry(const PuzzleState& puzzle, bool solution, bool grade,
                                const TextLookup& lookup, SolveControl* control) {
  render::BookEntry entry;
  entry.puzzle = puzzle;
  StripSolution(entry.puzzle);
  if (!solution && !grade) return entry;
  const exact::ExactResult result = exact::Solve(entry.puzzle, control);
  // An undecided check proves no number of solutions, so the entry ends here with its note and
  // without a grade.
  if (!result.decided) {
    entry.solutionNote = lookup("Book", kBookNotDecided);
    return entry;
  }
  if (solution) {
    if (result.solutions == 1) {
      // Drawn on a further copy, so entry.puzzle keeps only its circles for the grading below.
      PuzzleState solved = entry.puzzle;
      exact::ShowSolution(solved, result.found[0]);
      solved.mode = MODE_AUTO_SOLVED;
      entry.solution = solved;
    } else {
      entry.solutionNote =
          lookup("Book", result.solutions == 0 ? kBookNoSolution : kBookSeveralSolutions);
    }
  }
  if (grade) {
    const exact::GradeResult graded = exact::GradePuzzle(entry.puzzle, result, control);
    if (graded.finished && graded.agrees) entry.grade = std::string(exact::GradeName(graded.grade));
  }
  return entry;
}

}  // namespace tobira
