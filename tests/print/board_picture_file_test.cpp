// PNG and SVG files of the board, as Qt makes them: read back and looked at
// pixel by pixel, the SVG drawn by Qt's own SVG renderer as a second method.
#include "render/qt/qt_board_picture.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include "board/puzzle_state.h"
#include "formats/text_grid.h"
#include "render/board_picture.h"
#include "solver/solver.h"
#include "tests/print/pixels.h"
#include "tests/support/empty_board.h"
#include "tests/support/published_puzzles.h"

namespace tobira::render {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

QImage Png(const PuzzleState& state, int cell, const BoardMarks& marks = {}) {
  std::vector<std::uint8_t> bytes;
  std::string message;
  EXPECT_TRUE(EncodeBoardPicture(state, PictureFormat::Png, cell, bytes, message, marks))
      << message;
  return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG")
      .convertToFormat(QImage::Format_RGB32);
}

QImage SvgDrawn(const PuzzleState& state, int cell, const BoardMarks& marks = {}) {
  std::vector<std::uint8_t> bytes;
  std::string message;
  EXPECT_TRUE(EncodeBoardPicture(state, PictureFormat::Svg, cell, bytes, message, marks))
      << message;
  QSvgRenderer svg(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<qsizetype>(bytes.size())));
  EXPECT_TRUE(svg.isValid());
  // The viewBox is the picture in pixels; the nominal size is in mm.
  QImage image(svg.viewBox().size(), QImage::Format_RGB32);
  image.fill(Qt::blue);  // where nothing is drawn
  QPainter painter(&image);
  svg.render(&painter);
  return image;
}

PuzzleState Solved(const char* name) {
  PuzzleState state;
  std::string message;
  if (!textgrid::LoadTextGridFile(std::string(TOBIRA_PUZZLE_DIR) + "/" + name, state, message)) {
    ADD_FAILURE() << message;
  }
  SolvePuzzle(state);
  return state;
}

TEST(BoardPictureFileTest, PngShowsGridCirclesAndLoop) {
  PuzzleState state = testing::EmptyBoard(6, 6);
  state.Cell(1, 1) = CELL_BLACK;
  state.Cell(3, 1) = CELL_WHITE;
  state.Cell(1, 2) = EDGE_LINE;  // down from cell (0, 0)
  const QImage image = Png(state, 27);
  ASSERT_EQ(image.size(), QSize(169, 169));
  EXPECT_EQ(image.pixel(0, 0), kWhite);    // margin
  EXPECT_EQ(image.pixel(3, 3), kBlack);    // the board's corner
  EXPECT_EQ(image.pixel(30, 10), kBlack);  // the outline shared by cells 0 and 1
  EXPECT_EQ(image.pixel(29, 10), kWhite);
  EXPECT_EQ(image.pixel(31, 10), kWhite);
  EXPECT_EQ(image.pixel(165, 165), kBlack);  // the far corner
  EXPECT_EQ(image.pixel(16, 16), kBlack);    // the black disc
  EXPECT_EQ(image.pixel(43, 16), kWhite);    // inside the white ring
  EXPECT_EQ(image.pixel(33, 16), kBlack);    // the ring itself, 3 pixels in
  // The loop runs 4 pixels wide down the middle of column 0 to row 1.
  for (int x : {14, 15, 16, 17}) EXPECT_EQ(image.pixel(x, 36), kBlack) << x;
  EXPECT_EQ(image.pixel(13, 36), kWhite);
  EXPECT_EQ(image.pixel(18, 36), kWhite);
}

TEST(BoardPictureFileTest, SvgDrawsWhatThePngShows) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  for (int cell : {kMinPictureCell, kDefaultPictureCell, kMaxPictureCell}) {
    const PuzzleState state = Solved("p001-8x8.txt");
    const QImage png = Png(state, cell);
    const QImage svg = SvgDrawn(state, cell);
    ASSERT_EQ(svg.size(), png.size()) << cell;
    // The SVG renderer smooths edges that the PNG keeps sharp: every dark
    // pixel of either has a dark pixel of the other at most one pixel away.
    const auto darkNear = [](const QImage& image, int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (image.valid(x + dx, y + dy) && qGray(image.pixel(x + dx, y + dy)) < 160) return true;
      return false;
    };
    int strays = 0;
    for (int y = 0; y < png.height(); ++y) {
      for (int x = 0; x < png.width(); ++x) {
        if (qGray(png.pixel(x, y)) < 96 && !darkNear(svg, x, y)) ++strays;
        if (qGray(svg.pixel(x, y)) < 96 && !darkNear(png, x, y)) ++strays;
      }
    }
    EXPECT_EQ(strays, 0) << cell;
  }
}

// The ring where two solutions differ, right of cell (0, 0): its box is the
// cell centred on the edge's middle (3 + 27, 3 + 13), from (17, 3) to
// (44, 30), with the 2-pixel pen on the outline.
TEST(BoardPictureFileTest, PngAndSvgRingTheEdgesWhereSolutionsDiffer) {
  const PuzzleState state = testing::EmptyBoard(6, 6);
  EXPECT_TRUE(pixels::BoundsLookingRed(Png(state, 27)).isNull());
  BoardMarks marks;
  marks.differenceEdges = {{2, 1}};
  const QImage png = Png(state, 27, marks);
  const QRect ring = pixels::BoundsLookingRed(png);
  EXPECT_NEAR(ring.left(), 17, 1);
  EXPECT_NEAR(ring.top(), 3, 1);
  EXPECT_NEAR(ring.right(), 44, 1);
  EXPECT_NEAR(ring.bottom(), 30, 1);
  EXPECT_EQ(png.pixel(17, 16), qRgb(255, 0, 0));  // the ring's left end
  EXPECT_EQ(png.pixel(8, 16), kWhite);            // inside cell (0, 0), off the ring
  const QRect drawn = pixels::BoundsLookingRed(SvgDrawn(state, 27, marks));
  EXPECT_NEAR(drawn.left(), ring.left(), 1);
  EXPECT_NEAR(drawn.top(), ring.top(), 1);
  EXPECT_NEAR(drawn.right(), ring.right(), 1);
  EXPECT_NEAR(drawn.bottom(), ring.bottom(), 1);
}

TEST(BoardPictureFileTest, LargestBoardAtLargestCells) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  const PuzzleState state = Solved("p108-31x45.txt");
  const QImage image = Png(state, kMaxPictureCell);
  EXPECT_EQ(image.size(), QSize(16 + 31 * 64 + 1, 16 + 45 * 64 + 1));
  EXPECT_EQ(image.pixel(8, 8), kBlack);
  EXPECT_EQ(image.pixel(image.width() - 9, image.height() - 9), kBlack);
}

}  // namespace
}  // namespace tobira::render
