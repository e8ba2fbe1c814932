#include "interaction/move_history.h"

#include "interaction_test_support.h"

namespace tobira::testing {
namespace {

class MoveHistoryTest : public InteractionFixture {
 protected:
  void SetUp() override {
    NewBoard(31, 45);
    // Inner edges of the largest board, enough for 200 different moves.
    for (int x = 1; x < 62 && edges.size() < 200; ++x) {
      for (int y = 1; y < 90 && edges.size() < 200; ++y) {
        if (IsEdgePosition(x, y)) edges.push_back({x, y});
      }
    }
    state.mode = MODE_SOLVE_MOVES;
  }
  std::vector<BoardPosition> edges;
};

TEST_F(MoveHistoryTest, TheTwoHundredthPushForgetsTheOlderHalf) {
  for (int k = 0; k < 199; ++k) PushMove(state, edges[k].x, edges[k].y, EDGE_LINE, EDGE_UNDECIDED);
  EXPECT_EQ(state.historyLength, 199);
  PushMove(state, edges[199].x, edges[199].y, EDGE_LINE, EDGE_UNDECIDED);
  EXPECT_EQ(state.historyLength, 100);
  for (int k = 0; k < 100; ++k) {
    EXPECT_EQ(state.history.x[k], edges[100 + k].x) << k;
    EXPECT_EQ(state.history.y[k], edges[100 + k].y) << k;
  }
  // Entries 100..199 keep what they held.
  EXPECT_EQ(state.history.x[150], edges[150].x);
  EXPECT_EQ(state.history.y[199], edges[199].y);
  for (const BoardPosition& e : edges) EXPECT_EQ(At(e.x, e.y), EDGE_LINE);

  // A hundred undos take back moves 200..101; the last one empties the
  // record, and the lines of the first hundred moves stay.
  window.SetScrollPosition({27, 54});
  for (int k = 0; k < 99; ++k) {
    UndoMove(state, window, window.ScrollPosition());
    EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  }
  const auto repaints = TakeRepaints();
  ASSERT_EQ(repaints.size(), 99u);
  // The last of them restored move 102; its 3 x 3 block, scrolled.
  const BoardPosition e = edges[101];
  const int L = 27 * (e.x / 2) + 25 - 27, T = 27 * (e.y / 2) + 50 - 54;
  EXPECT_EQ(repaints.back(), Area(L - 27, T - 27, L + 54, T + 54));
  UndoMove(state, window, window.ScrollPosition());
  EXPECT_EQ(state.historyLength, 0);
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_EQ(TakeRepaints(), std::vector<std::string>{All()});
  for (int k = 0; k < 200; ++k) {
    EXPECT_EQ(At(edges[k].x, edges[k].y), k < 100 ? EDGE_LINE : EDGE_UNDECIDED) << k;
  }
  UndoMove(state, window, window.ScrollPosition());
  EXPECT_EQ(state.historyLength, 0);
  EXPECT_TRUE(TakeRepaints().empty());
}

TEST_F(MoveHistoryTest, UndoRestoresWhateverThePositionHoldsNow) {
  PushMove(state, 4, 3, EDGE_LINE, EDGE_UNDECIDED);
  PushMove(state, 6, 3, EDGE_LINE, EDGE_UNDECIDED);
  Put(6, 3) = EDGE_CROSS;
  UndoMove(state, window, {});
  EXPECT_EQ(At(6, 3), EDGE_UNDECIDED);
  EXPECT_EQ(state.history.x[1], 6);  // the entry stays in the arrays
}

using MoveHistoryByMouseTest = InteractionFixture;

TEST_F(MoveHistoryByMouseTest, DrawEraseAndTwoUndos) {
  Lower();  // "解答モードへ"
  LeftInCell(3, 4, 20, 5);   // draw (7, 8); mode 2
  RightInCell(3, 4, 20, 5);  // erase it again
  EXPECT_EQ(state.historyLength, 2);
  EXPECT_EQ(At(7, 8), EDGE_UNDECIDED);
  TakeRepaints();

  window.SetScrollPosition({5, 7});
  Upper();  // "一つ戻る": the line is back
  EXPECT_EQ(At(7, 8), EDGE_LINE);
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  const int L = 27 * 3 + 25 - 5, T = 27 * 4 + 50 - 7;
  EXPECT_EQ(TakeRepaints(), std::vector<std::string>{Area(L - 27, T - 27, L + 54, T + 54)});
  Upper();  // and gone again; the record is empty
  EXPECT_EQ(At(7, 8), EDGE_UNDECIDED);
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_EQ(TakeRepaints(), std::vector<std::string>{All()});
}

}  // namespace
}  // namespace tobira::testing
