// The printed page's drawing calls, recorded without any screen or printer.
#include "render/print_page.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "board/puzzle_state.h"
#include "platform/recording_device_context.h"
#include "tests/support/empty_board.h"

namespace tobira::render {
namespace {

using tobira::testing::EmptyBoard;

using platform::RecordingDeviceContext;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::vector<std::string> Print(const PuzzleState& state, RecordingDeviceContext& dc) {
  OnPrint(state, dc);
  return dc.Calls();
}

TEST(PrintPageTest, CellSizeFollowsTheBoardDimensions) {
  struct Case {
    int w, h, size;
  };
  const Case cases[] = {
      {6, 6, 100},   {10, 10, 100}, {17, 23, 100}, {18, 10, 75}, {10, 24, 75}, {23, 31, 75},
      {18, 24, 75},  {24, 6, 50},   {6, 32, 50},   {24, 31, 50}, {23, 32, 50}, {31, 45, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrintCellSize(c.w, c.h), c.size) << c.w << " x " << c.h;
  }
}

TEST(PrintPageTest, PageStartsWithTheHeadingAndEndsByPuttingThePenBack) {
  const PuzzleState state = EmptyBoard(6, 6);
  RecordingDeviceContext dc;
  const auto calls = Print(state, dc);
  ASSERT_GE(calls.size(), 8u);
  EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 7),
              ElementsAre("SetMapMode LoMetric", "SelectPen solid 2 0,0,0",
                          "SelectFont \"ＭＳ 明朝\" 100 400 italic", "SetTextColor 0,0,0",
                          "TextOut 200 -150 \"とびら\"", "SelectFont \"\" 0 400",
                          "Rectangle 100 -300 200 -400"));
  EXPECT_EQ(calls.back(), "SelectPen solid 1 0,0,0");
  EXPECT_EQ(dc.CurrentPen(), platform::Pen{});
  EXPECT_EQ(dc.CurrentBrush(), platform::Brush{});
  EXPECT_EQ(dc.CurrentFont(), platform::Font{});
  // An empty board prints its squares and nothing else: no brush for them,
  // no circle, no segment, no other text.
  EXPECT_EQ(dc.CallsNamed("Rectangle").size(), 36u);
  EXPECT_EQ(dc.CallsNamed("TextOut").size(), 1u);
  EXPECT_EQ(calls.size(), 7u + 35u + 1u);
}

TEST(PrintPageTest, SquaresGoColumnByColumnFromTheTopLeftCorner) {
  struct Case {
    int w, h;
    std::string second, last;
  };
  const Case cases[] = {
      // 10 mm cells: the board spans 10-180 mm across and 30-260 mm down.
      {17, 23, "Rectangle 100 -400 200 -500", "Rectangle 1700 -2500 1800 -2600"},
      // 7.5 mm: 23 columns reach 182.5 mm, 31 rows 262.5 mm.
      {23, 31, "Rectangle 100 -375 175 -450", "Rectangle 1750 -2550 1825 -2625"},
      {18, 10, "Rectangle 100 -375 175 -450", "Rectangle 1375 -975 1450 -1050"},
      // 5 mm: the largest board spans 10-165 mm across and 30-255 mm down.
      {31, 45, "Rectangle 100 -350 150 -400", "Rectangle 1600 -2500 1650 -2550"},
      {24, 6, "Rectangle 100 -350 150 -400", "Rectangle 1250 -550 1300 -600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    RecordingDeviceContext dc;
    OnPrint(EmptyBoard(c.w, c.h), dc);
    const auto squares = dc.CallsNamed("Rectangle");
    ASSERT_EQ(squares.size(), static_cast<size_t>(c.w * c.h));
    EXPECT_EQ(squares[1], c.second);
    EXPECT_EQ(squares.back(), c.last);
  }
}

TEST(PrintPageTest, CirclesAreRingsAndDiscsOneMillimetreInside) {
  PuzzleState state = EmptyBoard(18, 10);  // 7.5 mm cells
  state.Cell(1, 1) = CELL_WHITE;
  state.Cell(3, 1) = CELL_BLACK + RESOLVED_OFFSET;
  state.Cell(1, 3) = CELL_WHITE + RESOLVED_OFFSET;
  state.Cell(3, 3) = CELL_BLACK;
  state.Cell(5, 5) = 5;  // no circle code
  RecordingDeviceContext dc;
  const auto calls = Print(state, dc);
  std::vector<std::string> circles;
  for (size_t k = 0; k < calls.size(); ++k) {
    if (calls[k].rfind("Ellipse", 0) == 0) {
      ASSERT_GE(k, 1u);
      ASSERT_LT(k + 1, calls.size());
      circles.push_back(calls[k - 1] + " | " + calls[k] + " | " + calls[k + 1]);
    }
  }
  EXPECT_THAT(circles,
              ElementsAre("SelectBrush null | Ellipse 110 -310 165 -365 | SelectBrush solid "
                          "255,255,255",
                          "SelectBrush null | Ellipse 110 -385 165 -440 | SelectBrush solid "
                          "255,255,255",
                          "SelectBrush solid 0,0,0 | Ellipse 185 -310 240 -365 | SelectBrush "
                          "solid 255,255,255",
                          "SelectBrush solid 0,0,0 | Ellipse 185 -385 240 -440 | SelectBrush "
                          "solid 255,255,255"));
}

TEST(PrintPageTest, SegmentsRunFromTheCentreToEachSideWithALine) {
  PuzzleState state = EmptyBoard(18, 10);  // 7.5 mm: the centre is 37 units in
  // All four edges of cell (1, 1), crosses on the edges of cell (0, 0).
  state.Cell(3, 2) = EDGE_LINE;
  state.Cell(2, 3) = EDGE_LINE;
  state.Cell(3, 4) = EDGE_LINE;
  state.Cell(4, 3) = EDGE_LINE;
  state.Cell(1, 2) = EDGE_CROSS;
  RecordingDeviceContext dc;
  const auto calls = Print(state, dc);
  std::vector<std::string> lines;
  for (const std::string& call : calls)
    if (call.rfind("MoveTo", 0) == 0 || call.rfind("LineTo", 0) == 0) lines.push_back(call);
  // Cell (0, 1) draws its right half, then cell (1, 0) its lower half, cell
  // (1, 1) all four in the order up, left, down, right, then cells (1, 2)
  // and (2, 1) their halves.
  EXPECT_THAT(lines, ElementsAreArray<std::string>({
                         "MoveTo 137 -412", "LineTo 175 -412",  // (0, 1) right
                         "MoveTo 212 -337", "LineTo 212 -375",  // (1, 0) down
                         "MoveTo 212 -412", "LineTo 212 -375",  // (1, 1) up
                         "MoveTo 212 -412", "LineTo 175 -412",  // left
                         "MoveTo 212 -412", "LineTo 212 -450",  // down
                         "MoveTo 212 -412", "LineTo 250 -412",  // right
                         "MoveTo 212 -487", "LineTo 212 -450",  // (1, 2) up
                         "MoveTo 287 -412", "LineTo 250 -412",  // (2, 1) left
                     }));
}

// The printed page rings the edges where the exact check's two solutions
// differ, as the view does, with a red pen of 0.7 mm at 10 mm cells; boxes
// worked out by hand from the page geometry (row 0's top at -300, y up).
// The automatic solver's own mark of a second solution stays off the page,
// and so do the other marks of the view.
TEST(PrintPageTest, RingsTheEdgesWhereTwoSolutionsDiffer) {
  PuzzleState state = EmptyBoard(6, 6);
  state.alternativeMark = {5, 2};
  state.statusCode = STATUS_SECOND_SOLUTION;
  RecordingDeviceContext plain;
  OnPrint(state, plain);
  EXPECT_TRUE(plain.CallsNamed("EllipseOutline").empty());

  BoardMarks marks;
  marks.differenceEdges = {{2, 1}, {3, 4}};  // right of cell (0, 0); below cell (1, 1)
  marks.redCells = {{1, 1}};
  marks.hintEdge = BoardPosition{4, 5};
  RecordingDeviceContext dc;
  OnPrint(state, dc, kPrintHeading, marks);
  // (2, 1): the middle is (200, -350); (3, 4): (250, -500).
  EXPECT_THAT(dc.CallsNamed("EllipseOutline"),
              ElementsAre("EllipseOutline 150 -300 250 -400", "EllipseOutline 200 -450 300 -550"));
  const std::vector<std::string> calls = dc.Calls();
  ASSERT_GE(calls.size(), 5u);
  // After the last square: the red pen, the two rings, the square's pen
  // back, then the page's previous pen.
  EXPECT_THAT(std::vector<std::string>(calls.end() - 5, calls.end()),
              ElementsAre("SelectPen solid 7 255,0,0", "EllipseOutline 150 -300 250 -400",
                          "EllipseOutline 200 -450 300 -550", "SelectPen solid 2 0,0,0",
                          "SelectPen solid 1 0,0,0"));
  EXPECT_EQ(dc.CurrentPen(), platform::Pen{});
}

TEST(PrintPageTest, SquaresUseTheBrushTheContextHas) {
  const PuzzleState state = EmptyBoard(6, 6);
  RecordingDeviceContext dc;
  dc.SelectBrush(platform::Brush{platform::Brush::Style::Solid, {1, 2, 3}});
  OnPrint(state, dc);
  EXPECT_EQ(dc.CallsNamed("SelectBrush").size(), 1u);  // only the one above
}

}  // namespace
}  // namespace tobira::render
