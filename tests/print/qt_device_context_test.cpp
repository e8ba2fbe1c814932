// Pixel-level checks of the QPainter device context against the pixel rules
// the screen layout and the printed page are built on.
#include "platform/qt/qt_device_context.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>

#include "tests/print/pixels.h"

namespace tobira::platform {
namespace {

using pixels::BoundsOf;
using pixels::CountOf;
using pixels::Is;

const QColor kMarker(90, 90, 90);  // untouched pixels
const Color kTeal{0, 128, 128};
const Color kRed{255, 0, 0};
const Color kBlack{0, 0, 0};
const Color kWhite{255, 255, 255};
const Color kYellow{255, 255, 0};

QColor Q(Color c) { return QColor(c.r, c.g, c.b); }

QImage Canvas(int w, int h, int dpi = 96) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kMarker);
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  return image;
}

// Draws on an image through a fresh context.
template <typename F>
void Draw(QImage& image, F&& draw) {
  QPainter painter(&image);
  QtDeviceContext dc(painter);
  draw(dc);
}

QRect Box(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); }

struct RectangleCase {
  const char* name;
  Pen pen;
  Brush brush;
  int l, t, r, b;
  QRect penPixels;    // bounds of the pen colour (empty: no pen)
  int penCount;
  QRect brushPixels;  // bounds of the brush colour (empty: no brush)
  int brushCount;
};

TEST(QtDeviceContextTest, RectangleCoversThePixelsOfAGdiRectangle) {
  const RectangleCase cases[] = {
      // A 2-pixel pen covers the pixel before each outline and the outline.
      {"wide pen", Pen{Pen::Style::Solid, 2, kRed}, Brush{Brush::Style::Solid, kTeal}, 10, 10, 35,
       70, Box(9, 9, 34, 69), 26 * 61 - 22 * 57, Box(11, 11, 32, 67), 22 * 57},
      // One pixel: the outline is the first and the last pixel inside.
      {"thin pen", Pen{Pen::Style::Solid, 1, kBlack}, Brush{Brush::Style::Solid, kWhite}, 10, 10,
       20, 15, Box(10, 10, 19, 14), 10 * 5 - 8 * 3, Box(11, 11, 18, 13), 8 * 3},
      // Without a pen the filled figure is one pixel smaller each way.
      {"no pen", Pen{Pen::Style::Null, 1, kBlack}, Brush{Brush::Style::Solid, kRed}, 10, 10, 20,
       15, QRect(), 0, Box(10, 10, 18, 13), 9 * 4},
      // Without a brush the inside stays as it was.
      {"no brush", Pen{Pen::Style::Solid, 2, kBlack}, Brush{Brush::Style::Null, kWhite}, 10, 10,
       20, 20, Box(9, 9, 19, 19), 11 * 11 - 7 * 7, QRect(), 0},
      // Corners given the other way round make the same figure.
      {"swapped corners", Pen{Pen::Style::Solid, 1, kBlack}, Brush{Brush::Style::Solid, kWhite},
       20, 15, 10, 10, Box(10, 10, 19, 14), 26, Box(11, 11, 18, 13), 24},
      // A three-pixel pen is centred on the outline.
      {"odd wide pen", Pen{Pen::Style::Solid, 3, kRed}, Brush{Brush::Style::Solid, kTeal}, 10, 10,
       20, 20, Box(9, 9, 20, 20), 12 * 12 - 6 * 6, Box(12, 12, 17, 17), 6 * 6},
  };
  for (const RectangleCase& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = Canvas(60, 80);
    Draw(image, [&](DeviceContext& dc) {
      dc.SelectPen(c.pen);
      dc.SelectBrush(c.brush);
      dc.Rectangle(c.l, c.t, c.r, c.b);
    });
    if (c.pen.style == Pen::Style::Solid) {
      EXPECT_EQ(BoundsOf(image, Q(c.pen.color)), c.penPixels);
      EXPECT_EQ(CountOf(image, Q(c.pen.color)), c.penCount);
    }
    if (c.brush.style == Brush::Style::Solid && c.brush.color != c.pen.color) {
      EXPECT_EQ(BoundsOf(image, Q(c.brush.color)), c.brushPixels);
      EXPECT_EQ(CountOf(image, Q(c.brush.color)), c.brushCount);
    }
    const int touched = c.penCount + c.brushCount;
    EXPECT_EQ(CountOf(image, kMarker), 60 * 80 - touched);
  }
}

TEST(QtDeviceContextTest, LeftMarginRectangleWithTwoPixelPenEndsBeforeTheBoard) {
  QImage image = Canvas(40, 100);
  Draw(image, [](DeviceContext& dc) {
    dc.SelectPen(Pen{Pen::Style::Solid, 2, kTeal});
    dc.SelectBrush(Brush{Brush::Style::Solid, kTeal});
    dc.Rectangle(0, 0, 25, 2048);
  });
  EXPECT_EQ(BoundsOf(image, Q(kTeal)), Box(0, 0, 24, 99));
  EXPECT_EQ(CountOf(image, Q(kTeal)), 25 * 100);
}

TEST(QtDeviceContextTest, DrawingFollowsThePaintersScrollOffset) {
  QImage image = Canvas(60, 60);
  {
    QPainter painter(&image);
    painter.translate(-100, -40);
    QtDeviceContext dc(painter);
    dc.SelectPen(Pen{Pen::Style::Solid, 1, kRed});
    dc.Rectangle(110, 50, 120, 60);
  }
  EXPECT_EQ(BoundsOf(image, Q(kRed)), Box(10, 10, 19, 19));
}

TEST(QtDeviceContextTest, LoMetricMapsTenthsOfMillimetresUpwardsFromTheTopLeft) {
  // At 254 dpi one pixel is 0.1 mm.
  QImage image = Canvas(260, 460, 254);
  Draw(image, [](DeviceContext& dc) {
    dc.SetMapMode(MapMode::LoMetric);
    dc.SelectPen(Pen{Pen::Style::Solid, 2, kBlack});
    dc.Rectangle(100, -300, 200, -400);
  });
  EXPECT_EQ(BoundsOf(image, Q(kBlack)), Box(99, 299, 199, 399));
  EXPECT_EQ(BoundsOf(image, Q(kWhite)), Box(101, 301, 197, 397));
}

TEST(QtDeviceContextTest, LoMetricPenWidthScalesWithTheDeviceResolution) {
  // 2 units at 508 dpi are 4 pixels.
  QImage image = Canvas(120, 120, 508);
  Draw(image, [](DeviceContext& dc) {
    dc.SetMapMode(MapMode::LoMetric);
    dc.SelectPen(Pen{Pen::Style::Solid, 2, kBlack});
    dc.Rectangle(10, -10, 50, -50);
  });
  EXPECT_EQ(BoundsOf(image, Q(kBlack)), Box(18, 18, 100, 100));
  EXPECT_EQ(BoundsOf(image, Q(kWhite)), Box(22, 22, 96, 96));
}

TEST(QtDeviceContextTest, EllipseOutlineWithTwoPixelPenSpansItsBoxLikeARectangle) {
  // The alternative-solution circle of a vertical edge.
  QImage image = Canvas(140, 140);
  Draw(image, [](DeviceContext& dc) {
    dc.SelectPen(Pen{Pen::Style::Solid, 2, kRed});
    dc.SelectBrush(Brush{Brush::Style::Solid, kWhite});  // not used by an outline
    dc.EllipseOutline(79, 92, 106, 118);
  });
  const QRect red = BoundsOf(image, Q(kRed));
  EXPECT_EQ(red, Box(78, 91, 105, 117));
  EXPECT_EQ(CountOf(image, Q(kWhite)), 0);
  EXPECT_TRUE(Is(image, 92, 104, kMarker));  // the middle stays as it was
  // Left and right halves mirror each other, and so do top and bottom.
  for (int y = red.top(); y <= red.bottom(); ++y) {
    for (int x = red.left(); x <= red.right(); ++x) {
      const bool here = Is(image, x, y, Q(kRed));
      ASSERT_EQ(here, Is(image, red.left() + red.right() - x, y, Q(kRed))) << x << "," << y;
      ASSERT_EQ(here, Is(image, x, red.top() + red.bottom() - y, Q(kRed))) << x << "," << y;
    }
  }
  // The outline is closed: every row and column of the box meets it.
  for (int y = red.top(); y <= red.bottom(); ++y)
    EXPECT_GT(CountOf(image, Q(kRed), QRect(red.left(), y, red.width(), 1)), 0) << y;
}

TEST(QtDeviceContextTest, EllipseIsFilledWithTheBrushAndOutlinedWithThePen) {
  QImage image = Canvas(60, 60);
  Draw(image, [](DeviceContext& dc) {
    dc.SelectPen(Pen{Pen::Style::Solid, 1, kRed});
    dc.SelectBrush(Brush{Brush::Style::Solid, kWhite});
    dc.Ellipse(10, 10, 31, 31);
  });
  EXPECT_EQ(BoundsOf(image, Q(kRed)), Box(10, 10, 30, 30));
  EXPECT_TRUE(Is(image, 20, 20, Q(kWhite)));
  EXPECT_EQ(BoundsOf(image, Q(kWhite)), Box(11, 11, 29, 29));
}

TEST(QtDeviceContextTest, EllipseWithNullBrushIsARing) {
  QImage image = Canvas(60, 60);
  Draw(image, [](DeviceContext& dc) {
    dc.SelectPen(Pen{Pen::Style::Solid, 2, kBlack});
    dc.SelectBrush(Brush{Brush::Style::Null, kWhite});
    dc.Ellipse(10, 10, 41, 41);
  });
  EXPECT_EQ(BoundsOf(image, Q(kBlack)), Box(9, 9, 40, 40));
  EXPECT_TRUE(Is(image, 25, 25, kMarker));
}

TEST(QtDeviceContextTest, ThinLineLeavesOutItsLastPoint) {
  struct LineCase {
    int x0, y0, x1, y1;
    QRect pixels;
    int count;
  };
  const LineCase cases[] = {
      {0, 5, 10, 5, Box(0, 5, 9, 5), 10},
      {5, 0, 5, 10, Box(5, 0, 5, 9), 10},
      {10, 5, 0, 5, Box(1, 5, 10, 5), 10},
      {0, 0, 10, 10, Box(0, 0, 9, 9), 10},
      {3, 3, 3, 3, QRect(), 0},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
    QImage image = Canvas(20, 20);
    Draw(image, [&](DeviceContext& dc) {
      dc.SelectPen(Pen{Pen::Style::Solid, 1, kBlack});
      dc.MoveTo(c.x0, c.y0);
      dc.LineTo(c.x1, c.y1);
    });
    EXPECT_EQ(BoundsOf(image, Q(kBlack)), c.pixels);
    EXPECT_EQ(CountOf(image, Q(kBlack)), c.count);
  }
}

TEST(QtDeviceContextTest, WideLineIsCentredAndReachesBothEnds) {
  QImage image = Canvas(300, 400, 254);
  Draw(image, [](DeviceContext& dc) {
    dc.SetMapMode(MapMode::LoMetric);
    dc.SelectPen(Pen{Pen::Style::Solid, 2, kBlack});
    dc.MoveTo(150, -350);
    dc.LineTo(150, -300);
    dc.MoveTo(150, -350);
    dc.LineTo(200, -350);
  });
  // The vertical segment: two pixels wide, from the centre up to the edge.
  const QRect vertical = BoundsOf(image, Q(kBlack), QRect(140, 280, 9 + 3, 65));
  EXPECT_EQ(vertical.left(), 149);
  EXPECT_EQ(BoundsOf(image, Q(kBlack), QRect(149, 290, 2, 55)), Box(149, 299, 150, 344));
  EXPECT_EQ(BoundsOf(image, Q(kBlack), QRect(155, 340, 60, 20)), Box(155, 349, 200, 350));
  EXPECT_EQ(CountOf(image, Q(kBlack), QRect(149, 300, 2, 50)), 100);
  EXPECT_EQ(CountOf(image, Q(kBlack), QRect(151, 349, 50, 2)), 100);
}

TEST(QtDeviceContextTest, FontSubstitutesNameTheInstalledJapaneseFaces) {
  InstallFontSubstitutions();
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("ＭＳ 明朝"))).family(), QStringLiteral("IPAMincho"));
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("ＭＳ Ｐゴシック"))).family(),
            QStringLiteral("IPAPGothic"));
}

TEST(QtDeviceContextTest, FontHeightIsTheCharacterCell) {
  QImage image = Canvas(10, 10, 254);
  QPainter painter(&image);
  QtDeviceContext dc(painter);
  dc.SetMapMode(MapMode::LoMetric);
  dc.SelectFont(Font{"ＭＳ 明朝", 100, 400, true});
  const QFont font = dc.CurrentQFont();
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAMincho"));
  EXPECT_TRUE(font.italic());
  EXPECT_EQ(font.weight(), QFont::Normal);
  const QFontMetricsF metrics(font, &image);
  EXPECT_NEAR(metrics.ascent() + metrics.descent(), 100.0, 1.0);
  // A negative height is the em height.
  dc.SelectFont(Font{"ＭＳ Ｐゴシック", -40, 700, false});
  EXPECT_EQ(dc.CurrentQFont().pixelSize(), 40);
  EXPECT_EQ(dc.CurrentQFont().weight(), QFont::Bold);
  // No face: the device's own font.
  dc.SelectFont(Font{});
  EXPECT_EQ(dc.CurrentQFont().family(), painter.font().family());
}

TEST(QtDeviceContextTest, OpaqueTextFillsItsCellBoxFromTheTopLeftCorner) {
  QImage image = Canvas(200, 60);
  int advance = 0;
  Draw(image, [&](DeviceContext& dc) {
    dc.SelectFont(Font{"ＭＳ Ｐゴシック", 16, 400, false});
    dc.SetBackgroundOpaque(true);
    dc.SetBackgroundColor(kTeal);
    dc.SetTextColor(kYellow);
    dc.TextOut(30, 30, "この問題");
    const QtDeviceContext& qt = static_cast<QtDeviceContext&>(dc);
    advance = static_cast<int>(std::ceil(QFontMetricsF(qt.CurrentQFont()).horizontalAdvance(
        QStringLiteral("この問題"))));
  });
  // Everything drawn lies in the box from (30, 30), one cell (16 pixels) high.
  int outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!Is(image, x, y, kMarker) && !Box(30, 30, 30 + advance - 1, 45).contains(x, y)) ++outside;
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(Is(image, 30, 30, Q(kTeal)));
  EXPECT_TRUE(Is(image, 30, 45, Q(kTeal)));
  EXPECT_TRUE(Is(image, 29, 30, kMarker));
  EXPECT_TRUE(Is(image, 30, 46, kMarker));
  EXPECT_TRUE(Is(image, 30, 29, kMarker));
  // The letters are there, in yellow shades over the teal.
  EXPECT_GT(image.width() * image.height() - CountOf(image, kMarker) - CountOf(image, Q(kTeal)),
            100);
}

TEST(QtDeviceContextTest, TransparentTextLeavesTheBackground) {
  QImage image = Canvas(200, 60);
  Draw(image, [](DeviceContext& dc) {
    dc.SelectFont(Font{"ＭＳ Ｐゴシック", 16, 400, false});
    dc.SetBackgroundOpaque(false);
    dc.SetBackgroundColor(kTeal);
    dc.TextOut(30, 30, "この問題");
  });
  EXPECT_EQ(CountOf(image, Q(kTeal)), 0);
  EXPECT_GT(image.width() * image.height() - CountOf(image, kMarker), 100);
}

TEST(QtDeviceContextTest, LoMetricTextIsUprightBelowItsAnchor) {
  // The same text in 0.1 mm at 254 dpi and in pixels must give the same image.
  auto render = [](MapMode mode) {
    QImage image = Canvas(600, 300, 254);
    image.fill(Qt::white);
    Draw(image, [&](DeviceContext& dc) {
      dc.SetMapMode(mode);
      dc.SelectFont(Font{"ＭＳ 明朝", 100, 400, true});
      dc.TextOut(200, mode == MapMode::LoMetric ? -150 : 150, "とびら");
    });
    return image;
  };
  const QImage lometric = render(MapMode::LoMetric);
  const QImage pixels = render(MapMode::Text);
  EXPECT_EQ(lometric, pixels);
  const QRect ink = BoundsOf(lometric, Q(kBlack));
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.top(), 150);
  EXPECT_LE(ink.bottom(), 250);
  EXPECT_GE(ink.left(), 195);
}

TEST(QtDeviceContextTest, BitBltAndCombinesEveryBitAndCopyReplaces) {
  QImage source(4, 2, QImage::Format_RGB32);
  const QRgb sourcePixels[8] = {0xFF000000, 0xFFFFFFFF, 0xFF008080, 0xFF12F0A5,
                                0xFFFFFF00, 0xFF808080, 0xFF0F0F0F, 0xFFC0C0C0};
  for (int i = 0; i < 8; ++i) source.setPixel(i % 4, i / 4, sourcePixels[i]);
  const auto bitmap = MakeBitmap(source);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 4);
  EXPECT_EQ(bitmap->Height(), 2);

  QImage dest = Canvas(10, 10);
  const QRgb destPixels[3] = {0xFF5AA5C3, 0xFFFFFFFF, 0xFF00FF80};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) dest.setPixel(x, y, destPixels[(x + y) % 3]);
  const QImage before = dest;
  Draw(dest, [&](DeviceContext& dc) {
    dc.BitBlt(2, 3, 3, 2, *bitmap, 1, 0, RasterOp::And);  // columns 1..3 of the source
    dc.BitBlt(6, 6, 2, 1, *bitmap, 0, 1, RasterOp::Copy);
  });
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      QRgb expected = before.pixel(x, y);
      if (x >= 2 && x < 5 && y >= 3 && y < 5) expected &= source.pixel(x - 2 + 1, y - 3);
      if (x >= 6 && x < 8 && y == 6) expected = source.pixel(x - 6, 1);
      ASSERT_EQ(dest.pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST(QtDeviceContextTest, LoadBitmapReadsASixteenColourResource) {
  QImage dest = Canvas(10, 10);
  dest.fill(Qt::white);
  Draw(dest, [](DeviceContext& dc) {
    EXPECT_EQ(dc.LoadBitmap(8), nullptr);
    const auto bitmap = dc.LoadBitmap(7);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 6);
    EXPECT_EQ(bitmap->Height(), 3);
    dc.BitBlt(1, 1, 6, 3, *bitmap, 0, 0, RasterOp::And);
  });
  // Rows of the test picture in the 16-colour palette; AND with white keeps them.
  const QRgb rows[3][6] = {
      {0xFF000000, 0xFFFFFFFF, 0xFF008080, 0xFFFF0000, 0xFFFFFF00, 0xFFC0C0C0},
      {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000},
      {0xFF008080, 0xFF008080, 0xFF008080, 0xFF008080, 0xFF008080, 0xFF008080},
  };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dest.pixel(1 + x, 1 + y), rows[y][x]) << x << "," << y;
  EXPECT_EQ(dest.pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dest.pixel(7, 4), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tobira::platform

namespace tobira::platform {
namespace {

// Horizontal centre of the dark pixels in a band of rows.
double InkCentre(const QImage& image, int top, int bottom) {
  double sum = 0;
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        sum += x;
        ++count;
      }
  return count == 0 ? -1 : sum / count;
}

TEST(QtDeviceContextTest, ItalicFromAnUprightFaceLeansTheLettersRight) {
  auto render = [](bool italic) {
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    Draw(image, [&](DeviceContext& dc) {
      dc.SelectFont(Font{"ＭＳ 明朝", 100, 400, italic});
      dc.TextOut(100, 50, "とびら");
    });
    return image;
  };
  const QImage upright = render(false);
  const QImage italic = render(true);
  // The baseline stays: the lower band moves little, the upper band moves
  // right by about a fifth of its height above the baseline.
  const double shiftTop = InkCentre(italic, 50, 90) - InkCentre(upright, 50, 90);
  const double shiftBottom = InkCentre(italic, 110, 150) - InkCentre(upright, 110, 150);
  EXPECT_GT(shiftTop, 6.0);
  EXPECT_LT(std::abs(shiftBottom), shiftTop / 2);
}

}  // namespace
}  // namespace tobira::platform

namespace tobira::platform {
namespace {

TEST(QtDeviceContextTest, LoadBitmapFindsTheSpriteSheet) {
  QImage image(1, 1, QImage::Format_RGB32);
  QPainter painter(&image);
  QtDeviceContext dc(painter);
  const auto sprites = dc.LoadBitmap(131);
  ASSERT_NE(sprites, nullptr);
  EXPECT_EQ(sprites->Width(), 134);
  EXPECT_EQ(sprites->Height(), 302);
  // Its pictures are opaque, so an AND with them is an AND of colours only.
  const QImage& picture = static_cast<const QtBitmap&>(*sprites).Image();
  EXPECT_EQ(picture.format(), QImage::Format_RGB32);
  EXPECT_EQ(picture.pixel(0, 0), 0xFF000000u);    // the cell's black border
  EXPECT_EQ(picture.pixel(5, 5), 0xFFFFFFFFu);    // its white inside
}

}  // namespace
}  // namespace tobira::platform
