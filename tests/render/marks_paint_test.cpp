// The marks drawn over the board, on the recording device context. The
// figures follow from the cell layout (cell (i, j) at 25 + 27i, 50 + 27j,
// its bars through pixel 14 of the cell) worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_device_context.h"
#include "platform/recording_window.h"
#include "render/screen_paint.h"

namespace tobira::render {
namespace {

PuzzleState Cleared(int w, int h) {
  PuzzleState s;
  s.boardWidth = w;
  s.boardHeight = h;
  ClearBoard(s);
  s.layoutState = LAYOUT_PAINTED;
  return s;
}

// The calls after the panel's last picture: the marks and what follows.
std::vector<std::string> AfterPanel(const platform::RecordingDeviceContext& dc) {
  const std::vector<std::string>& calls = dc.Calls();
  std::size_t label = 0;
  for (std::size_t k = 0; k < calls.size(); ++k)
    if (calls[k].rfind("BitBlt", 0) == 0) label = k;
  return {calls.begin() + static_cast<std::ptrdiff_t>(label) + 1, calls.end()};
}

TEST(MarksPaint, WithoutMarksThePictureIsTheBoardsAlone) {
  PuzzleState s = Cleared(6, 6);
  s.board[GridIndex(2, 1)] = EDGE_LINE;
  platform::RecordingDeviceContext plain;
  platform::RecordingDeviceContext empty;
  plain.SetBitmapSize(134, 302);
  empty.SetBitmapSize(134, 302);
  platform::RecordingWindow view;
  PaintView(s, plain, view);
  PaintView(s, empty, view, BoardMarks{});
  EXPECT_EQ(plain.Calls(), empty.Calls());
  EXPECT_TRUE(AfterPanel(plain).empty());
}

TEST(MarksPaint, EachKindOfMarkWithItsPen) {
  PuzzleState s = Cleared(6, 6);
  BoardMarks marks;
  marks.loopEdges = {{2, 1}};  // between cells (0, 0) and (1, 0)
  marks.redEdges = {{1, 2}};   // between cells (0, 0) and (0, 1)
  marks.redCells = {{3, 3}};   // cell (1, 1)
  marks.hintEdge = BoardPosition{4, 5};
  platform::RecordingDeviceContext dc;
  dc.SetBitmapSize(134, 302);
  platform::RecordingWindow view;
  PaintView(s, dc, view, marks);
  EXPECT_EQ(AfterPanel(dc), (std::vector<std::string>{
                                "SelectPen solid 4 0,0,255",
                                "MoveTo 39 64", "LineTo 66 64",
                                "SelectPen solid 4 255,0,0",
                                "MoveTo 39 64", "LineTo 39 91",
                                "SelectPen solid 2 255,0,0",
                                "EllipseOutline 53 78 80 105",
                                "SelectPen solid 2 0,128,0",
                                // The box the second solution's circle would have there.
                                "EllipseOutline 67 104 93 131",
                                "SelectPen solid 1 0,0,0",
                            }));
  // Over a second solution's mark, which comes last.
  s.statusCode = STATUS_SECOND_SOLUTION;
  s.alternativeMark = {4, 5};
  platform::RecordingDeviceContext both;
  both.SetBitmapSize(134, 302);
  PaintView(s, both, view, marks);
  const std::vector<std::string> after = AfterPanel(both);
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[after.size() - 2], "EllipseOutline 67 104 93 131");
}

}  // namespace
}  // namespace tobira::render
