// Small helpers for looking at rendered pixels in tests.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdint>

namespace tobira::pixels {

inline bool Is(const QImage& image, int x, int y, QColor colour) {
  return QColor(image.pixel(x, y)).rgb() == colour.rgb();
}

// The smallest rectangle holding every pixel of the colour (null if none).
inline QRect BoundsOf(const QImage& image, QColor colour, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (Is(image, x, y, colour)) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
      }
    }
  }
  if (maxX < 0) return QRect();
  return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

inline int CountOf(const QImage& image, QColor colour, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += Is(image, x, y, colour) ? 1 : 0;
  return count;
}

// A pixel of a red line as a smoothing renderer leaves it, drawn towards
// white or black at its edges and scaled down in a preview.
inline bool LooksRed(QRgb pixel) {
  const QColor c(pixel);
  return c.red() > 160 && c.green() < 120 && c.blue() < 120;
}

inline int CountLooksRed(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += LooksRed(image.pixel(x, y)) ? 1 : 0;
  return count;
}

// The smallest rectangle holding every pixel that looks red (null if none).
inline QRect BoundsLookingRed(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (LooksRed(image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

}  // namespace tobira::pixels
