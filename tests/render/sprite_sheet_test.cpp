// The built-in sprite sheet: its file format, and every region the paint
// copies at its place with the pixels the paint relies on.
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// Entries follow the order of the file's colour table, because the format test compares them by
// index. qRgb sets alpha to 255, as pixel() does for an RGB32 image, so whole values can be
// compared.
constexpr std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kTeal = qRgb(0, 128, 128);

// A failed open is recorded but does not stop here, since ASSERT macros need a void function. The
// caller must check the size before indexing.
QByteArray SheetBytes() {
  QFile file(QStringLiteral(":/bitmaps/131.bmp"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Folds the bytes in from the highest down, so 2E 01 00 00 gives 302. The cast matters where char
// is signed: the width 134 is byte 86 hex, which would otherwise sign-extend and fill the upper
// bits.
std::uint32_t Le32(const QByteArray& b, int at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
  return v;
}
int Le16(const QByteArray& b, int at) {
  return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}

// Converting to RGB32 makes pixel() return opaque colours that compare directly with the qRgb
// constants.
QImage Sheet() {
  QImage image(QStringLiteral(":/bitmaps/131.bmp"));
  return image.convertToFormat(QImage::Format_RGB32);
}

TEST(SpriteSheet, IsA134By302FourBitBitmapInTheStandardPalette) {
  const QByteArray b = SheetBytes();
  // 118 is the 14-byte file header, the 40-byte info header and 16 palette entries of 4 bytes. It
  // must be an ASSERT, because the reads below index up to that point.
  ASSERT_GE(b.size(), 118);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(Le32(b, 14), 40u);
  EXPECT_EQ(Le32(b, 18), 134u);
  EXPECT_EQ(Le32(b, 22), 302u);
  EXPECT_EQ(Le16(b, 28), 4);
  // Zero means uncompressed, which the fixed row size in the length check depends on.
  EXPECT_EQ(Le32(b, 30), 0u);
  for (int i = 0; i < 16; ++i) {
    const int at = 54 + 4 * i;
    // A palette entry is stored blue, green, red, reserved, so red is read at offset 2. Entry 1
    // starts at byte 58 and must give qRgb(128, 0, 0).
    EXPECT_EQ(qRgb(static_cast<std::uint8_t>(b[at + 2]), static_cast<std::uint8_t>(b[at + 1]),
                   static_cast<std::uint8_t>(b[at])),
              kPalette[i])
        << "palette entry " << i;
  }
  // 68 bytes per row (134 pixels of 4 bits, padded to 4 bytes).
  EXPECT_EQ(b.size(), 118 + 68 * 302);
  const QImage sheet(QStringLiteral(":/bitmaps/131.bmp"));
  EXPECT_EQ(sheet.size(), QSize(134, 302));
}

enum class Bar { None, Up, Left, Down, Right };

// Cells start at column 0, so only the top row is kept.
struct CellCase {
  const char* name;
  int top;
  Bar bar;
};

// Coordinates are relative to the cell, and the border is left to the caller. Bars are two pixels
// thick and run from the border to the centre: Up holds at (13, 14) but not at (13, 15). Opposite
// halves overlap at 13 and 14, so together they form an unbroken line.
bool InBar(Bar bar, int x, int y) {
  switch (bar) {
    case Bar::None: return false;
    case Bar::Up: return x >= 13 && x <= 14 && y >= 1 && y <= 14;
    case Bar::Left: return y >= 13 && y <= 14 && x >= 1 && x <= 14;
    case Bar::Down: return x >= 13 && x <= 14 && y >= 13 && y <= 26;
    case Bar::Right: return y >= 13 && y <= 14 && x >= 13 && x <= 26;
  }
  return false;
}

// The plain cell and the four half lines are exact: black border, black bar,
// white elsewhere. The half lines are ANDed onto the screen, so any other
// colour in them would tint the cell below.
TEST(SpriteSheet, PlainCellAndHalfLinesHoldOnlyTheirBorderAndBar) {
  const QImage sheet = Sheet();
  // Tops are multiples of 27 while a cell is 28 pixels high, so neighbours share a border row: row
  // 108 ends "half up" and begins "half left".
  const CellCase cases[] = {{"plain", 0, Bar::None},     {"half up", 81, Bar::Up},
                            {"half left", 108, Bar::Left}, {"half down", 135, Bar::Down},
                            {"half right", 162, Bar::Right}};
  for (const CellCase& c : cases) {
    for (int y = 0; y < 28; ++y) {
      for (int x = 0; x < 28; ++x) {
        const bool border = x == 0 || x == 27 || y == 0 || y == 27;
        const QRgb want = (border || InBar(c.bar, x, y)) ? kBlack : kWhite;
        ASSERT_EQ(sheet.pixel(x, c.top + y), want) << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(SpriteSheet, CirclesStayInsideTheirTwentyPixelBox) {
  const QImage sheet = Sheet();
  for (int top : {27, 54}) {
    // The starting values lie outside the cell, so a circle with no black pixels fails the extent
    // checks.
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 1; y < 27; ++y) {
      // Only the interior is scanned; the black border would otherwise stretch the extents to 0
      // and 27.
      for (int x = 1; x < 27; ++x) {
        const QRgb c = sheet.pixel(x, top + y);
        ASSERT_TRUE(c == kBlack || c == kWhite) << "top " << top << " at " << x << "," << y;
        if (c == kBlack) {
          minX = std::min(minX, x); maxX = std::max(maxX, x);
          minY = std::min(minY, y); maxY = std::max(maxY, y);
        }
      }
      for (int x : {0, 27}) EXPECT_EQ(sheet.pixel(x, top + y), kBlack);
    }
    // 4 to 23 inclusive is 20 pixels, leaving four on either side of the 28-pixel cell.
    EXPECT_EQ(minX, 4); EXPECT_EQ(maxX, 23); EXPECT_EQ(minY, 4); EXPECT_EQ(maxY, 23);
  }
  // The white circle is a ring (white centre), the black one a disc.
  EXPECT_EQ(sheet.pixel(13, 27 + 13), kWhite);
  EXPECT_EQ(sheet.pixel(13, 54 + 13), kBlack);
  // Two pixels in from the left extent the ring must already be white, which limits its thickness
  // there.
  EXPECT_EQ(sheet.pixel(6, 27 + 13), kWhite);
  EXPECT_EQ(sheet.pixel(6, 54 + 13), kBlack);
}

struct ButtonCase {
  const char* name;
  int top;
  QRgb face;
  QRgb shade;
};

TEST(SpriteSheet, ButtonsArePillsInTheirColourOnTeal) {
  const QImage sheet = Sheet();
  const QRgb blue = qRgb(0, 0, 255), navy = qRgb(0, 0, 128), lime = qRgb(0, 255, 0),
             green = qRgb(0, 128, 0), red = qRgb(255, 0, 0), maroon = qRgb(128, 0, 0),
             yellow = qRgb(255, 255, 0), olive = qRgb(128, 128, 0);
  // Tops are 35 apart and the regions begin at column 30, so the corner offsets 100 and 34 are the
  // last column and row of a 101 by 35 button.
  const ButtonCase cases[] = {{"to solve", 0, blue, navy},     {"to create", 35, blue, navy},
                              {"restart", 70, lime, green},    {"clear all", 105, red, maroon},
                              {"undo", 140, lime, green},      {"auto solve", 175, yellow, olive}};
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Corners are outside the pill.
    for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {0, 34}, {100, 34}})
      EXPECT_EQ(sheet.pixel(30 + x, c.top + y), kTeal) << x << "," << y;
    // Face beside the caption, highlight on the upper rim, shade on the lower.
    EXPECT_EQ(sheet.pixel(30 + 8, c.top + 17), c.face);
    EXPECT_EQ(sheet.pixel(30 + 50, c.top + 1), kWhite);
    EXPECT_EQ(sheet.pixel(30 + 50, c.top + 33), c.shade);
    EXPECT_EQ(sheet.pixel(30 + 99, c.top + 17), c.shade);
  }
}

TEST(SpriteSheet, LabelsAndTitleHalvesAreOnTeal) {
  const QImage sheet = Sheet();
  struct Region { int left, top, w, h; };
  for (Region r : {Region{30, 211, 101, 22}, Region{30, 234, 101, 22}, Region{0, 257, 125, 21},
                   Region{0, 279, 125, 21}}) {
    int teal = 0, white = 0;
    for (int y = r.top; y < r.top + r.h; ++y)
      for (int x = r.left; x < r.left + r.w; ++x) {
        teal += sheet.pixel(x, y) == kTeal;
        white += sheet.pixel(x, y) == kWhite;
      }
    // Opposite corners are checked as well as the totals, so lettering or artwork reaching either
    // corner fails.
    EXPECT_EQ(sheet.pixel(r.left, r.top), kTeal) << r.top;
    EXPECT_EQ(sheet.pixel(r.left + r.w - 1, r.top + r.h - 1), kTeal) << r.top;
    // For a 101 by 22 label this demands more than 1111 teal pixels.
    EXPECT_GT(teal, r.w * r.h / 2) << r.top;  // mostly background
    EXPECT_GT(white, 20) << r.top;            // with white lettering
  }
  // The creation label starts with a yellow question mark, the solving label
  // with a red pencil.
  auto count = [&](int top, QRgb colour) {
    // Counts only the leftmost 22 by 22 block of a label, so the colour must appear where the
    // symbol stands and not further along the caption.
    int n = 0;
    for (int y = top; y < top + 22; ++y)
      for (int x = 30; x < 52; ++x) n += sheet.pixel(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(211, qRgb(255, 255, 0)), 10);
  EXPECT_GT(count(234, qRgb(255, 0, 0)), 10);
}

}  // namespace
