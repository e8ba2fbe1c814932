#include "platform/qt/qt_device_context.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace tobira::platform {

namespace {

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

// The slant of letters drawn italic from an upright face: about 11 degrees,
// as font renderers lean them.
constexpr double kObliqueShear = 0.2;

// Whether the face that a font resolves to has italic letters of its own.
bool HasItalicFace(const QFont& font) {
  const QString family = QFontInfo(font).family();
  const QStringList styles = QFontDatabase::styles(family);
  for (const QString& style : styles) {
    if (QFontDatabase::italic(family, style)) return true;
  }
  return false;
}

// 0.1 mm in device pixels along one axis.
double LoMetricScale(int dpi) { return dpi / 254.0; }

}  // namespace

void InstallFontSubstitutions() {
  static std::once_flag once;
  std::call_once(once, [] {
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
  });
}

QtBitmap::QtBitmap(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}

std::unique_ptr<Bitmap> MakeBitmap(const QImage& image) {
  if (image.isNull()) return nullptr;
  return std::make_unique<QtBitmap>(image);
}

QtDeviceContext::QtDeviceContext(QPainter& painter) : painter_(painter) {
  InstallFontSubstitutions();
  painter_.save();
  // Shapes are drawn on whole device pixels, as the screen layout expects.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  defaultFont_ = painter_.font();
}

QtDeviceContext::~QtDeviceContext() { painter_.restore(); }

void QtDeviceContext::SetMapMode(MapMode mode) { mapMode_ = mode; }

Pen QtDeviceContext::SelectPen(const Pen& pen) { return std::exchange(pen_, pen); }
Brush QtDeviceContext::SelectBrush(const Brush& brush) { return std::exchange(brush_, brush); }
Font QtDeviceContext::SelectFont(const Font& font) { return std::exchange(font_, font); }
void QtDeviceContext::SetBackgroundOpaque(bool opaque) { opaque_ = opaque; }
void QtDeviceContext::SetBackgroundColor(Color color) { background_ = color; }
void QtDeviceContext::SetTextColor(Color color) { textColor_ = color; }

QPoint QtDeviceContext::ToDevice(int x, int y) const {
  if (mapMode_ == MapMode::Text) return QPoint(x, y);
  const QPaintDevice* device = painter_.device();
  const double sx = LoMetricScale(device->logicalDpiX());
  const double sy = LoMetricScale(device->logicalDpiY());
  return QPoint(static_cast<int>(std::lround(x * sx)), static_cast<int>(std::lround(-y * sy)));
}

int QtDeviceContext::PenWidthOnDevice() const {
  int width = pen_.width;
  if (mapMode_ == MapMode::LoMetric) {
    width = static_cast<int>(std::lround(pen_.width * LoMetricScale(painter_.device()->logicalDpiX())));
  }
  // A width of 0 (or one that rounds to 0) still draws one pixel.
  return std::max(width, 1);
}

QRect QtDeviceContext::DeviceBox(int left, int top, int right, int bottom) const {
  const QPoint a = ToDevice(left, top);
  const QPoint b = ToDevice(right, bottom);
  const int l = std::min(a.x(), b.x());
  const int r = std::max(a.x(), b.x());
  const int t = std::min(a.y(), b.y());
  const int btm = std::max(a.y(), b.y());
  // QRect(l, t, w, h) covers pixels l .. l + w - 1: the excluded right and
  // bottom edge of the call.
  return QRect(l, t, r - l, btm - t);
}

void QtDeviceContext::Rectangle(int left, int top, int right, int bottom) {
  const QRect box = DeviceBox(left, top, right, bottom);
  if (box.width() <= 0 || box.height() <= 0) return;
  const int l = box.left();
  const int t = box.top();
  const int r = l + box.width() - 1;   // last outline column
  const int b = t + box.height() - 1;  // last outline row
  // The brush fills the box less its last row and column; with a pen the
  // outline covers those, without one the figure is a pixel smaller.
  if (brush_.style == Brush::Style::Solid && r > l && b > t) {
    painter_.fillRect(QRect(l, t, r - l, b - t), ToQColor(brush_.color));
  }
  if (pen_.style == Pen::Style::Solid) {
    const int w = PenWidthOnDevice();
    const int before = w / 2;  // pixels of the pen before the outline
    const QColor colour = ToQColor(pen_.color);
    const int x0 = l - before;
    const int y0 = t - before;
    const int spanX = (r - l) + w;
    const int spanY = (b - t) + w;
    painter_.fillRect(QRect(x0, y0, spanX, w), colour);          // top
    painter_.fillRect(QRect(x0, b - before, spanX, w), colour);  // bottom
    painter_.fillRect(QRect(x0, y0, w, spanY), colour);          // left
    painter_.fillRect(QRect(r - before, y0, w, spanY), colour);  // right
    if (linesAtLeastOnePixel_) {
      painter_.setPen(QPen(colour, 0));
      painter_.setBrush(Qt::NoBrush);
      painter_.drawRect(QRect(l, t, r - l, b - t));
    }
  }
}

void QtDeviceContext::DrawEllipse(int left, int top, int right, int bottom, bool filled) {
  const QRect box = DeviceBox(left, top, right, bottom);
  if (box.width() <= 0 || box.height() <= 0) return;
  // With aliased drawing a path on the integer coordinate c covers the
  // pixels a GDI pen centred on pixel c covers, so the outline runs through
  // the first and the last pixel of the box.
  const QRectF path(box.left(), box.top(), box.width() - 1, box.height() - 1);
  if (pen_.style == Pen::Style::Solid) {
    QPen pen(ToQColor(pen_.color));
    const int w = PenWidthOnDevice();
    pen.setWidth(w == 1 ? 0 : w);
    painter_.setPen(pen);
  } else {
    painter_.setPen(Qt::NoPen);
  }
  if (filled && brush_.style == Brush::Style::Solid) {
    painter_.setBrush(ToQColor(brush_.color));
  } else {
    painter_.setBrush(Qt::NoBrush);
  }
  painter_.drawEllipse(path);
  if (linesAtLeastOnePixel_ && pen_.style == Pen::Style::Solid) {
    painter_.setPen(QPen(ToQColor(pen_.color), 0));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(path);
  }
}

void QtDeviceContext::Ellipse(int left, int top, int right, int bottom) {
  DrawEllipse(left, top, right, bottom, true);
}

void QtDeviceContext::EllipseOutline(int left, int top, int right, int bottom) {
  if (pen_.style == Pen::Style::Null) return;
  DrawEllipse(left, top, right, bottom, false);
}

void QtDeviceContext::MoveTo(int x, int y) { current_ = Point{x, y}; }

void QtDeviceContext::LineTo(int x, int y) {
  const QPoint from = ToDevice(current_.x, current_.y);
  const QPoint to = ToDevice(x, y);
  current_ = Point{x, y};
  if (pen_.style == Pen::Style::Null) return;
  const QColor colour = ToQColor(pen_.color);
  const int w = PenWidthOnDevice();
  painter_.setBrush(Qt::NoBrush);
  if (linesAtLeastOnePixel_) {
    painter_.setPen(QPen(colour, 0));
    painter_.drawLine(from, to);
  }
  if (w == 1) {
    // A thin line covers its first point and stops short of its last one,
    // whichever way it runs.
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    const int stepX = to.x() > from.x() ? 1 : -1;
    const int stepY = to.y() > from.y() ? 1 : -1;
    int x = from.x();
    int y = from.y();
    int error = dx - dy;
    while (x != to.x() || y != to.y()) {
      painter_.fillRect(QRect(x, y, 1, 1), colour);
      const int twice = 2 * error;
      if (twice > -dy) {
        error -= dy;
        x += stepX;
      }
      if (twice < dx) {
        error += dx;
        y += stepY;
      }
    }
    return;
  }
  QPen pen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter_.setPen(pen);
  painter_.drawLine(from, to);
}

QFont QtDeviceContext::CurrentQFont() const {
  QFont font = defaultFont_;
  if (!font_.faceName.empty()) {
    font = QFont(QString::fromStdString(font_.faceName));
  }
  font.setWeight(static_cast<QFont::Weight>(std::clamp(font_.weight == 0 ? 400 : font_.weight, 1, 1000)));
  font.setItalic(font_.italic);
  if (font_.height != 0) {
    const QPoint origin = ToDevice(0, 0);
    const QPoint end = ToDevice(0, std::abs(font_.height));
    const int pixels = std::max(1, std::abs(end.y() - origin.y()));
    // A negative height is the em height, which is all a pixel size sets.
    font.setPixelSize(pixels);
    if (font_.height > 0) {
      // A positive height is the whole character cell, ascent plus descent:
      // the em is scaled so the cell comes out at that height.
      const QFontMetricsF metrics(font, painter_.device());
      const double cell = metrics.ascent() + metrics.descent();
      if (cell > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * pixels / cell))));
      }
    }
  }
  return font;
}

void QtDeviceContext::TextOut(int x, int y, const std::string& text) {
  const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFont font = CurrentQFont();
  const QFontMetricsF metrics(font, painter_.device());
  // The text's top-left corner goes to the mapped point; under the 0.1 mm
  // mapping the letters still run downwards on the device, upright.
  const QPoint anchor = ToDevice(x, y);
  if (opaque_) {
    const QRectF box(anchor.x(), anchor.y(), metrics.horizontalAdvance(string),
                     metrics.ascent() + metrics.descent());
    painter_.fillRect(box, ToQColor(background_));
  }
  painter_.setPen(ToQColor(textColor_));
  const QPointF baseline(anchor.x(), anchor.y() + metrics.ascent());
  if (font.italic() && !HasItalicFace(font)) {
    // A face without italics is leaned here, about its baseline, so that
    // every device shows the same slant: the PDF engine would otherwise
    // print it upright while the screen leans it.
    QFont upright = font;
    upright.setItalic(false);
    painter_.save();
    painter_.setFont(upright);
    painter_.translate(baseline);
    painter_.shear(-kObliqueShear, 0);
    painter_.drawText(QPointF(0, 0), string);
    painter_.restore();
    return;
  }
  painter_.setFont(font);
  painter_.drawText(baseline, string);
}

std::unique_ptr<Bitmap> QtDeviceContext::LoadBitmap(int resourceId) {
  // A catalogue of the window's language may name a picture of its own:
  // the English one names the English sprite sheet.
  const QImage image(QCoreApplication::translate("Bitmaps", ":/bitmaps/%1.bmp").arg(resourceId));
  return MakeBitmap(image);
}

void QtDeviceContext::BitBlt(int x, int y, int w, int h, const Bitmap& source, int sx, int sy,
                             RasterOp op) {
  const auto* bitmap = dynamic_cast<const QtBitmap*>(&source);
  if (bitmap == nullptr || w <= 0 || h <= 0) return;
  QRect target;
  if (mapMode_ == MapMode::Text) {
    target = QRect(x, y, w, h);
  } else {
    // The block keeps its picture upright and runs down the page from (x, y).
    target = DeviceBox(x, y, x + w, y - h);
  }
  const QPainter::CompositionMode previous = painter_.compositionMode();
  painter_.setCompositionMode(op == RasterOp::And ? QPainter::RasterOp_SourceAndDestination
                                                  : QPainter::CompositionMode_SourceOver);
  painter_.drawImage(target, bitmap->Image(), QRect(sx, sy, w, h));
  painter_.setCompositionMode(previous);
}

}  // namespace tobira::platform
