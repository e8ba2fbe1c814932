// The screen paint's background on the QPainter device context, pixel by
// pixel. The program has no sprite sheet here, so the paint draws the
// background alone and the places left for the pictures stay untouched.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <utility>

#include "board/puzzle_state.h"
#include "platform/qt/qt_device_context.h"
#include "platform/recording_window.h"
#include "render/screen_paint.h"
#include "tests/print/pixels.h"

namespace tobira::render {
namespace {

using pixels::CountOf;
using pixels::Is;

const QColor kMarker(90, 90, 90);  // untouched pixels
const QColor kTealPixel(0, 128, 128);

QRect Box(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); }

// Together with the pictures of the board, the mode label and the two
// buttons, the background must leave no pixel unpainted and paint none of
// the board. The places of the pictures are the window layout's: the board
// from (25, 50) in 27-pixel cells, the panel 38 pixels right of it with the
// label (101 x 22) at the top and the buttons (101 x 35) at 100 and 160.
TEST(ScreenPaintPixels, BackgroundLeavesExactlyTheBoardAndPanelPictures) {
  for (const std::pair<int, int>& size : {std::pair{6, 6}, std::pair{10, 10}, std::pair{31, 45}}) {
    const int w = size.first;
    const int h = size.second;
    SCOPED_TRACE(::testing::Message() << w << " x " << h);
    PuzzleState state;
    state.boardWidth = w;
    state.boardHeight = h;
    ClearBoard(state);
    state.layoutState = LAYOUT_PAINTED;

    QImage image(27 * w + 240, 27 * h + 140, QImage::Format_RGB32);
    image.fill(kMarker);
    {
      QPainter painter(&image);
      platform::QtDeviceContext dc(painter);
      platform::RecordingWindow view;
      PaintView(state, dc, view);
    }

    const int p = 27 * w + 63;
    const QRect board = Box(25, 50, 27 * w + 25, 27 * h + 50);
    const QRect pictures[] = {board, QRect(p, 50, 101, 22), QRect(p, 100, 101, 35),
                              QRect(p, 160, 101, 35)};
    int unpainted = 0;
    int paintedInside = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        bool inside = false;
        for (const QRect& r : pictures) inside = inside || r.contains(x, y);
        const bool teal = Is(image, x, y, kTealPixel);
        if (!inside && !teal) ++unpainted;
        // The last column of the panel pictures is painted over by the
        // rectangle right of the panel; the pictures come afterwards.
        if (inside && teal && !(x == p + 100 && !board.contains(x, y))) ++paintedInside;
      }
    }
    EXPECT_EQ(unpainted, 0);
    EXPECT_EQ(paintedInside, 0);
    EXPECT_EQ(CountOf(image, kMarker, board), board.width() * board.height());
  }
}

}  // namespace
}  // namespace tobira::render
