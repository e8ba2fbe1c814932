// The automatic solve through the panel, on published puzzles.
#include <string>
#include <vector>

#include "formats/text_grid.h"
#include "interaction_test_support.h"

namespace tobira::testing {
namespace {

class AutoSolveTest : public InteractionFixture {
 protected:
  // Places the circles of a text grid by clicking them in, as a user would.
  void Compose(const std::string& name) {
    textgrid::TextGrid grid;
    std::string message;
    ASSERT_TRUE(textgrid::ReadTextGridFile(std::string(TOBIRA_PUZZLES_DIR) + "/" + name, grid,
                                           message))
        << message;
    const std::vector<std::string>& rows = grid.rows;
    NewBoard(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int j = 0; j < static_cast<int>(rows.size()); ++j) {
      for (int i = 0; i < static_cast<int>(rows[j].size()); ++i) {
        if (rows[j][i] == 'o') LeftInCell(i, j, 3, 10);
        if (rows[j][i] == 'x') RightInCell(i, j, 3, 10);
      }
    }
    window.Clear();
  }
  int Lines() const {
    int n = 0;
    for (int x = 0; x <= 2 * state.boardWidth; ++x) {
      for (int y = 0; y <= 2 * state.boardHeight; ++y) n += IsEdgePosition(x, y) && At(x, y) == EDGE_LINE;
    }
    return n;
  }
};

TEST_F(AutoSolveTest, SolvedPuzzleShowsTheLoopAndGoesBackToItsCircles) {
  Compose("p001-8x8.txt");
  const Grid circles = state.board;
  Lower();  // "解答モードへ"
  LeftInCell(0, 0, 20, 24);  // a line, then "一つ戻る" back to mode 1
  Upper();
  ASSERT_EQ(state.mode, MODE_SOLVE);
  int statusWhilePainting = -1;
  window.OnRedrawNow([&] { statusWhilePainting = state.statusCode; });
  window.Clear();
  Upper();  // "自動解答"
  EXPECT_EQ(statusWhilePainting, STATUS_SOLVING);
  EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
  EXPECT_EQ(state.statusCode, STATUS_NONE);
  EXPECT_GT(Lines(), 0);
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{"RedrawNow", All()}));

  Lower();  // "最初に戻る"
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_EQ(state.board, circles);
}

}  // namespace
}  // namespace tobira::testing
