// The board picture: its drawing calls recorded without Qt, and the PNG and
// SVG files that Qt makes of them, looked at pixel by pixel.
#include "render/board_picture.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "board/puzzle_state.h"
#include "platform/recording_device_context.h"
#include "tests/support/empty_board.h"

namespace tobira::render {
namespace {

using tobira::testing::EmptyBoard;

using platform::RecordingDeviceContext;
using ::testing::Contains;
using ::testing::ElementsAre;

TEST(BoardPictureTest, SizeIsTheCellsWithTheirSharedOutlineAndAMargin) {
  const PuzzleState small = EmptyBoard(6, 6);
  // 27-pixel cells: a margin of 3 on each side, 6 * 27 + 1 pixels of board.
  EXPECT_EQ(BoardPictureSize(small, 27), (platform::Size{169, 169}));
  EXPECT_EQ(BoardPictureSize(small, 8), (platform::Size{53, 53}));
  const PuzzleState large = EmptyBoard(31, 45);
  EXPECT_EQ(BoardPictureSize(large, 64), (platform::Size{16 + 31 * 64 + 1, 16 + 45 * 64 + 1}));
}

TEST(BoardPictureTest, DrawsThePrintedBoardInPixelsWithAThickerLoop) {
  PuzzleState state = EmptyBoard(6, 6);
  state.Cell(1, 1) = CELL_BLACK;
  state.Cell(3, 1) = CELL_WHITE + RESOLVED_OFFSET;
  state.Cell(2, 1) = EDGE_LINE;
  RecordingDeviceContext dc;
  DrawBoardPicture(state, dc, 27);
  const std::vector<std::string> calls = dc.Calls();
  ASSERT_GE(calls.size(), 10u);
  EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 10),
              ElementsAre("SetMapMode Text", "SelectPen solid 1 0,0,0",
                          "SelectBrush solid 255,255,255",
                          // Cell (0, 0): its square one pixel larger than the cell so
                          // that the next one shares the outline, a black disc 3
                          // pixels inside, and the half segment to the right with
                          // the loop's 4-pixel pen.
                          "Rectangle 3 3 31 31", "SelectBrush solid 0,0,0", "Ellipse 6 6 27 27",
                          "SelectBrush solid 255,255,255", "SelectPen solid 4 0,0,0",
                          "MoveTo 16 16", "LineTo 30 16"));
  // Cell (1, 0) is a resolved white circle: a ring, and the other half.
  EXPECT_THAT(calls, Contains("Rectangle 30 3 58 31"));
  EXPECT_THAT(calls, Contains("Ellipse 33 6 54 27"));
  EXPECT_THAT(calls, Contains("LineTo 30 16"));
  // The last square, and the pen and brush put back.
  EXPECT_THAT(calls, Contains("Rectangle 138 138 166 166"));
  EXPECT_EQ(dc.CallsNamed("Rectangle").size(), 36u);
  EXPECT_EQ(dc.CurrentPen(), platform::Pen{});
  EXPECT_EQ(dc.CurrentBrush(), platform::Brush{});
  EXPECT_TRUE(dc.CallsNamed("EllipseOutline").empty());
}

TEST(BoardPictureTest, MarksTheSecondSolutionsEdgeOnlyWhileItIsShown) {
  PuzzleState state = EmptyBoard(6, 6);
  state.alternativeMark = {3, 4};  // between cells (1, 1) and (1, 2)
  RecordingDeviceContext dc;
  DrawBoardPicture(state, dc, 27);
  EXPECT_TRUE(dc.CallsNamed("EllipseOutline").empty());
  state.statusCode = STATUS_SECOND_SOLUTION;
  DrawBoardPicture(state, dc, 27);
  // A cell-sized red ring centred on the edge's middle, (3 + 40, 3 + 54).
  EXPECT_THAT(dc.CallsNamed("EllipseOutline"), ElementsAre("EllipseOutline 30 44 57 71"));
  EXPECT_THAT(dc.Calls(), Contains("SelectPen solid 2 255,0,0"));
}

// The rings of the exact check, where its two solutions differ, drawn like
// the mark of a second solution: a cell-sized red ring centred on each
// edge's middle, here worked out by hand from the 3-pixel margin. The other
// marks of the view stay off the picture.
TEST(BoardPictureTest, RingsTheEdgesWhereTwoSolutionsDiffer) {
  PuzzleState state = EmptyBoard(6, 6);
  BoardMarks marks;
  marks.differenceEdges = {{2, 1}, {3, 4}};  // right of cell (0, 0); below cell (1, 1)
  marks.redCells = {{5, 5}};
  marks.redEdges = {{2, 3}};
  marks.hintEdge = BoardPosition{4, 5};
  marks.loopEdges = {{2, 5}};
  RecordingDeviceContext dc;
  DrawBoardPicture(state, dc, 27, marks);
  // (2, 1): the middle is (3 + 27, 3 + 13); (3, 4): (3 + 40, 3 + 54).
  EXPECT_THAT(dc.CallsNamed("EllipseOutline"),
              ElementsAre("EllipseOutline 17 3 44 30", "EllipseOutline 30 44 57 71"));
  EXPECT_THAT(dc.Calls(), Contains("SelectPen solid 2 255,0,0"));
  EXPECT_EQ(dc.CurrentPen(), platform::Pen{});
  // With a second solution's mark too, that one comes first: below cell
  // (2, 0), its middle at (3 + 67, 3 + 27).
  state.alternativeMark = {5, 2};
  state.statusCode = STATUS_SECOND_SOLUTION;
  RecordingDeviceContext both;
  DrawBoardPicture(state, both, 27, marks);
  EXPECT_THAT(both.CallsNamed("EllipseOutline"),
              ElementsAre("EllipseOutline 57 17 84 44", "EllipseOutline 17 3 44 30",
                          "EllipseOutline 30 44 57 71"));
  // One red pen for all of them: the grid's pen, the red one, the grid's
  // again and the context's own.
  EXPECT_EQ(both.CallsNamed("SelectPen").size(), 4u);
}

}  // namespace
}  // namespace tobira::render
