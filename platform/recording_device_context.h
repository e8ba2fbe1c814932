// A device context that draws nothing and writes down every call as one line
// of text, for tests of drawing code that should not need a screen.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device_context.h"

namespace tobira::platform {

// Keeps a transcript of a drawing in memory: each drawing or state call is turned into text by
// Describe or Numbers, or in place, and Record appends it to calls_ in the order the calls came.
// The Select calls also hold the pen, brush or font, because the interface wants the replaced
// object back. Mapping mode, background and text colour are written down and not held, and
// coordinates are logged exactly as passed, in logical units. LoadBitmap succeeds only once
// SetBitmapSize has given a positive size.
class RecordingDeviceContext final : public DeviceContext {
 public:
  // Bitmaps the recorder hands out: only their size is known.
  class RecordedBitmap final : public Bitmap {
   public:
    RecordedBitmap(int id, int width, int height) : id_(id), width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // The resource id that LoadBitmap was asked for; BitBlt does not write it down.
    int Id() const { return id_; }

   private:
    int id_;
    int width_;
    int height_;
  };

  // The size LoadBitmap reports; a size of 0 x 0 makes it fail.
  void SetBitmapSize(int width, int height) {
    bitmapWidth_ = width;
    bitmapHeight_ = height;
  }

  // The live list, not a copy: later drawing calls add to it and may move its strings, so
  // references to single entries should not be held across them.
  const std::vector<std::string>& Calls() const { return calls_; }
  // The calls that start with the given name, for example "Rectangle".
  std::vector<std::string> CallsNamed(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& call : calls_) {
      // The added space keeps "Ellipse" from also matching "EllipseOutline 0 0 9 9"; the plain
      // comparison takes calls recorded without arguments.
      if (call == name || call.rfind(name + " ", 0) == 0) out.push_back(call);
    }
    return out;
  }
  const Pen& CurrentPen() const { return pen_; }
  const Brush& CurrentBrush() const { return brush_; }
  const Font& CurrentFont() const { return font_; }

  void SetMapMode(MapMode mode) override {
    Record("SetMapMode", mode == MapMode::Text ? "Text" : "LoMetric");
  }
  Pen SelectPen(const Pen& pen) override {
    // The line describes the pen being selected, not the one returned, so putting an old pen back
    // shows up as a further SelectPen line.
    Record("SelectPen", Describe(pen));
    Pen previous = pen_;
    pen_ = pen;
    return previous;
  }
  Brush SelectBrush(const Brush& brush) override {
    Record("SelectBrush", Describe(brush));
    Brush previous = brush_;
    brush_ = brush;
    return previous;
  }
  Font SelectFont(const Font& font) override {
    std::ostringstream s;
    // The quotes keep an empty face name visible: a default Font is recorded as SelectFont "" 0
    // 400.
    s << "\"" << font.faceName << "\" " << font.height << " " << font.weight
      << (font.italic ? " italic" : "");
    Record("SelectFont", s.str());
    Font previous = font_;
    font_ = font;
    return previous;
  }
  void SetBackgroundOpaque(bool opaque) override {
    Record("SetBackgroundOpaque", opaque ? "1" : "0");
  }
  void SetBackgroundColor(Color color) override { Record("SetBackgroundColor", Describe(color)); }
  void SetTextColor(Color color) override { Record("SetTextColor", Describe(color)); }
  void Rectangle(int left, int top, int right, int bottom) override {
    Record("Rectangle", Numbers({left, top, right, bottom}));
  }
  void Ellipse(int left, int top, int right, int bottom) override {
    Record("Ellipse", Numbers({left, top, right, bottom}));
  }
  void EllipseOutline(int left, int top, int right, int bottom) override {
    Record("EllipseOutline", Numbers({left, top, right, bottom}));
  }
  void MoveTo(int x, int y) override { Record("MoveTo", Numbers({x, y})); }
  void LineTo(int x, int y) override { Record("LineTo", Numbers({x, y})); }
  void TextOut(int x, int y, const std::string& text) override {
    Record("TextOut", Numbers({x, y}) + " \"" + text + "\"");
  }
  std::unique_ptr<Bitmap> LoadBitmap(int resourceId) override {
    Record("LoadBitmap", std::to_string(resourceId));
    // Checked after recording, so a load that fails still leaves its line. One side of 0 or less
    // is enough to fail, and both start at 0.
    if (bitmapWidth_ <= 0 || bitmapHeight_ <= 0) return nullptr;
    return std::make_unique<RecordedBitmap>(resourceId, bitmapWidth_, bitmapHeight_);
  }
  void BitBlt(int x, int y, int w, int h, const Bitmap& source, int sx, int sy,
              RasterOp op) override {
    (void)source;
    // The numbers are target x, y, width, height, then source x, y: "BitBlt 10 20 32 32 0 64 And".
    Record("BitBlt", Numbers({x, y, w, h, sx, sy}) + (op == RasterOp::And ? " And" : " Copy"));
  }

  static std::string Describe(Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  }
  static std::string Describe(const Pen& pen) {
    // A null pen hides its width and colour here, so pens that compare unequal can give the same
    // text.
    if (pen.style == Pen::Style::Null) return "null";
    return "solid " + std::to_string(pen.width) + " " + Describe(pen.color);
  }
  static std::string Describe(const Brush& brush) {
    if (brush.style == Brush::Style::Null) return "null";
    return "solid " + Describe(brush.color);
  }

 private:
  static std::string Numbers(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
      // A space goes between numbers only, so {1, 2} gives "1 2" with nothing at either end.
      if (!out.empty()) out += ' ';
      out += std::to_string(v);
    }
    return out;
  }
  void Record(const std::string& name, const std::string& arguments) {
    // A call without arguments is stored as the bare name with no trailing space, which the exact
    // comparison in CallsNamed relies on.
    calls_.push_back(arguments.empty() ? name : name + " " + arguments);
  }

  std::vector<std::string> calls_;
  Pen pen_{};
  Brush brush_{};
  Font font_{};
  int bitmapWidth_ = 0;
  int bitmapHeight_ = 0;
};

}  // namespace tobira::platform
