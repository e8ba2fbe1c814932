// Small helpers for looking at rendered pixels in tests.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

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

}  // namespace tobira::pixels
