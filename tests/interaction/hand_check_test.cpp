// The check of drawn lines and the mistakes they show, on small boards drawn
// by hand (where the finding is read off the drawing by the puzzle's rules)
// and on the published puzzles solved by the automatic solver.
#include "interaction/hand_check.h"

#include <algorithm>
#include <filesystem>

#include "interaction_test_support.h"
#include "solver/solver.h"
#include "tests/solver/board_text.h"
#include "tests/support/published_puzzles.h"

namespace tobira::testing {
namespace {

using Drawing = std::vector<std::string>;

// A black corner and a white circle between two corners: the loop keeps
// every rule.
const Drawing kSolvedRing = {
    "+++++++",
    "+x-o-.+",
    "+|+ +|+",
    "+. . .+",
    "+|+ +|+",
    "+.-.-.+",
    "+++++++",
};

struct CheckCase {
  const char* what;
  Drawing drawing;
  LoopProblem problem;
  BoardPosition cell;
};

TEST(CheckDrawnLoopTest, FirstProblemInTheOrderOfTheList) {
  const CheckCase cases[] = {
      {"solved", kSolvedRing, LoopProblem::None, {}},
      {"no line", {"+++++++", "+x o .+", "+ + + +", "+. . .+", "+ + + +", "+. . .+", "+++++++"},
       LoopProblem::NoLine, {}},
      // The white circle with three lines is also turned in: the branch
      // is reported.
      {"branch", {"+++++++", "+x-o-.+", "+|+|+|+", "+. . .+", "+|+ +|+", "+.-.-.+", "+++++++"},
       LoopProblem::Branch, {3, 1}},
      // A black circle passed straight comes earlier in scan order; the
      // turned white circle is reported first all the same.
      {"white turned", {"+++++++", "+.-.-.+", "+|+ +|+", "+x . .+", "+|+ +|+", "+.-.-o+", "+++++++"},
       LoopProblem::WhiteTurned, {5, 5}},
      {"black straight", {"+++++++", "+.-x-.+", "+|+ +|+", "+. . .+", "+|+ +|+", "+.-.-.+", "+++++++"},
       LoopProblem::BlackStraight, {3, 1}},
      {"white without a turn beside it",
       {"+++++++++++", "+.-.-o-.-.+", "+|+ + + +|+", "+.-.-o-.-.+", "+++++++++++"},
       LoopProblem::WhiteNoTurn, {5, 1}},
      {"black whose neighbour turns",
       {"+++++++", "+x-. .+", "+|+|+ +", "+.-. .+", "+ + + +", "+. . .+", "+++++++"},
       LoopProblem::BlackNeighbourTurns, {1, 1}},
      {"circle left out", {"+++++++", "+.-. .+", "+|+|+ +", "+.-. .+", "+ + + +", "+. . o+", "+++++++"},
       LoopProblem::CircleMissed, {5, 5}},
      // Column by column: the end in the first column comes first.
      {"dead end", {"+++++++", "+. .-.+", "+ + +|+", "+. . .+", "+ + + +", "+.-. .+", "+++++++"},
       LoopProblem::DeadEnd, {1, 5}},
  };
  for (const CheckCase& c : cases) {
    const LoopCheck check = CheckDrawnLoop(BoardFromDrawing(c.drawing));
    EXPECT_EQ(check.problem, c.problem) << c.what;
    if (c.problem != LoopProblem::None && c.problem != LoopProblem::NoLine) {
      EXPECT_EQ(check.cell, c.cell) << c.what;
    }
  }
}

TEST(CheckDrawnLoopTest, SeveralLoopsMarkTheSecondLoopsLines) {
  const PuzzleState s = BoardFromDrawing({
      "+++++++++++",
      "+.-. . .-.+",
      "+|+|+ +|+|+",
      "+.-. . .-.+",
      "+++++++++++",
  });
  const LoopCheck check = CheckDrawnLoop(s);
  EXPECT_EQ(check.problem, LoopProblem::SeveralLoops);
  EXPECT_EQ(check.edges, (std::vector<BoardPosition>{{7, 2}, {8, 1}, {8, 3}, {9, 2}}));
  EXPECT_EQ(StatusForProblem(check.problem), STATUS_CHECK_SEVERAL_LOOPS);
}

TEST(CheckDrawnLoopTest, CrossesCountAsNoLine) {
  PuzzleState s = BoardFromDrawing(kSolvedRing);
  s.board[GridIndex(3, 2)] = EDGE_CROSS;
  s.board[GridIndex(2, 3)] = EDGE_CROSS;
  EXPECT_EQ(CheckDrawnLoop(s).problem, LoopProblem::None);
}

struct MistakeCase {
  const char* what;
  Drawing drawing;
  std::vector<BoardPosition> cells;
  std::vector<BoardPosition> edges;
};

TEST(FindMistakesTest, WhatTheLinesAlreadyGetWrong) {
  const MistakeCase cases[] = {
      {"a loop on its way", {"+++++++", "+x-o-.+", "+|+ + +", "+. . .+", "+ + + +", "+. . .+", "+++++++"}, {}, {}},
      {"the finished loop", kSolvedRing, {}, {}},
      {"three lines at a cell", {"+++++++", "+. . .+", "+ +|+ +", "+.-.-.+", "+ + + +", "+. . .+", "+++++++"},
       {{3, 3}}, {}},
      {"white turned in, black passed straight",
       {"+++++++", "+o-. .+", "+|+ + +", "+. . .+", "+ + + +", "+.-x-.+", "+++++++"}, {{1, 1}, {3, 5}}, {}},
      {"white with both neighbours straight",
       {"+++++++++++", "+.-.-o-.-.+", "+ + + + + +", "+. . . . .+", "+++++++++++"}, {{5, 1}}, {}},
      {"black with a turn next to it",
       {"+++++++", "+x-. .+", "+ +|+ +", "+. . .+", "+ + + +", "+. . .+", "+++++++"}, {{1, 1}}, {}},
      {"a closed loop leaving a circle out",
       {"+++++++", "+.-. .+", "+|+|+ +", "+.-. .+", "+ + + +", "+. . o+", "+++++++"},
       {}, {{1, 2}, {2, 1}, {2, 3}, {3, 2}}},
  };
  for (const MistakeCase& c : cases) {
    const Mistakes m = FindMistakes(BoardFromDrawing(c.drawing));
    EXPECT_EQ(m.cells, c.cells) << c.what;
    EXPECT_EQ(m.edges, c.edges) << c.what;
  }
}

// The published puzzles the automatic solver solves uniquely, with the
// solver's loop drawn on a board holding only their circles.
std::vector<PuzzleState> SolvedPublished(int limit) {
  std::vector<PuzzleState> out;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(TOBIRA_PUZZLE_DIR)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    if (static_cast<int>(out.size()) == limit) break;
    PuzzleState solved = ReadPublished(path.filename().string());
    SolvePuzzle(solved);
    if (solved.statusCode != STATUS_NONE) continue;
    PuzzleState drawn = ReadPublished(path.filename().string());
    for (const BoardPosition& e : DrawnLines(solved)) drawn.board[GridIndex(e.x, e.y)] = EDGE_LINE;
    out.push_back(drawn);
  }
  return out;
}

TEST(CheckDrawnLoopTest, TheSolversLoopsOfPublishedPuzzlesPassAndOneLineLessDoesNot) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  const std::vector<PuzzleState> boards = SolvedPublished(30);
  ASSERT_FALSE(boards.empty());
  for (const PuzzleState& drawn : boards) {
    EXPECT_EQ(CheckDrawnLoop(drawn).problem, LoopProblem::None);
    EXPECT_EQ(FindMistakes(drawn), Mistakes{});
    PuzzleState less = drawn;
    const BoardPosition first = DrawnLines(drawn).front();
    less.board[GridIndex(first.x, first.y)] = EDGE_UNDECIDED;
    // Taking a line away breaks no circle rule: the two cells it joined
    // are ends now.
    EXPECT_EQ(CheckDrawnLoop(less).problem, LoopProblem::DeadEnd);
  }
}

// The check at the window: after each move, undo and redo, and the command.
class HandCheckTest : public InteractionFixture {
 protected:
  // The ring drawn by presses in solving mode, all but its last line.
  void DrawRingButOne() {
    state = BoardFromDrawing(kSolvedRing);
    for (int x = 1; x < 6; ++x)
      for (int y = 1; y < 6; ++y)
        if (IsEdgePosition(x, y)) Put(x, y) = EDGE_UNDECIDED;
    state.layoutState = LAYOUT_PAINTED;
    Lower();  // "解答モードへ"
    PressCell(0, 0);
    MoveToCell(1, 0);
    MoveToCell(2, 0);
    MoveToCell(2, 2);
    MoveToCell(0, 2);
    MoveToCell(0, 1);
    TakeRepaints();
  }
};

TEST_F(HandCheckTest, TheMoveThatClosesTheLoopSaysSolvedAndHighlightsItBriefly) {
  DrawRingButOne();
  EXPECT_EQ(state.statusCode, STATUS_NONE);
  EXPECT_TRUE(ui.Marks().Empty());
  MoveToCell(0, 0);
  Release();
  EXPECT_EQ(state.statusCode, STATUS_HAND_SOLVED);
  EXPECT_EQ(ui.Marks().loopEdges, DrawnLines(state));
  EXPECT_EQ(ui.Marks().loopEdges.size(), 8u);
  bool timer = false;
  for (const WindowRequest& r : window.Requests())
    timer |= r.kind == WindowRequest::Kind::StartTimer &&
             r.size == platform::Size{Interaction::kHighlightTimer, Interaction::kHighlightMilliseconds};
  EXPECT_TRUE(timer);
  EXPECT_EQ(TakeRepaints().back(), All());
  ui.OnTimer(Interaction::kHighlightTimer);
  EXPECT_TRUE(ui.Marks().Empty());
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{All()}));
  EXPECT_EQ(state.statusCode, STATUS_HAND_SOLVED);

  // Undo breaks the loop, redo closes it again.
  ui.OnUndo();
  EXPECT_EQ(state.statusCode, STATUS_NONE);
  ui.OnRedo();
  EXPECT_EQ(state.statusCode, STATUS_HAND_SOLVED);
  // A line more breaks it.
  LeftInCell(1, 1, 20, 5);
  EXPECT_EQ(state.statusCode, STATUS_NONE);
}

TEST_F(HandCheckTest, VerdictsOfOtherCommandsStay) {
  DrawRingButOne();
  state.statusCode = STATUS_SECOND_SOLUTION;
  MoveToCell(0, 0);
  EXPECT_EQ(state.statusCode, STATUS_SECOND_SOLUTION);
  EXPECT_TRUE(ui.Marks().loopEdges.empty());
}

TEST_F(HandCheckTest, TheCheckCommandNamesAndMarksTheFirstProblemUntilTheNextPress) {
  DrawRingButOne();
  Release();
  ui.OnCheck();
  EXPECT_EQ(state.statusCode, STATUS_CHECK_DEAD_END);
  EXPECT_EQ(ui.Marks().redCells, (std::vector<BoardPosition>{{1, 1}}));
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{All()}));
  // A press that changes nothing takes the mark away; the status stays.
  Left(PanelX(), 150);
  EXPECT_TRUE(ui.Marks().Empty());
  EXPECT_EQ(state.statusCode, STATUS_CHECK_DEAD_END);
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{All()}));
  // So does a command; a move clears the finding.
  ui.OnCheck();
  ui.OnCommand();
  EXPECT_TRUE(ui.Marks().Empty());
  LeftInCell(2, 2, 20, 24);  // the bottom border: nothing is drawn
  EXPECT_EQ(state.statusCode, STATUS_CHECK_DEAD_END);
  LeftInCell(1, 1, 20, 5);
  EXPECT_EQ(state.statusCode, STATUS_NONE);

  // The finished loop: solved, and highlighted.
  RightInCell(1, 1, 20, 5);
  PressCell(0, 1);
  MoveToCell(0, 0);
  Release();
  ui.OnTimer(Interaction::kHighlightTimer);
  state.statusCode = STATUS_NONE;
  ui.OnCheck();
  EXPECT_EQ(state.statusCode, STATUS_HAND_SOLVED);
  EXPECT_EQ(ui.Marks().loopEdges.size(), 8u);
  // In creation mode there is nothing to check.
  state.mode = MODE_CREATE;
  state.statusCode = STATUS_NONE;
  ui.OnCheck();
  EXPECT_EQ(state.statusCode, STATUS_NONE);
}

TEST_F(HandCheckTest, MistakesShowOnlyWhenSwitchedOnAndRepaintWhenTheyChange) {
  NewBoard(6, 6);
  Put(3, 3) = CELL_WHITE;
  Lower();
  LeftInCell(1, 1, 20, 5);   // above the white circle
  TakeRepaints();
  LeftInCell(1, 1, 5, 20);   // and left of it: the circle is turned in
  EXPECT_TRUE(ui.Marks().Empty());
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{Area(25, 77, 79, 104)}));
  ui.SetShowMistakes(true);
  EXPECT_TRUE(ui.ShowMistakes());
  EXPECT_EQ(ui.Marks().redCells, (std::vector<BoardPosition>{{3, 3}}));
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{All()}));
  // Undo takes the mistake away: the whole view is repainted.
  ui.OnUndo();
  EXPECT_TRUE(ui.Marks().Empty());
  EXPECT_EQ(TakeRepaints().back(), All());
  ui.SetShowMistakes(false);
  EXPECT_FALSE(ui.ShowMistakes());
}

TEST_F(HandCheckTest, DraggingThePublishedSolutionsSaysSolvedAtTheLastSegment) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  for (const PuzzleState& solution : SolvedPublished(5)) {
    // The loop's cells in order, walked from the first cell in scan order.
    std::vector<BoardPosition> cells;
    BoardPosition at{};
    for (int x = 1; x < 2 * solution.boardWidth && cells.empty(); x += 2)
      for (int y = 1; y < 2 * solution.boardHeight && cells.empty(); y += 2)
        if (solution.At(x + 1, y) == EDGE_LINE || solution.At(x, y + 1) == EDGE_LINE) cells.push_back(at = {x, y});
    BoardPosition previous{-1, -1};
    for (;;) {
      const int dx[4] = {0, -1, 0, 1};
      const int dy[4] = {-1, 0, 1, 0};
      BoardPosition next = at;
      for (int d = 0; d < 4; ++d) {
        const BoardPosition n{at.x + 2 * dx[d], at.y + 2 * dy[d]};
        if (solution.At(at.x + dx[d], at.y + dy[d]) == EDGE_LINE && !(n == previous)) {
          next = n;
          break;
        }
      }
      if (next == cells.front()) break;
      previous = at;
      cells.push_back(at = next);
    }
    state = solution;
    StripSolution(state);
    state.mode = MODE_SOLVE;
    state.historyLength = 0;
    state.statusCode = STATUS_NONE;
    PressCell(cells[0].x / 2, cells[0].y / 2);
    for (std::size_t k = 1; k < cells.size(); ++k) MoveToCell(cells[k].x / 2, cells[k].y / 2);
    EXPECT_EQ(state.statusCode, STATUS_NONE);
    MoveToCell(cells[0].x / 2, cells[0].y / 2);
    Release();
    EXPECT_EQ(state.statusCode, STATUS_HAND_SOLVED);
    // One recorded move per segment (the record keeps 199 at most).
    if (cells.size() < kHistoryCapacity) {
      EXPECT_EQ(state.historyLength, static_cast<int>(cells.size()));
    }
    EXPECT_EQ(state.board, solution.board);
  }
}

}  // namespace
}  // namespace tobira::testing
