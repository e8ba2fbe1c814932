// The hint on boards where the next deduction is known from the rules, and
// followed step by step on published puzzles, where every hinted line must
// be a line of the automatic solver's solution.
#include "interaction/hint.h"
#include "solver/exact/grade.h"
#include "explain/explainer.h"
#include "solver/exact/exact_solver.h"

#include <algorithm>
#include <filesystem>

#include "interaction/hand_check.h"
#include "interaction_test_support.h"
#include "solver/solver.h"
#include "tests/solver/board_text.h"

namespace tobira::testing {
namespace {

struct HintCase {
  const char* what;
  PuzzleState board;
  Hint::Kind kind;
  BoardPosition edge;
  HintRule rule;
};

PuzzleState WithLines(PuzzleState s, std::initializer_list<BoardPosition> lines) {
  for (const BoardPosition& e : lines) s.board[GridIndex(e.x, e.y)] = EDGE_LINE;
  return s;
}

TEST(FindHintTest, TheNextLineAndTheRuleThatDrawsIt) {
  const std::vector<std::string> empty6(6, "......");
  std::vector<std::string> whiteTop = empty6;
  whiteTop[0] = "..o...";
  std::vector<std::string> blackCorner = empty6;
  blackCorner[0] = "x.....";
  std::vector<std::string> twoBlacks = empty6;
  twoBlacks[2] = ".xx...";
  std::vector<std::string> white = empty6;
  white[2] = "..o...";
  std::vector<std::string> whiteAndBlack = white;
  whiteAndBlack[0] = "x.....";
  const HintCase cases[] = {
      // The border above a white circle: the line runs left and right, and
      // its left edge comes first in scan order.
      {"white circle on the border", PuzzleFromRows(whiteTop), Hint::Kind::Line, {4, 1}, HintRule::White},
      // A black circle in the corner leaves two cells down and two right;
      // column 1 comes first.
      {"black circle in the corner", PuzzleFromRows(blackCorner), Hint::Kind::Line, {1, 2}, HintRule::Black},
      // The corner cell with a line to its right has only the edge below left.
      {"a line into the corner", WithLines(PuzzleFromRows(empty6), {{2, 1}}), Hint::Kind::Line, {1, 2},
       HintRule::Degree},
      {"a line between two black circles", WithLines(PuzzleFromRows(twoBlacks), {{4, 5}}),
       Hint::Kind::Contradiction, {}, HintRule::Degree},
      {"a white circle turned in", WithLines(PuzzleFromRows(white), {{5, 4}, {4, 5}}),
       Hint::Kind::Contradiction, {}, HintRule::Degree},
      // The same beside a black circle in the corner, whose lines the
      // circles alone would give: the wrong lines are told first.
      {"a white circle turned in, a black one in the corner",
       WithLines(PuzzleFromRows(whiteAndBlack), {{5, 4}, {4, 5}}), Hint::Kind::Contradiction, {},
       HintRule::Degree},
      {"nothing to go on", PuzzleFromRows(empty6), Hint::Kind::NeedsTrial, {}, HintRule::Degree},
      // A run round three sides of the square of cells (0, 2)-(1, 3) on the
      // left border, and two lines elsewhere: closing the run would leave
      // them out, so the side between its ends gets a cross, and the end
      // above, with the border on its left, goes on up. No rule of a cell
      // draws a line before that cross.
      {"a run that may not close", WithLines(PuzzleFromRows(empty6), {{2, 5}, {3, 6}, {2, 7}, {8, 9}, {10, 9}}),
       Hint::Kind::Line, {1, 4}, HintRule::Degree},
  };
  for (const HintCase& c : cases) {
    const PuzzleState before = c.board;
    const Hint hint = FindHint(c.board);
    EXPECT_EQ(hint.kind, c.kind) << c.what;
    if (c.kind == Hint::Kind::Line) {
      EXPECT_EQ(hint.edge, c.edge) << c.what;
      EXPECT_EQ(hint.rule, c.rule) << c.what;
    }
    EXPECT_EQ(c.board.board, before.board) << c.what;
  }
}

TEST(FindHintTest, CrossesOnTheBoardAreNotUsed) {
  std::vector<std::string> rows(6, "......");
  rows[0] = "x.....";
  PuzzleState crossed = PuzzleFromRows(rows);
  // A cross where the black circle's line must go: the rules do not read
  // it, so it is no contradiction.
  crossed.board[GridIndex(1, 2)] = EDGE_CROSS;
  const Hint hint = FindHint(crossed);
  EXPECT_EQ(hint.kind, Hint::Kind::Line);
  EXPECT_EQ(hint.edge, (BoardPosition{1, 2}));
}

TEST(FindHintTest, HintsFollowedOnPublishedPuzzlesStayOnTheSolution) {
  if (!std::filesystem::exists(TOBIRA_PUZZLE_DIR)) GTEST_SKIP() << "no puzzles at " << TOBIRA_PUZZLE_DIR;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(TOBIRA_PUZZLE_DIR))
    if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  int completed = 0;
  int expected = 0;
  int tried = 0;
  for (const std::string& name : names) {
    if (tried == 8) break;
    PuzzleState solved = ReadPublished(name);
    SolvePuzzle(solved);
    if (solved.statusCode != STATUS_NONE) continue;
    ++tried;
    PuzzleState drawn = ReadPublished(name);
    Hint hint;
    for (int step = 0; step <= 2 * kGridSize; ++step) {
      hint = FindHint(drawn);
      if (hint.kind != Hint::Kind::Line) break;
      ASSERT_EQ(solved.At(hint.edge.x, hint.edge.y), EDGE_LINE) << name << " step " << step;
      ASSERT_NE(drawn.At(hint.edge.x, hint.edge.y), EDGE_LINE) << name;
      drawn.board[GridIndex(hint.edge.x, hint.edge.y)] = EDGE_LINE;
    }
    EXPECT_NE(hint.kind, Hint::Kind::Contradiction) << name;
    if (hint.kind == Hint::Kind::Complete) {
      ++completed;
      EXPECT_EQ(CheckDrawnLoop(drawn).problem, LoopProblem::None) << name;
    }
    // The hints follow the automatic solver's rules: they complete exactly
    // the puzzles that its rules alone solve (its grade "rules").
    const exact::LimitedGrade rules = exact::GradeWithin(ReadPublished(name), exact::Grade::Rules);
    ASSERT_TRUE(rules.finished) << name;
    const bool byRules = rules.within && rules.grade == exact::Grade::Rules && rules.solverStatus == STATUS_NONE;
    EXPECT_EQ(hint.kind == Hint::Kind::Complete, byRules) << name;
    expected += byRules;
  }
  EXPECT_EQ(completed, expected);
  EXPECT_GT(completed, 0);
}

TEST(HintMessageTest, NamesTheRuleOrWhatWentWrong) {
  Hint hint;
  hint.kind = Hint::Kind::Line;
  hint.rule = HintRule::Black;
  EXPECT_NE(HintMessage(hint).find("黒丸"), std::string::npos);
  hint.rule = HintRule::White;
  EXPECT_NE(HintMessage(hint).find("白丸"), std::string::npos);
  hint.kind = Hint::Kind::Contradiction;
  EXPECT_EQ(HintMessage(hint), "引いた線のどこかが間違っています．");
  // A horizontal line between cells (1, 1) and (2, 1), and a vertical one
  // between (3, 2) and (3, 3), counted from 1.
  hint.wrongLines = {{2, 1}, {5, 4}};
  EXPECT_EQ(HintMessage(hint),
            "引いた線のどこかが間違っています．\n"
            "正解にない線を赤で示します：\n"
            "・左から1列目，上から1行目のマスとその右のマスの間\n"
            "・左から3列目，上から2行目のマスとその下のマスの間");
  // Only the first eight are named.
  hint.wrongLines.assign(10, BoardPosition{2, 1});
  const std::string ten = HintMessage(hint);
  EXPECT_NE(ten.find("\nほか 2 本"), std::string::npos);
  std::size_t named = 0;
  for (std::size_t at = ten.find("\n・"); at != std::string::npos; at = ten.find("\n・", at + 1)) ++named;
  EXPECT_EQ(named, 8u);
  hint.kind = Hint::Kind::NeedsTrial;
  EXPECT_NE(HintMessage(hint).find("試して"), std::string::npos);
}

class HintCommandTest : public InteractionFixture {};

TEST_F(HintCommandTest, MarksTheStepUntilTheNextPressAndTellsWhyWithoutABox) {
  if (!std::filesystem::exists(TOBIRA_PUZZLE_DIR)) GTEST_SKIP() << "no puzzles at " << TOBIRA_PUZZLE_DIR;
  state = ReadPublished("p001-8x8.txt");
  state.layoutState = 2;
  ui.OnHint();  // creation mode: nothing
  EXPECT_TRUE(window.Requests().empty());
  state.mode = MODE_SOLVE;
  TakeRepaints();
  ui.OnHint();
  EXPECT_TRUE(ui.Busy());
  FinishJob();
  // The first step of the explainer's path, worked out by hand: the white
  // circle on the right border in row 3 runs along the border.
  const explain::Step first = *explain::NextStep(state);
  EXPECT_EQ(first.technique, explain::Technique::WhiteAtBorder);
  EXPECT_EQ(ui.Marks().hintCrosses, (std::vector<BoardPosition>{{14, 5}}));
  EXPECT_EQ(ui.Marks().hintLines, (std::vector<BoardPosition>{{15, 4}, {15, 6}}));
  EXPECT_EQ(ui.Marks().hintCells, (std::vector<BoardPosition>{{15, 5}}));
  std::vector<std::string> notices, messages;
  for (const WindowRequest& r : window.Requests()) {
    if (r.kind == WindowRequest::Kind::ShowNotice) notices.push_back(r.text);
    if (r.kind == WindowRequest::Kind::ShowMessage) messages.push_back(r.text);
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(notices, (std::vector<std::string>{explain::TechniqueName(first.technique) + "\n" +
                                               explain::Sentence(first)}));
  EXPECT_EQ(state.historyLength, 0);  // the hint draws nothing
  // Shift+H puts the step on the board as moves; one undo takes it back.
  ASSERT_TRUE(ui.CanApplyHint());
  const Grid before = state.board;
  ui.OnApplyHint();
  EXPECT_EQ(state.historyLength, 3);
  EXPECT_EQ(state.At(14, 5), EDGE_CROSS);
  EXPECT_EQ(state.At(15, 4), EDGE_LINE);
  EXPECT_EQ(state.At(15, 6), EDGE_LINE);
  EXPECT_FALSE(ui.CanApplyHint());
  ui.OnUndo();
  EXPECT_EQ(state.historyLength, 0);
  EXPECT_EQ(state.board, before);
  // The next hint's marks go with a press on the panel.
  ui.OnHint();
  FinishJob();
  EXPECT_FALSE(ui.Marks().hintLines.empty() && ui.Marks().hintCrosses.empty());
  window.Clear();
  Left(PanelX(), 150);
  EXPECT_TRUE(ui.Marks().hintLines.empty() && ui.Marks().hintCrosses.empty());
}

TEST_F(HintCommandTest, TheChainOfAContradictionIsReplayedAndTheHintComesBack) {
  if (!std::filesystem::exists(TOBIRA_PUZZLE_DIR)) GTEST_SKIP() << "no puzzles at " << TOBIRA_PUZZLE_DIR;
  state = ReadPublished("p001-8x8.txt");
  state.layoutState = 2;
  state.mode = MODE_SOLVE;
  // The board of the path just before its first contradiction.
  const exact::ExactResult r = exact::Solve(state);
  explain::Options options;
  options.solution = &r.found.front().lines;
  std::optional<explain::Step> s;
  while ((s = explain::NextStep(state, options)) && s->technique != explain::Technique::Contradiction)
    explain::Apply(*s, state);
  ASSERT_TRUE(s);
  ui.OnHint();
  FinishJob();
  ASSERT_TRUE(ui.CanShowHintDetail());
  const BoardMarks hint = ui.Marks();
  ui.OnHintDetail();
  // The assumption first, in the chain's colour.
  EXPECT_EQ(ui.Marks().chainLines.size() + ui.Marks().chainCrosses.size(), 1u);
  for (std::size_t k = 0; k < s->chain.size() + 1; ++k) ui.OnTimer(Interaction::kReplayTimer);
  // Then the broken rule's cell in red, and the hint as it was.
  EXPECT_EQ(ui.Marks().redCells, (std::vector<BoardPosition>{s->brokenAt}));
  ui.OnTimer(Interaction::kReplayTimer);
  EXPECT_EQ(ui.Marks(), hint);
  EXPECT_EQ(state.historyLength, 0);
}

TEST_F(HintCommandTest, AWrongLineIsNamedFromTheExactSolution) {
  if (!std::filesystem::exists(TOBIRA_PUZZLE_DIR)) GTEST_SKIP() << "no puzzles at " << TOBIRA_PUZZLE_DIR;
  // The solution of p001 (unique, from the automatic solver) drawn, and one
  // line more: a branch.
  PuzzleState solved = ReadPublished("p001-8x8.txt");
  SolvePuzzle(solved);
  ASSERT_EQ(solved.statusCode, STATUS_NONE);
  state = ReadPublished("p001-8x8.txt");
  state.layoutState = 2;
  for (const BoardPosition& e : DrawnLines(solved)) Put(e.x, e.y) = EDGE_LINE;
  BoardPosition extra{-1, -1};
  for (int x = 1; x < 16 && extra.x < 0; ++x)
    for (int y = 1; y < 16 && extra.x < 0; ++y)
      if (IsEdgePosition(x, y) && solved.At(x, y) != EDGE_LINE) extra = {x, y};
  Put(extra.x, extra.y) = EDGE_LINE;
  state.mode = MODE_SOLVE_MOVES;
  ui.OnHint();
  EXPECT_TRUE(ui.Busy());
  FinishJob();
  Hint wrong;
  wrong.kind = Hint::Kind::Contradiction;
  wrong.wrongLines = {extra};
  ASSERT_FALSE(window.Requests().empty());
  EXPECT_EQ(window.Requests().back(), WindowRequest::Make(WindowRequest::Kind::ShowMessage, {}, {},
                                                          HintMessage(wrong)));
  EXPECT_EQ(ui.Marks().redEdges, (std::vector<BoardPosition>{extra}));
  EXPECT_EQ(state.board, [&] {
    PuzzleState drawn = ReadPublished("p001-8x8.txt");
    for (const BoardPosition& e : DrawnLines(solved)) drawn.board[GridIndex(e.x, e.y)] = EDGE_LINE;
    drawn.board[GridIndex(extra.x, extra.y)] = EDGE_LINE;
    return drawn.board;
  }());
}

}  // namespace
}  // namespace tobira::testing
