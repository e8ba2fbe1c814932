#include "composer/local_changes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "board/invariant.h"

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

// The two cells an edge joins.
std::pair<BoardPosition, BoardPosition> Ends(BoardPosition e) {
  if (e.x % 2 == 0) return {{e.x - 1, e.y}, {e.x + 1, e.y}};
  return {{e.x, e.y - 1}, {e.x, e.y + 1}};
}

// Union-find over the few cells a change touches.
class TouchedCells {
 public:
  int Id(BoardPosition c) {
    for (std::size_t i = 0; i < cells_.size(); ++i)
      if (cells_[i] == c) return static_cast<int>(i);
    cells_.push_back(c);
    parent_.push_back(static_cast<int>(parent_.size()));
    return static_cast<int>(cells_.size()) - 1;
  }
  int Find(int i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void Join(BoardPosition a, BoardPosition b) { parent_[Find(Id(a))] = Find(Id(b)); }
  const std::vector<BoardPosition>& Cells() const { return cells_; }
  void Clear() {
    cells_.clear();
    parent_.clear();
  }

 private:
  std::vector<BoardPosition> cells_;
  std::vector<int> parent_;
};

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

  // Each cell's place along the loop; the edge from place k to place k + 1
  // (round the end) is edge k.
  const std::vector<std::vector<BoardPosition>> walks = exact::LoopsOf(loop.lines);
  TOBIRA_INVARIANT(walks.size() == 1);
  const std::vector<BoardPosition>& walk = walks.front();
  const int n = static_cast<int>(walk.size());
  std::vector<int> place(kGridSize, -1);
  for (int k = 0; k < n; ++k) place[GridIndex(walk[k].x, walk[k].y)] = k;
  auto edgeIndex = [&](BoardPosition e) {
    const auto [a, b] = Ends(e);
    const int pa = place[GridIndex(a.x, a.y)], pb = place[GridIndex(b.x, b.y)];
    return (pa + 1) % n == pb ? pa : pb;
  };
  auto degree = [&](const std::vector<std::uint8_t>& g, BoardPosition c) {
    int d = 0;
    for (int k = 0; k < 4; ++k) d += On(g, w_, h_, c.x + kDx[k], c.y + kDy[k]);
    return d;
  };

  std::vector<std::uint8_t> other = lines_;
  std::vector<BoardPosition> toggled;
  std::vector<int> removed;
  std::vector<int> broken;
  TouchedCells touched;
  // Whether the changed edges leave one loop. Taking edges off the loop
  // cuts it into runs, each joining the cells after one cut edge and
  // before the next; the edges put on join cells too. With every cell at
  // two edges or none, the result is one loop exactly when the cells
  // these joins touch are all joined up: every other cell lies on a run.
  auto oneLoop = [&]() {
    removed.clear();
    touched.Clear();
    for (BoardPosition e : toggled) {
      if (other[GridIndex(e.x, e.y)] == lines_[GridIndex(e.x, e.y)]) continue;
      const auto [a, b] = Ends(e);
      for (BoardPosition c : {a, b}) {
        const int d = degree(other, c);
        if (d != 0 && d != 2) return false;
      }
      if (lines_[GridIndex(e.x, e.y)]) {
        removed.push_back(edgeIndex(e));
        touched.Id(a), touched.Id(b);
      } else {
        touched.Join(a, b);
      }
    }
    // Nothing taken off: the loop stands as it was, beside any new one.
    if (removed.empty()) return false;
    std::sort(removed.begin(), removed.end());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    for (std::size_t k = 0; k < removed.size(); ++k) {
      const int from = (removed[k] + 1) % n;
      const int to = k + 1 < removed.size() ? removed[k + 1] : removed.front();
      touched.Join(walk[from], walk[to]);
    }
    int root = -1;
    for (std::size_t i = 0; i < touched.Cells().size(); ++i) {
      if (degree(other, touched.Cells()[i]) == 0) continue;
      const int r = touched.Find(static_cast<int>(i));
      if (root >= 0 && r != root) return false;
      root = r;
    }
    return root >= 0;
  };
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
        for (int k = 0; k < shape.count; ++k) {
          const int sx = x0 + 2 * shape.squares[k][0], sy = y0 + 2 * shape.squares[k][1];
          for (int d = 0; d < 4; ++d) {
            const int ex = sx + kDx[d], ey = sy + kDy[d];
            other[GridIndex(ex, ey)] ^= 1;
            toggled.push_back({ex, ey});
          }
        }
        if (oneLoop()) {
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
