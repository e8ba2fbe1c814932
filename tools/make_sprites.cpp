// Draws the program's pictures and writes them in the standard 16-colour
// palette: the sprite sheet the board window is painted from (a 4-bit BMP),
// the two 32 x 32 icons (4-bit ICO files), PNG copies of the icons for the
// desktop entry, and the same icons, with the icon of pzprv3 files, drawn
// smoothed at other sizes and as SVG for the desktop and software centres.
//
//   tobira-make-sprites OUTPUT_DIR
//
// Every pixel is set by the program itself, and the lettering is drawn without
// antialiasing, so the pictures hold palette colours only (the larger icons
// blend them along their edges) and the output is the same on every run.
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QSvgGenerator>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/screen_paint.h"

namespace {

// The standard 16-colour palette, in index order.
constexpr std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

const QColor kBlack(0, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kOlive(128, 128, 0);
const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

constexpr int kSheetWidth = 134;
constexpr int kSheetHeight = 302;

int NearestIndex(QRgb c) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const long dr = qRed(c) - qRed(kPalette[i]);
    const long dg = qGreen(c) - qGreen(kPalette[i]);
    const long db = qBlue(c) - qBlue(kPalette[i]);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void PutLe16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xff);
}

// BITMAPINFOHEADER, the 16-entry colour table and the 4-bit pixel rows,
// bottom row first. headerHeight is the height the header states (an icon
// states twice its height, for the mask that follows).
void PutDib4(std::vector<std::uint8_t>& out, const QImage& image, int headerHeight) {
  const int w = image.width();
  const int h = image.height();
  const int stride = ((w + 1) / 2 + 3) / 4 * 4;
  PutLe32(out, 40);
  PutLe32(out, static_cast<std::uint32_t>(w));
  PutLe32(out, static_cast<std::uint32_t>(headerHeight));
  PutLe16(out, 1);   // planes
  PutLe16(out, 4);   // bits per pixel
  PutLe32(out, 0);   // no compression
  PutLe32(out, static_cast<std::uint32_t>(stride * h));
  PutLe32(out, 3780);  // 96 dpi
  PutLe32(out, 3780);
  PutLe32(out, 16);
  PutLe32(out, 0);
  for (QRgb c : kPalette) {
    out.push_back(qBlue(c));
    out.push_back(qGreen(c));
    out.push_back(qRed(c));
    out.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(stride, 0);
    for (int x = 0; x < w; ++x) {
      const QRgb c = image.pixel(x, y);
      const int index = qAlpha(c) < 128 ? 0 : NearestIndex(c);
      row[x / 2] |= (x % 2 == 0) ? (index << 4) : index;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

bool WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "tobira-make-sprites: cannot write %s: %s\n",
                 qPrintable(path), qPrintable(file.errorString()));
    return false;
  }
  const auto written = file.write(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<qint64>(bytes.size()));
  if (written != static_cast<qint64>(bytes.size()) || !file.flush()) {
    std::fprintf(stderr, "tobira-make-sprites: cannot write %s: %s\n",
                 qPrintable(path), qPrintable(file.errorString()));
    return false;
  }
  return true;
}

bool WriteBmp4(const QString& path, const QImage& image) {
  std::vector<std::uint8_t> dib;
  PutDib4(dib, image, image.height());
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutLe32(out, static_cast<std::uint32_t>(14 + dib.size()));
  PutLe32(out, 0);
  PutLe32(out, 14 + 40 + 16 * 4);
  out.insert(out.end(), dib.begin(), dib.end());
  return WriteBytes(path, out);
}

// One 32 x 32 image in a 16-colour icon file; transparent pixels go to the
// AND mask.
bool WriteIco4(const QString& path, const QImage& image) {
  std::vector<std::uint8_t> dib;
  PutDib4(dib, image, image.height() * 2);
  const int maskStride = (image.width() + 31) / 32 * 4;
  for (int y = image.height() - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskStride, 0);
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) < 128) row[x / 8] |= 0x80 >> (x % 8);
    }
    dib.insert(dib.end(), row.begin(), row.end());
  }
  std::vector<std::uint8_t> out;
  PutLe16(out, 0);
  PutLe16(out, 1);  // icon
  PutLe16(out, 1);  // one image
  out.push_back(static_cast<std::uint8_t>(image.width()));
  out.push_back(static_cast<std::uint8_t>(image.height()));
  out.push_back(16);  // colours
  out.push_back(0);
  PutLe16(out, 1);
  PutLe16(out, 4);
  PutLe32(out, static_cast<std::uint32_t>(dib.size()));
  PutLe32(out, 6 + 16);
  out.insert(out.end(), dib.begin(), dib.end());
  return WriteBytes(path, out);
}

// Snaps every opaque pixel to its palette colour (the PNG copies of the icons
// then show exactly the icon's colours).
QImage Snapped(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const QRgb c = out.pixel(x, y);
      out.setPixel(x, y, qAlpha(c) < 128 ? qRgba(0, 0, 0, 0) : kPalette[NearestIndex(c)]);
    }
  }
  return out;
}

QFont LetteringFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

void Lettering(QPainter& p, const QRect& box, const QString& text, const QColor& color,
               const QFont& font, Qt::Alignment align = Qt::AlignCenter) {
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, static_cast<int>(align), text);
}

// --- Cell column ---------------------------------------------------------

// Distance of a pixel centre from the centre of the 20 x 20 box at columns
// and rows 4..23.
double RingDistance(int x, int y) {
  const double dx = x + 0.5 - 14.0;
  const double dy = y + 0.5 - 14.0;
  return std::sqrt(dx * dx + dy * dy);
}

enum class CellPicture { Plain, White, Black, HalfUp, HalfLeft, HalfDown, HalfRight };

void DrawCell(QImage& sheet, const tobira::render::SpriteRegion& region, CellPicture picture) {
  const int left = region.left;
  const int top = region.top;
  for (int y = 0; y < 28; ++y) {
    for (int x = 0; x < 28; ++x) {
      bool black = x == 0 || x == 27 || y == 0 || y == 27;
      const double d = RingDistance(x, y);
      switch (picture) {
        case CellPicture::Plain: break;
        case CellPicture::White: black = black || (d > 8.5 && d <= 10.0); break;
        case CellPicture::Black: black = black || d <= 10.0; break;
        case CellPicture::HalfUp: black = black || (x >= 13 && x <= 14 && y >= 1 && y <= 14); break;
        case CellPicture::HalfLeft: black = black || (y >= 13 && y <= 14 && x >= 1 && x <= 14); break;
        case CellPicture::HalfDown: black = black || (x >= 13 && x <= 14 && y >= 13 && y <= 26); break;
        case CellPicture::HalfRight: black = black || (y >= 13 && y <= 14 && x >= 13 && x <= 26); break;
      }
      sheet.setPixel(left + x, top + y, black ? kBlack.rgb() : kWhite.rgb());
    }
  }
}

// --- Panel buttons -------------------------------------------------------

// A 101 x 35 pill in its colour on teal, lit from the top left: a white rim
// along the upper and left side, a darker rim along the lower and right side.
void DrawButton(QImage& sheet, const tobira::render::SpriteRegion& region, const QColor& face,
                const QColor& shade, const QString& caption, const QColor& captionColor) {
  constexpr int kWidth = 101;
  constexpr int kHeight = 35;
  const int left = region.left;
  const int top = region.top;
  constexpr double kRadius = 16.5;
  constexpr double kCy = kHeight / 2.0;
  constexpr double kLeftCx = kCy;
  constexpr double kRightCx = kWidth - kCy;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      const double cx = px < kLeftCx ? kLeftCx : (px > kRightCx ? kRightCx : px);
      const double nx = px - cx;
      const double ny = py - kCy;
      const double d = std::sqrt(nx * nx + ny * ny);
      QColor c = kTeal;
      if (d <= kRadius) {
        c = face;
        if (d > kRadius - 2.0) {
          // Rim: which way it faces decides light or shade.
          const double facing = nx + ny;
          if (facing < -0.5) c = kWhite;
          else if (facing > 0.5) c = shade;
        }
      }
      sheet.setPixel(left + x, top + y, c.rgb());
    }
  }
  QPainter p(&sheet);
  Lettering(p, QRect(left + 4, top + 3, kWidth - 8, kHeight - 6), caption, captionColor,
            LetteringFont(14, true));
}

// --- Mode labels ---------------------------------------------------------

void DrawQuestionMark(QPainter& p, int left, int top) {
  Lettering(p, QRect(left, top, 20, 22), QStringLiteral("？"), kYellow, LetteringFont(20, true));
}

// A pencil lying from the lower left to the upper right, point at the lower left.
void DrawPencil(QPainter& p, int left, int top) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  p.drawPolygon(QPolygon({QPoint(left + 7, top + 12), QPoint(left + 15, top + 4),
                          QPoint(left + 18, top + 7), QPoint(left + 10, top + 15)}));
  p.setBrush(kMaroon);
  p.drawPolygon(QPolygon({QPoint(left + 15, top + 4), QPoint(left + 17, top + 2),
                          QPoint(left + 20, top + 5), QPoint(left + 18, top + 7)}));
  p.setBrush(kSilver);
  p.drawPolygon(QPolygon({QPoint(left + 7, top + 12), QPoint(left + 10, top + 15),
                          QPoint(left + 4, top + 18)}));
  p.setBrush(kBlack);
  p.drawPolygon(QPolygon({QPoint(left + 5, top + 16), QPoint(left + 6, top + 17),
                          QPoint(left + 4, top + 18)}));
}

// The lettering of one language's sheet.
struct SheetTexts {
  QString title;
  QString toSolve, toCreate, restart, clearAll, undo, autoSolve;
  QString createLabel, solveLabel;
  // Between the title's letters; a longer word keeps within the gap between
  // its rules with less.
  int titleSpacing;
};

const SheetTexts kJapanese{QStringLiteral("とびら"),
                           QStringLiteral("解答モードへ"),
                           QStringLiteral("作成モードへ"),
                           QStringLiteral("最初に戻る"),
                           QStringLiteral("全クリア"),
                           QStringLiteral("1つ戻る"),
                           QStringLiteral("自動解答"),
                           QStringLiteral("作成モード"),
                           QStringLiteral("解答モード"),
                           10};

const SheetTexts kEnglish{QStringLiteral("Tobira"),    QStringLiteral("To solving"),
                          QStringLiteral("To editing"), QStringLiteral("Restart"),
                          QStringLiteral("Clear all"),  QStringLiteral("Undo"),
                          QStringLiteral("Auto solve"), QStringLiteral("Editing"),
                          QStringLiteral("Solving"),    2};

void DrawLabel(QImage& sheet, const tobira::render::SpriteRegion& region, bool creation,
               const SheetTexts& texts) {
  const int left = region.left;
  const int top = region.top;
  QPainter p(&sheet);
  p.fillRect(QRect(left, top, 101, 22), kTeal);
  if (creation) DrawQuestionMark(p, left + 1, top);
  else DrawPencil(p, left + 1, top + 1);
  Lettering(p, QRect(left + 23, top, 101 - 24, 22),
            creation ? texts.createLabel : texts.solveLabel, kWhite,
            LetteringFont(14, true), Qt::AlignLeft | Qt::AlignVCenter);
}

// --- Title banner --------------------------------------------------------

// The title lettered once across 250 x 21 and cut into two halves of 125.
void DrawTitle(QImage& sheet, const tobira::render::SpriteRegion& leftHalf,
               const tobira::render::SpriteRegion& rightHalf, const QString& title,
               int letterSpacing) {
  QImage banner(250, 21, QImage::Format_ARGB32);
  banner.fill(kTeal);
  {
    QPainter p(&banner);
    p.setPen(kYellow);
    p.drawLine(8, 17, 90, 17);
    p.drawLine(160, 17, 241, 17);
    QFont font = LetteringFont(19, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    // A one-pixel navy shadow under white lettering.
    Lettering(p, QRect(6, 1, 250, 21), title, kNavy, font);
    Lettering(p, QRect(5, 0, 250, 21), title, kWhite, font);
  }
  QPainter p(&sheet);
  p.drawImage(QPoint(leftHalf.left, leftHalf.top), banner, QRect(0, 0, 125, 21));
  p.drawImage(QPoint(rightHalf.left, rightHalf.top), banner, QRect(125, 0, 125, 21));
}

QImage DrawSheet(const SheetTexts& texts) {
  QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
  sheet.fill(kTeal);
  // Every picture goes where the board window's paint copies it from.
  using namespace tobira::render;
  DrawCell(sheet, SPR_CELL_PLAIN, CellPicture::Plain);
  DrawCell(sheet, SPR_CELL_WHITE, CellPicture::White);
  DrawCell(sheet, SPR_CELL_BLACK, CellPicture::Black);
  DrawCell(sheet, SPR_HALF_UP, CellPicture::HalfUp);
  DrawCell(sheet, SPR_HALF_LEFT, CellPicture::HalfLeft);
  DrawCell(sheet, SPR_HALF_DOWN, CellPicture::HalfDown);
  DrawCell(sheet, SPR_HALF_RIGHT, CellPicture::HalfRight);
  DrawButton(sheet, SPR_BTN_TO_SOLVE, kBlue, kNavy, texts.toSolve, kWhite);
  DrawButton(sheet, SPR_BTN_TO_CREATE, kBlue, kNavy, texts.toCreate, kWhite);
  DrawButton(sheet, SPR_BTN_RESTART, kLime, kGreen, texts.restart, kRed);
  DrawButton(sheet, SPR_BTN_CLEAR_ALL, kRed, kMaroon, texts.clearAll, kWhite);
  DrawButton(sheet, SPR_BTN_UNDO, kLime, kGreen, texts.undo, kBlack);
  DrawButton(sheet, SPR_BTN_AUTO_SOLVE, kYellow, kOlive, texts.autoSolve, kBlue);
  DrawLabel(sheet, SPR_LABEL_CREATE, true, texts);
  DrawLabel(sheet, SPR_LABEL_SOLVE, false, texts);
  DrawTitle(sheet, SPR_TITLE_LEFT, SPR_TITLE_RIGHT, texts.title, texts.titleSpacing);
  return sheet;
}

// --- Icons ---------------------------------------------------------------

// The icons are drawn on a grid of 32 x 32 units. At 32 pixels every unit is
// one pixel and the edges are hard, as in the icon files; the other sizes for
// the desktop and software centres, and the scalable SVG, scale the same
// drawing and smooth its edges.
constexpr int kIconUnits = 32;
constexpr std::array<int, 5> kSmoothIconSizes = {16, 48, 64, 128, 256};

// Sets the painter up for a smoothed icon of `size` pixels (0: the SVG, in
// units) and returns how far fills must move back by to meet the outlines:
// hard-edged outlines cover the pixels right of and below their coordinates,
// so the smoothed drawing moves half a unit to place its lines alike, and its
// fills move back.
double ScaleToIcon(QPainter& p, int size) {
  if (size == kIconUnits) return 0.0;
  p.setRenderHint(QPainter::Antialiasing, true);
  if (size != 0) {
    p.scale(static_cast<double>(size) / kIconUnits, static_cast<double>(size) / kIconUnits);
  }
  p.translate(0.5, 0.5);
  return 0.5;
}

// A small board with a loop through a white and a black circle.
void DrawLoopBoard(QPainter& p, const QRect& box, double fillOffset) {
  if (fillOffset == 0.0) {
    p.fillRect(box, kWhite);
  } else {
    p.fillRect(QRectF(box).translated(-fillOffset, -fillOffset), kWhite);
  }
  p.setPen(kGrey);
  for (int i = 1; i < 3; ++i) {
    const int x = box.left() + box.width() * i / 3;
    const int y = box.top() + box.height() * i / 3;
    p.drawLine(x, box.top(), x, box.bottom());
    p.drawLine(box.left(), y, box.right(), y);
  }
  p.setPen(kBlack);
  p.setBrush(Qt::NoBrush);
  p.drawRect(box.adjusted(0, 0, -1, -1));
  const int cw = box.width() / 3;
  const int ch = box.height() / 3;
  const QPoint a(box.left() + cw / 2, box.top() + ch / 2);
  const QPoint b(box.left() + cw * 5 / 2, box.top() + ch * 5 / 2);
  p.setPen(QPen(kRed, 2));
  p.drawRect(QRect(a, b));
  p.setPen(kBlack);
  p.setBrush(kBlack);
  p.drawEllipse(QPoint(a.x(), a.y()), 3, 3);
  p.setBrush(kWhite);
  p.drawEllipse(QPoint(a.x() + cw, b.y()), 3, 3);
}

void PaintAppIcon(QPainter& p, int size) {
  const double fillOffset = ScaleToIcon(p, size);
  p.fillRect(QRectF(-fillOffset, -fillOffset, kIconUnits, kIconUnits), kTeal);
  p.setPen(kNavy);
  p.drawRect(0, 0, 31, 31);
  DrawLoopBoard(p, QRect(4, 4, 24, 24), fillOffset);
}

// A sheet of paper with a folded corner.
void DrawPaper(QPainter& p) {
  const QPolygon paper({QPoint(4, 0), QPoint(21, 0), QPoint(27, 6), QPoint(27, 31),
                        QPoint(4, 31)});
  p.setPen(kBlack);
  p.setBrush(kWhite);
  p.drawPolygon(paper);
  p.setBrush(kSilver);
  p.drawPolygon(QPolygon({QPoint(21, 0), QPoint(21, 6), QPoint(27, 6)}));
}

// A puzzle file: the board on the sheet.
void PaintDocumentIcon(QPainter& p, int size) {
  const double fillOffset = ScaleToIcon(p, size);
  DrawPaper(p);
  DrawLoopBoard(p, QRect(8, 11, 16, 16), fillOffset);
}

// A pzprv3 file, which is text: lines of it above a smaller board.
void PaintPzprv3Icon(QPainter& p, int size) {
  const double fillOffset = ScaleToIcon(p, size);
  DrawPaper(p);
  p.setPen(kNavy);
  for (int y : {4, 7}) p.drawLine(8, y, 18, y);
  p.drawLine(8, 10, 14, 10);
  DrawLoopBoard(p, QRect(9, 14, 15, 15), fillOffset);
}

using IconPainter = void (*)(QPainter&, int);

QImage DrawIcon(IconPainter paint, int size) {
  QImage icon(size, size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  paint(p, size);
  return icon;
}

// The scalable icon: the smoothed drawing, in units, as SVG.
bool WriteSvgIcon(const QString& path, IconPainter paint) {
  QBuffer svg;
  QSvgGenerator generator;
  generator.setOutputDevice(&svg);
  generator.setSize(QSize(kIconUnits, kIconUnits));
  generator.setViewBox(QRect(0, 0, kIconUnits, kIconUnits));
  generator.setTitle(QStringLiteral("Tobira"));
  {
    QPainter p(&generator);
    paint(p, 0);
  }
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(svg.data()) == svg.data().size();
}

// The three icons, each as the 32 x 32 hard-edged drawing, smoothed at the
// other sizes and as SVG: NAME.png, NAME-SIZE.png and NAME.svg.
struct IconKind {
  const char* name;
  IconPainter paint;
};
constexpr std::array<IconKind, 3> kIcons = {{{"tobira", PaintAppIcon},
                                             {"tobira-doc", PaintDocumentIcon},
                                             {"tobira-pzprv3", PaintPzprv3Icon}}};

bool WriteIcons(const QDir& dir) {
  bool ok = WriteIco4(dir.filePath(QStringLiteral("tobira.ico")), DrawIcon(PaintAppIcon, kIconUnits));
  ok = ok && WriteIco4(dir.filePath(QStringLiteral("tobira-doc.ico")),
                       DrawIcon(PaintDocumentIcon, kIconUnits));
  for (const IconKind& kind : kIcons) {
    const QString name = QString::fromLatin1(kind.name);
    ok = ok && Snapped(DrawIcon(kind.paint, kIconUnits)).save(dir.filePath(name + QStringLiteral(".png")), "PNG");
    for (int size : kSmoothIconSizes) {
      ok = ok && DrawIcon(kind.paint, size)
                     .save(dir.filePath(QStringLiteral("%1-%2.png").arg(name).arg(size)), "PNG");
    }
    ok = ok && WriteSvgIcon(dir.filePath(name + QStringLiteral(".svg")), kind.paint);
  }
  return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Fonts are all the generator needs from the window system.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("tobira-make-sprites"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Draws the sprite sheet and the icons of Tobira in the 16-colour palette:\n"
      "sprites.bmp (134 x 302, 4 bits per pixel), its English counterpart\n"
      "sprites_en.bmp, tobira.ico and tobira-doc.ico; the icons of the program,\n"
      "of puzzle files and of pzprv3 files as NAME.png (32 x 32), smoothed\n"
      "NAME-SIZE.png (SIZE 16, 48, 64, 128, 256) and scalable NAME.svg, for NAME\n"
      "tobira, tobira-doc and tobira-pzprv3; written into OUTPUT_DIR."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("OUTPUT_DIR"), QStringLiteral("folder to write into"));
  parser.process(app);
  const QStringList args = parser.positionalArguments();
  if (args.size() != 1) {
    std::fprintf(stderr, "tobira-make-sprites: expected one OUTPUT_DIR (see --help)\n");
    return 2;
  }
  const QFontInfo lettering(LetteringFont(16, true));
  if (lettering.family() != QStringLiteral("IPAPGothic")) {
    std::fprintf(stderr, "tobira-make-sprites: the font IPAPGothic is missing (fonts-ipafont-gothic)\n");
    return 1;
  }
  const QDir dir(args.front());
  if (!dir.exists()) {
    std::fprintf(stderr, "tobira-make-sprites: no such folder: %s\n", qPrintable(args.front()));
    return 2;
  }
  bool ok = WriteBmp4(dir.filePath(QStringLiteral("sprites.bmp")), DrawSheet(kJapanese));
  ok = ok && WriteBmp4(dir.filePath(QStringLiteral("sprites_en.bmp")), DrawSheet(kEnglish));
  ok = ok && WriteIcons(dir);
  if (!ok) {
    std::fprintf(stderr, "tobira-make-sprites: writing the pictures failed\n");
    return 1;
  }
  return 0;
}
