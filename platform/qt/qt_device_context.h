// The device context on a QPainter: the same drawing calls on a widget, an
// image or a printer page.
//
// Shapes follow the pixel rules of a classic GDI device context, because the
// screen layout is built on them: coordinates are mapped to device pixels and
// rounded first, the right and bottom edge of a Rectangle or Ellipse box are
// excluded, a pen of width w is centred on the outline (a 2-pixel pen covers
// the pixel before the outline and the outline pixel itself), a 1-pixel
// LineTo leaves out its last point, and wider lines have round ends.
//
// A new context starts as a fresh GDI context does: pixel mapping, a black
// 1-unit pen, a white brush, the device's own font, black text on an opaque
// white background.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>

#include "platform/device_context.h"
#include "platform/geometry.h"

class QPainter;

namespace tobira::platform {

// Maps the Windows face names the program asks for to the installed
// metric-compatible Japanese faces. Safe to call any number of times; every
// QtDeviceContext calls it, and the application may call it at start-up so
// its widgets resolve the same names.
void InstallFontSubstitutions();

// A picture held as a 32-bit image, so that a raster AND with the screen or
// another image is exact bit by bit.
class QtBitmap final : public Bitmap {
 public:
  explicit QtBitmap(const QImage& image);
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

// Builds a bitmap from any image (tests and tools that do not go through the
// resources).
std::unique_ptr<Bitmap> MakeBitmap(const QImage& image);

class QtDeviceContext final : public DeviceContext {
 public:
  // Draws on an active painter. The painter's transformation at this point
  // (for example a scroll offset) stays underneath every mapping; its state is
  // restored when the context is destroyed.
  explicit QtDeviceContext(QPainter& painter);
  ~QtDeviceContext() override;
  QtDeviceContext(const QtDeviceContext&) = delete;
  QtDeviceContext& operator=(const QtDeviceContext&) = delete;

  void SetMapMode(MapMode mode) override;
  Pen SelectPen(const Pen& pen) override;
  Brush SelectBrush(const Brush& brush) override;
  Font SelectFont(const Font& font) override;
  void SetBackgroundOpaque(bool opaque) override;
  void SetBackgroundColor(Color color) override;
  void SetTextColor(Color color) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void EllipseOutline(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  std::unique_ptr<Bitmap> LoadBitmap(int resourceId) override;
  void BitBlt(int x, int y, int w, int h, const Bitmap& source, int sx, int sy,
              RasterOp op) override;

  // The font that TextOut would use now, sized in device pixels.
  QFont CurrentQFont() const;

  // For a page that is shown scaled down (the print preview): every line,
  // outline and circle edge is also drawn with a one-pixel cosmetic pen,
  // which stays one pixel wide at any scale, so that no line that the page
  // has disappears when its width shrinks below a pixel of the screen. The
  // page itself is unchanged where it is larger than that.
  void SetLinesAtLeastOnePixel(bool on) { linesAtLeastOnePixel_ = on; }

 private:
  QPoint ToDevice(int x, int y) const;
  int PenWidthOnDevice() const;
  // The device box of a Rectangle or Ellipse call, right and bottom excluded.
  QRect DeviceBox(int left, int top, int right, int bottom) const;
  void DrawEllipse(int left, int top, int right, int bottom, bool filled);

  QPainter& painter_;
  QFont defaultFont_;
  MapMode mapMode_ = MapMode::Text;
  Pen pen_{};
  Brush brush_{};
  Font font_{};
  bool opaque_ = true;
  Color background_{255, 255, 255};
  Color textColor_{0, 0, 0};
  Point current_{};
  bool linesAtLeastOnePixel_ = false;
};

}  // namespace tobira::platform
