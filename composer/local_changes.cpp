#include "composer/local_changes.h"

#include <algorithm>
#include <array>

namespace tobira::composer {
namespace {

// Sets of squares, in square steps from the first one's corner.
struct Shape {
  int count;
  std::array<std::array<int, 2>, 4> squares;
};
constexpr Shape kShapes[] = {
    {1, {{{0, 0}}}},
    {2, {{{0, 0}, {1, 0}}}},
    {2, {{{0, 0}, {0, 1}}}},
    {3, {{{0, 0}, {1, 0}, {2, 0}}}},
    {3, {{{0, 0}, {0, 1}, {0, 2}}}},
    {3, {{{0, 0}, {1, 0}, {0, 1}}}},
    {3, {{{0, 0}, {1, 0}, {1, 1}}}},
    {3, {{{0, 0}, {0, 1}, {1, 1}}}},
    {3, {{{1, 0}, {0, 1}, {1, 1}}}},
    {4, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},
};

constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};

bool On(const std::vector<std::uint8_t>& g, int w, int h, int x, int y) {
  return x > 0 && y > 0 && x < 2 * w && y < 2 * h && g[GridIndex(x, y)] != 0;
}

// Whether the edges of g form one loop of count edges, walked from edge
// (sx, sy): every cell on the walk has two lines, and the walk comes back
// having taken every edge.
bool OneLoop(const std::vector<std::uint8_t>& g, int w, int h, int count, int sx, int sy) {
  if (count < 4) return false;
  int cx = sx % 2 ? sx : sx + 1, cy = sx % 2 ? sy + 1 : sy;  // a cell at one end
  int px = sx, py = sy;                                      // the edge we came by
  for (int steps = 1; steps <= count; ++steps) {
    int nx = -1, ny = -1, degree = 0;
    for (int d = 0; d < 4; ++d) {
      const int ex = cx + kDx[d], ey = cy + kDy[d];
      if (!On(g, w, h, ex, ey)) continue;
      ++degree;
      if (ex != px || ey != py) nx = ex, ny = ey;
    }
    if (degree != 2) return false;
    if (nx == sx && ny == sy) return steps == count;
    px = nx, py = ny;
    cx = 2 * nx - cx, cy = 2 * ny - cy;
  }
  return false;
}

}  // namespace

LocalChanges::LocalChanges(const exact::Solution& loop, int width, int height)
    : w_(width), h_(height), lines_(kGridSize, 0), circleAt_(kGridSize, -1) {
  for (BoardPosition e : loop.lines) lines_[GridIndex(e.x, e.y)] = 1;
  for (int x = 1; x < 2 * w_; x += 2)
    for (int y = 1; y < 2 * h_; y += 2)
      for (std::uint8_t colour : {CELL_WHITE, CELL_BLACK})
        if (FitsCircleOn(lines_, w_, h_, x, y, colour)) {
          circleAt_[GridIndex(x, y)] = static_cast<int>(circles_.size());
          circles_.push_back({{x, y}, colour, {}});
        }

  std::vector<std::uint8_t> other = lines_;
  const int count = static_cast<int>(loop.lines.size());
  std::vector<BoardPosition> toggled;
  std::vector<int> broken;
  for (const Shape& shape : kShapes)
    for (int x0 = 2; x0 <= 2 * w_ - 2; x0 += 2)
      for (int y0 = 2; y0 <= 2 * h_ - 2; y0 += 2) {
        bool fits = true;
        for (int k = 0; k < shape.count; ++k)
          fits = fits && x0 + 2 * shape.squares[k][0] <= 2 * w_ - 2 &&
                 y0 + 2 * shape.squares[k][1] <= 2 * h_ - 2;
        if (!fits) continue;
        // Toggling a square flips its four sides.
        toggled.clear();
        int n = count;
        for (int k = 0; k < shape.count; ++k) {
          const int sx = x0 + 2 * shape.squares[k][0], sy = y0 + 2 * shape.squares[k][1];
          for (int d = 0; d < 4; ++d) {
            const int ex = sx + kDx[d], ey = sy + kDy[d];
            std::uint8_t& e = other[GridIndex(ex, ey)];
            e ^= 1;
            n += e ? 1 : -1;
            toggled.push_back({ex, ey});
          }
        }
        BoardPosition start{-1, -1};
        for (BoardPosition e : toggled)
          if (other[GridIndex(e.x, e.y)]) start = e;
        if (start.x < 0)
          for (BoardPosition e : loop.lines)
            if (other[GridIndex(e.x, e.y)]) {
              start = e;
              break;
            }
        if (start.x >= 0 && OneLoop(other, w_, h_, n, start.x, start.y)) {
          // A circle's rule reads the edges up to three half steps from
          // its cell, so only circles that near a flipped edge can break.
          int x1 = 2 * w_, y1 = 2 * h_, x2 = 0, y2 = 0;
          for (BoardPosition e : toggled) {
            if (other[GridIndex(e.x, e.y)] == lines_[GridIndex(e.x, e.y)]) continue;
            x1 = std::min(x1, e.x), y1 = std::min(y1, e.y);
            x2 = std::max(x2, e.x), y2 = std::max(y2, e.y);
          }
          broken.clear();
          for (int x = std::max(1, x1 - 3); x <= std::min(2 * w_ - 1, x2 + 3); ++x)
            for (int y = std::max(1, y1 - 3); y <= std::min(2 * h_ - 1, y2 + 3); ++y) {
              if (x % 2 == 0 || y % 2 == 0) continue;
              const int c = circleAt_[GridIndex(x, y)];
              if (c >= 0 && !FitsCircleOn(other, w_, h_, x, y, circles_[c].colour))
                broken.push_back(c);
            }
          if (!broken.empty()) {
            for (int c : broken) circles_[c].brokenBy.push_back(static_cast<int>(breaks_.size()));
            breaks_.push_back(broken);
          }
        }
        for (BoardPosition e : toggled) other[GridIndex(e.x, e.y)] = lines_[GridIndex(e.x, e.y)];
      }
}

bool LocalChanges::Needed(const PuzzleState& p, const std::vector<BoardPosition>& group) const {
  auto inGroup = [&](BoardPosition c) {
    return std::find(group.begin(), group.end(), c) != group.end();
  };
  for (BoardPosition g : group) {
    const int c = circleAt_[GridIndex(g.x, g.y)];
    if (c < 0 || p.board[GridIndex(g.x, g.y)] != circles_[c].colour) continue;
    for (int a : circles_[c].brokenBy) {
      bool only = true;
      for (int d : breaks_[a]) {
        const BoardPosition at = circles_[d].at;
        if (p.board[GridIndex(at.x, at.y)] == circles_[d].colour && !inGroup(at)) {
          only = false;
          break;
        }
      }
      if (only) return true;
    }
  }
  return false;
}

}  // namespace tobira::composer
