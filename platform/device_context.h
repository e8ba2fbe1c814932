// A small device-context-like drawing surface. The screen paint and the
// printed page both draw through it; the Qt implementation sits on QPainter,
// and tests can record the calls instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tobira::platform {

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// Pixels with y downwards, or 0.1 mm with y upwards from the top-left corner
// of the printable area.
enum class MapMode { Text, LoMetric };

enum class RasterOp { Copy, And };

struct Pen {
  enum class Style { Solid, Null } style = Style::Solid;
  int width = 1;  // in logical units of the current mapping mode
  Color color{};
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  enum class Style { Solid, Null } style = Style::Solid;
  Color color{255, 255, 255};
  friend bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
  std::string faceName;  // UTF-8; an empty name is the surface's default font
  int height = 0;        // character cell height in logical units; 0 default
  int weight = 400;
  bool italic = false;
  friend bool operator==(const Font&, const Font&) = default;
};

// A picture loaded from the program's resources, the source of blits.
class Bitmap {
 public:
  virtual ~Bitmap() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

class DeviceContext {
 public:
  virtual ~DeviceContext() = default;

  virtual void SetMapMode(MapMode mode) = 0;

  // Each Select returns the object it replaces, for putting it back.
  virtual Pen SelectPen(const Pen& pen) = 0;
  virtual Brush SelectBrush(const Brush& brush) = 0;
  virtual Font SelectFont(const Font& font) = 0;

  virtual void SetBackgroundOpaque(bool opaque) = 0;
  virtual void SetBackgroundColor(Color color) = 0;
  virtual void SetTextColor(Color color) = 0;

  // Outlined with the pen and filled with the brush; right and bottom are
  // the rectangle's outer bounds in the way of a GDI Rectangle call.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  // The complete outline of the ellipse in the box, unfilled.
  virtual void EllipseOutline(int left, int top, int right, int bottom) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // Text with its top-left corner at (x, y), UTF-8.
  virtual void TextOut(int x, int y, const std::string& text) = 0;

  // Loads a bitmap resource by its id; nullptr when there is none.
  virtual std::unique_ptr<Bitmap> LoadBitmap(int resourceId) = 0;
  // Copies a w x h block of source at (sx, sy) to (x, y).
  virtual void BitBlt(int x, int y, int w, int h, const Bitmap& source, int sx,
                      int sy, RasterOp op) = 0;
};

}  // namespace tobira::platform
