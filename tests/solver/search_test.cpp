/*
 * Tests the solver from its reset up to whole runs: clearing a used state, the local rules,
 * propagation to a standstill, and the trial search that tests undecided edges. Small puzzles are
 * written as rows or drawings, and the optional published ones add larger boards. Besides the
 * resulting state, many tests read the counters in SolverStats to see which stages ran and how
 * often. A complete run resets the state, propagates, and turns to the trial search only when
 * deduction leaves cells open.
 */
#include <gtest/gtest.h>

#include "solver/reference_solver.h"
#include "tests/solver/board_text.h"
#include "tests/support/published_puzzles.h"

namespace tobira::reference {
namespace {

using tobira::testing::BoardFromDrawing;
using tobira::testing::Fresh;
using tobira::testing::PuzzleFromRows;

const std::vector<std::string> kEmpty6 = {"......", "......", "......",
                                          "......", "......", "......"};

// A line between two adjacent black circles is impossible: each would need the line to pass
// straight through the other, where it must turn. The pairs here share the edges (2, 1) and (7,
// 6); the lone circle at the corner gets no cross.
TEST(ResetSolver, CrossesBetweenNeighbouringBlackCircles) {
  PuzzleState s = PuzzleFromRows({"xx....", "......", "...x..", "...x..", "......", ".....x"});
  ResetSolver(s);
  EXPECT_EQ(s.At(2, 1), EDGE_CROSS);
  EXPECT_EQ(s.At(7, 6), EDGE_CROSS);
  EXPECT_EQ(s.lineCount, 0);
  EXPECT_EQ(s.openCells, 36);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  int crosses = 0;
  for (int x = 1; x < 12; ++x)
    for (int y = 1; y < 12; ++y)
      crosses += IsEdgePosition(x, y) && s.At(x, y) == EDGE_CROSS;
  // Counted over the inner edges only, so a cross laid anywhere else by mistake shows up.
  EXPECT_EQ(crosses, 2);
}

TEST(ResetSolver, DiscardsEverythingButTheCircles) {
  const std::vector<std::string> rows = {"..o...", "......", ".x....",
                                         "......", "....o.", "......"};
  PuzzleState clean = PuzzleFromRows(rows);
  ResetSolver(clean);

  PuzzleState used = PuzzleFromRows(rows);
  // Leftovers of an earlier run: resolved marks on a white and a plain cell, a line, a cross, and
  // wrong counters and status.
  used.board[GridIndex(5, 1)] = CELL_WHITE + RESOLVED_OFFSET;
  used.board[GridIndex(1, 1)] = CELL_PLAIN + RESOLVED_OFFSET;
  used.board[GridIndex(2, 1)] = EDGE_LINE;
  used.board[GridIndex(3, 4)] = EDGE_CROSS;
  used.lineCount = 17;
  used.openCells = 3;
  used.statusCode = STATUS_SECOND_SOLUTION;
  ResetSolver(used);
  EXPECT_EQ(used.board, clean.board);
  EXPECT_EQ(used.lineCount, 0);
  EXPECT_EQ(used.openCells, 36);
  EXPECT_EQ(used.statusCode, STATUS_NONE);

  PuzzleState a = PuzzleFromRows(rows), b = used;
  SolvePuzzle(a);
  // A stray line is put back after the reset, so the boards agree only if SolvePuzzle resets the
  // state itself.
  b.board[GridIndex(4, 1)] = EDGE_LINE;
  SolvePuzzle(b);
  EXPECT_EQ(a.board, b.board);
  EXPECT_EQ(a.statusCode, b.statusCode);
}

// The four crosses enclose the cell at (5, 5), which is then resolved and lowers openCells from 36
// to 35. Since no edge was decided, changed stays 0 and calls for no further pass.
TEST(ApplyLocalRules, MarksAloneDoNotCountAsChange) {
  PuzzleState s = Fresh(kEmpty6);
  tobira::testing::Put(s, {{5, 4, EDGE_CROSS}, {4, 5, EDGE_CROSS}, {5, 6, EDGE_CROSS},
                           {6, 5, EDGE_CROSS}});
  ApplyLocalRules(s);
  EXPECT_EQ(s.changed, 0);
  EXPECT_EQ(s.openCells, 35);
}

// With no circles and no lines, the single local pass and the single fragment call both find
// nothing, and the open cells turn the result into stuck.
TEST(Propagate, NothingToDoIsStuckAfterOnePass) {
  PuzzleState s = Fresh(kEmpty6);
  s.statusCode = STATUS_INCONSISTENT;  // cleared at the start
  SolverStats stats;
  Propagate(s, &stats);
  EXPECT_EQ(s.statusCode, STATUS_STUCK);
  EXPECT_EQ(stats.localRulePasses, 1);
  EXPECT_EQ(stats.fragmentRuleCalls, 1);
  EXPECT_EQ(stats.propagateCalls, 1);
}

TEST(Propagate, LastCellClosingTwoLoopsIsAContradiction) {
  // Two finished loops, every other cell resolved except one plain cell with
  // four crosses, which the pass resolves.
  std::vector<std::string> d = {
      "+++++++++++++",
      "+,-,x,x,x,x,+",
      "+|+|+x+x+x+x+",
      "+,-,x,x,x,x,+",
      "+x+x+x+x+x+x+",
      "+,x,x,x,x,x,+",
      "+x+x+x+x+x+x+",
      "+,x,x,x,x,x.+",
      "+x+x+x+x+x+x+",
      "+,x,x,x,-,x,+",
      "+x+x+x+|+|+x+",
      "+,x,x,x,-,x,+",
      "+++++++++++++",
  };
  PuzzleState s = BoardFromDrawing(d);
  ASSERT_EQ(s.openCells, 1);
  ASSERT_EQ(s.lineCount, 8);
  SolverStats stats;
  Propagate(s, &stats);
  // Resolving the cell at (11, 7) completes the board, which triggers the loop check; that finds
  // two loops of four lines each.
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  EXPECT_EQ(s.openCells, 0);
  EXPECT_EQ(stats.localRulePasses, 1);
  EXPECT_EQ(stats.loopChecks, 1);

  // The same board with the second loop's four lines replaced by crosses. One loop remains, so the
  // same last step now ends without a contradiction.
  PuzzleState single = BoardFromDrawing(d);
  for (int x = 7; x <= 9; ++x)
    for (int y = 9; y <= 11; ++y)
      if (IsEdgePosition(x, y)) single.board[GridIndex(x, y)] = EDGE_CROSS;
  single.lineCount = 4;
  Propagate(single);
  EXPECT_EQ(single.statusCode, STATUS_NONE);
  EXPECT_EQ(single.openCells, 0);
}

// Checks what the trial search leaves against the state it was called on.
void ExpectTrialOutcome(const PuzzleState& before, const PuzzleState& after) {
  // A trial search must not leave a contradiction behind, since that belongs to a rejected trial.
  // A failed ASSERT here returns from this helper only, not from the calling test.
  ASSERT_TRUE(after.statusCode == STATUS_NONE || after.statusCode == STATUS_STUCK ||
              after.statusCode == STATUS_SECOND_SOLUTION)
      << after.statusCode;
  // Stuck means that no trial settled anything, so all trial moves must have been undone.
  if (after.statusCode == STATUS_STUCK) {
    EXPECT_EQ(after.board, before.board);
    EXPECT_EQ(after.openCells, before.openCells);
    EXPECT_EQ(after.lineCount, before.lineCount);
    return;
  }
  if (after.statusCode == STATUS_SECOND_SOLUTION) {
    // The reported edge was undecided before the search and is a cross on the complete board that
    // is shown.
    const auto [x, y] = after.alternativeMark;
    EXPECT_TRUE(IsEdgePosition(x, y));
    EXPECT_EQ(before.At(x, y), EDGE_UNDECIDED);
    EXPECT_EQ(after.At(x, y), EDGE_CROSS);
    EXPECT_EQ(after.openCells, 0);
    return;
  }
  int differences = 0;
  for (int i = 0; i < kGridSize; ++i) {
    if (after.board[i] == before.board[i]) continue;
    ++differences;
    const int x = i / kGridRows, y = i % kGridRows;
    EXPECT_TRUE(IsEdgePosition(x, y));
    EXPECT_EQ(before.board[i], EDGE_UNDECIDED);
    // A line adds one to lineCount and a cross adds nothing. Comparing with the old count here
    // works because only one difference is allowed.
    EXPECT_EQ(after.lineCount, before.lineCount + (after.board[i] == EDGE_LINE ? 1 : 0));
  }
  EXPECT_EQ(differences, 1);
  // What propagation resolved during the trial must not leak out; only the decided edge is kept.
  EXPECT_EQ(after.openCells, before.openCells);
  EXPECT_EQ(after.changed, 1);
}

// The puzzle reset and its rules run to a fixpoint: the state in which a
// run enters its first trial search.
PuzzleState AtFirstTrial(PuzzleState s) {
  ResetSolver(s);
  // The fragment rule runs only when a local pass changes nothing, and any edge it decides starts
  // another round. Unlike Propagate, this leaves the status at none instead of stuck when nothing
  // more follows.
  do {
    ApplyLocalRules(s);
    if (!s.changed) ApplyFragmentRule(s);
  } while (s.changed && s.statusCode == STATUS_NONE);
  return s;
}

TEST(TrialSearch, FirstCandidateLineContradictionFixesACross) {
  // Four white circles in a 2 x 2 block: the first candidate, the edge below
  // cell (0, 0), cannot be a line.
  PuzzleState s =
      AtFirstTrial(PuzzleFromRows({"...oo.", "...oo.", "......", "......", "......", "......"}));
  ASSERT_EQ(s.statusCode, STATUS_NONE);
  // The rules alone must leave this edge open, or the search would have nothing to decide here.
  ASSERT_EQ(s.At(1, 2), EDGE_UNDECIDED);
  const PuzzleState before = s;
  SolverStats stats;
  TrialSearch(s, &stats);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  EXPECT_EQ(s.At(1, 2), EDGE_CROSS);
  // The line alone is propagated, and its contradiction is enough to fix the cross.
  EXPECT_EQ(stats.propagateCalls, 1);  // the cross is not tried
  ExpectTrialOutcome(before, s);
}

TEST(TrialSearch, EmptyBoardRunsBothLevelsAndFindsNothing) {
  PuzzleState s = Fresh(kEmpty6);
  SolverStats stats;
  SolvePuzzle(s, &stats);
  EXPECT_EQ(s.statusCode, STATUS_STUCK);
  EXPECT_EQ(s.openCells, 36);
  EXPECT_EQ(s.lineCount, 0);
  EXPECT_EQ(stats.trialSearchCalls, 1);
  EXPECT_EQ(stats.secondLevelSearches, 1);
  // Any trial line or cross that was not taken back would show as a nonzero value.
  for (int x = 1; x < 12; ++x)
    for (int y = 1; y < 12; ++y) EXPECT_EQ(s.At(x, y), 0) << x << "," << y;
}

// The first trial search of puzzles that end in each way: it decides one
// edge, reports a second solution or leaves the board as it was.
TEST(TrialSearch, DecidesAtMostOneEdge) {
  std::vector<PuzzleState> puzzles;
  for (const auto& rows : std::vector<std::vector<std::string>>{
           {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."},  // a second solution
           {"xo....", "o.....", ".oo.o.", "..o.ox", "oox...", "......"},  // stuck
           {"...oo.", "...oo.", "......", "......", "......", "......"},  // one edge
       }) {
    puzzles.push_back(PuzzleFromRows(rows));
  }
  // The published ones add larger boards where the folder is there.
  for (const char* name : {"p003-10x10.txt", "p011-8x8.txt", "p013-8x8.txt", "p043-10x10.txt"}) {
    if (!tobira::testing::HavePublishedPuzzles()) break;
    puzzles.push_back(tobira::testing::ReadPublished(name));
  }
  // Indexed by statusCode, to count how often each outcome occurs.
  int byStatus[6] = {};
  for (const PuzzleState& puzzle : puzzles) {
    const PuzzleState before = AtFirstTrial(puzzle);
    ASSERT_EQ(before.statusCode, STATUS_NONE);
    PuzzleState after = before;
    TrialSearch(after);
    ExpectTrialOutcome(before, after);
    ++byStatus[after.statusCode];
  }
  // Each outcome has to occur at least once, or a branch of the helper would go untested. The
  // three puzzles written out above are there even without the published ones.
  EXPECT_GE(byStatus[STATUS_NONE], 1);
  EXPECT_GE(byStatus[STATUS_STUCK], 1);
  EXPECT_GE(byStatus[STATUS_SECOND_SOLUTION], 1);
}

}  // namespace
}  // namespace tobira::reference

namespace tobira::reference {
namespace {

TEST(SolvePuzzle, SolvedByDeductionAloneNeverEntersTheTrialSearch) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  PuzzleState s = tobira::testing::ReadPublished("p001-8x8.txt");
  SolverStats stats;
  SolvePuzzle(s, &stats);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  EXPECT_EQ(s.openCells, 0);
  EXPECT_EQ(stats.trialSearchCalls, 0);
  // The board is completed once, so the loop is checked once.
  EXPECT_EQ(stats.loopChecks, 1);
}

TEST(SolvePuzzle, ContradictionInTheFirstPassEndsTheRun) {
  // A white circle in a corner cannot be passed straight.
  PuzzleState s = PuzzleFromRows({"o.....", "......", "......", "......", "......", "......"});
  // Builds the expected state by hand, one reset and one local pass, to show that the run stops
  // there and keeps the partial board.
  PuzzleState onePass = s;
  ResetSolver(onePass);
  ApplyLocalRules(onePass);
  SolverStats stats;
  SolvePuzzle(s, &stats);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  EXPECT_EQ(stats.localRulePasses, 1);
  // The contradiction ends propagation before the fragment rule gets its turn.
  EXPECT_EQ(stats.fragmentRuleCalls, 0);
  EXPECT_EQ(stats.trialSearchCalls, 0);
  EXPECT_EQ(s.board, onePass.board);
  EXPECT_EQ(s.openCells, onePass.openCells);
  EXPECT_EQ(s.lineCount, onePass.lineCount);
}

// Both trials of an edge end in a complete board. The closing pass and loop check then find
// nothing wrong, and must not replace the second-solution status with a plain success.
TEST(SolvePuzzle, SecondSolutionSurvivesTheFinalPassAndLoopCheck) {
  PuzzleState s = PuzzleFromRows({".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."});
  SolverStats stats;
  SolvePuzzle(s, &stats);
  EXPECT_EQ(s.statusCode, STATUS_SECOND_SOLUTION);
  EXPECT_EQ(stats.loopChecks, 3);  // one in each trial, one closing the run
}

}  // namespace
}  // namespace tobira::reference
