// The grade: which part of the automatic solver a puzzle needs, and the
// check that its verdict agrees with the exact one.
#include "solver/exact/grade.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/solver/board_text.h"

namespace tobira::exact {
namespace {

using testing::PuzzleFromRows;
using testing::ReadPublished;

struct GradeCase {
  const char* what;
  std::vector<std::string> rows;
  Grade grade;
  int status;
};

// The grades follow from the automatic solver's worked examples, which say
// how far each run goes.
const GradeCase kCases[] = {
    {"second solution found by the first trial level",
     {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."}, Grade::Trial, STATUS_SECOND_SOLUTION},
    {"several solutions left unreported", {"xo....", "o.....", ".oo.o.", "..o.ox", "ooxo..", "......"},
     Grade::Beyond, STATUS_STUCK},
    {"solved with the first trial level", {"...oo.", "...oo.", "......", "......", "......", "......"},
     Grade::Trial, STATUS_NONE},
    {"loop closed early: not consistent by the rules",
     {"x.x.o.", "......", "x.x...", "......", "......", "......"}, Grade::Rules, STATUS_INCONSISTENT},
};

TEST(Grade, FromTheAutomaticSolversRun) {
  for (const GradeCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const PuzzleState puzzle = PuzzleFromRows(c.rows);
    const GradeResult g = GradePuzzle(puzzle, Solve(puzzle));
    EXPECT_TRUE(g.finished);
    EXPECT_TRUE(g.agrees);
    EXPECT_EQ(g.grade, c.grade);
    EXPECT_EQ(g.solverStatus, c.status);
  }
}

TEST(Grade, RulesAndDeepOnPublishedPuzzles) {
  if (!std::filesystem::exists(TOBIRA_PUZZLE_DIR)) GTEST_SKIP() << "no ../shared/puzzles";
  // p003 reaches the second trial level (bench/README.md lists it); p004 is
  // found inconsistent by the rules alone (0 trials in the published table).
  const PuzzleState deep = ReadPublished("p003-10x10.txt");
  EXPECT_EQ(GradePuzzle(deep, Solve(deep)).grade, Grade::Deep);
  const PuzzleState rules = ReadPublished("p004-8x8.txt");
  EXPECT_EQ(GradePuzzle(rules, Solve(rules)).grade, Grade::Rules);
}

// A run stopped at a limit tells whether the grade lies within it; the
// whole run (GradePuzzle) is the independent answer. Limits of deep and
// beyond make the whole run again (no run goes past the second level), so
// callers ask for them only where that run is short.
void ExpectLimitsAgree(const PuzzleState& puzzle, const ExactResult& exact, const GradeResult& whole,
                       bool deepLimits) {
  for (Grade limit : {Grade::Rules, Grade::Trial, Grade::Deep, Grade::Beyond}) {
    if (limit >= Grade::Deep && !deepLimits) break;
    SCOPED_TRACE(std::to_string(puzzle.boardWidth) + "x" + std::to_string(puzzle.boardHeight) + " limit " +
                 std::string(GradeName(limit)));
    const LimitedGrade g = GradeWithin(puzzle, limit);
    ASSERT_TRUE(g.finished);
    // With a limit of deep the whole run is made, and a beyond puzzle is within it.
    EXPECT_EQ(g.within, whole.grade <= limit || limit >= Grade::Deep);
    if (!g.within) continue;
    EXPECT_EQ(g.grade, whole.grade);
    EXPECT_EQ(g.solverStatus, whole.solverStatus);
    if (g.solverStatus == STATUS_NONE) {
      EXPECT_EQ(g.solution, exact.found.front());
    }
  }
}

TEST(Grade, WithinALimitAsTheWholeRunSaysOnTheWorkedExamples) {
  for (const GradeCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const PuzzleState puzzle = PuzzleFromRows(c.rows);
    const ExactResult exact = Solve(puzzle);
    ExpectLimitsAgree(puzzle, exact, GradePuzzle(puzzle, exact), true);
  }
  SolveControl cancelled;
  cancelled.cancel = true;
  EXPECT_FALSE(GradeWithin(PuzzleFromRows(kCases[0].rows), Grade::Beyond, &cancelled).finished);
}

// The automatic solver's verdicts on the published puzzles (the snapshot
// table in tests/solver) agree with the exact solver's counts on every one,
// and so do the runs stopped at a limit; the limits of deep and beyond on
// the boards of up to 100 cells (p003 is deep, p010 beyond).
TEST(Grade, AutomaticSolverAgreesOnEveryPublishedPuzzle) {
  if (!std::filesystem::exists(TOBIRA_PUZZLE_DIR)) GTEST_SKIP() << "no ../shared/puzzles";
  int seen[4] = {};
  for (const auto& entry : std::filesystem::directory_iterator(TOBIRA_PUZZLE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".txt" || name[0] != 'p') continue;
    SCOPED_TRACE(name);
    const PuzzleState puzzle = ReadPublished(name);
    const ExactResult exact = Solve(puzzle);
    const GradeResult whole = GradePuzzle(puzzle, exact);
    EXPECT_TRUE(whole.agrees) << "automatic solver status " << whole.solverStatus;
    ++seen[static_cast<int>(whole.grade)];
    ExpectLimitsAgree(puzzle, exact, whole, puzzle.boardWidth * puzzle.boardHeight <= 100);
  }
  EXPECT_EQ(seen[static_cast<int>(Grade::Beyond)], 7);
  for (int grade = 0; grade < 4; ++grade) EXPECT_GT(seen[grade], 0) << GradeName(Grade(grade));
}

TEST(Grade, DisagreementIsReported) {
  const PuzzleState puzzle = PuzzleFromRows(kCases[2].rows);
  ExactResult wrong = Solve(puzzle);
  ASSERT_EQ(wrong.solutions, 1);
  // Claim there is no solution: the automatic solver's solved board contradicts it.
  wrong.solutions = 0;
  wrong.found.clear();
  EXPECT_FALSE(GradePuzzle(puzzle, wrong).agrees);
  // Claim a different unique solution.
  ExactResult other = Solve(puzzle);
  other.found[0].lines.pop_back();
  EXPECT_FALSE(GradePuzzle(puzzle, other).agrees);
}

TEST(Grade, CancelledBeforeItRuns) {
  const PuzzleState puzzle = PuzzleFromRows(kCases[0].rows);
  SolveControl control;
  control.cancel = true;
  EXPECT_FALSE(GradePuzzle(puzzle, Solve(puzzle), &control).finished);
}

}  // namespace
}  // namespace tobira::exact
