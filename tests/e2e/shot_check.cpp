// Reads a screenshot of the running program and checks what the board view
// shows, for the end-to-end test.
//
//   shot_check origin SHOT WX WY
//       prints the screen position of the view's document origin, the first
//       teal row below the menu bar of the window at (WX, WY)
//   shot_check board SHOT OX OY PUZZLE MODE
//       checks the circles of the puzzle (a text grid: . o x) on a board whose
//       document origin is at (OX, OY), the panel of MODE, and for MODE 3 an
//       empty status line and one closed loop through every circle
//   shot_check overlay SHOT OX OY shown|hidden
//       checks whether the progress overlay of a running job stands in the
//       top-left corner of a view whose visible top-left is at (OX, OY)
//   shot_check changed SHOT1 SHOT2 X Y W H
//   shot_check same SHOT1 SHOT2 X Y W H
//       checks that the rectangle differs between the two screenshots, or not
//   shot_check teal SHOT X Y
//       checks that the pixel at (X, Y) is the view's background
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "formats/text_grid.h"
#include "render/screen_paint.h"
#include "solver/solver.h"

namespace {

const QRgb kTeal = qRgb(0, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);

int failures = 0;

void Fail(const QString& what) {
  std::fprintf(stderr, "shot_check: %s\n", qPrintable(what));
  ++failures;
}

QRgb At(const QImage& shot, int x, int y) {
  if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) return 0;
  return shot.pixel(x, y) & 0xffffff;
}

int Origin(const QImage& shot, int wx, int wy) {
  for (int y = wy; y < shot.height(); ++y) {
    bool teal = true;
    for (int dx = 0; dx < 20 && teal; ++dx) teal = (At(shot, wx + dx, y) == (kTeal & 0xffffff));
    if (teal) {
      std::printf("%d %d\n", wx, y);
      return 0;
    }
  }
  std::fprintf(stderr, "shot_check: no teal view below (%d, %d)\n", wx, wy);
  return 1;
}

bool SameBlock(const QImage& shot, const QImage& sheet, int x, int y,
               const tobira::render::SpriteRegion& r) {
  for (int dy = 0; dy < r.height; ++dy)
    for (int dx = 0; dx < r.width; ++dx)
      if (At(shot, x + dx, y + dy) != (sheet.pixel(r.left + dx, r.top + dy) & 0xffffff))
        return false;
  return true;
}

// The status line shows a text (yellow letters) or none.
void StatusLine(const QImage& shot, int ox, int oy, int w, bool shown) {
  bool any = false;
  for (int y = oy + 30; y < oy + 50 && !any; ++y)
    for (int x = ox; x < ox + 27 * w + 25 && !any; ++x) any = At(shot, x, y) == (kYellow & 0xffffff);
  if (any != shown) Fail(shown ? QStringLiteral("no status text is shown") : QStringLiteral("a status text is shown"));
}

// The lines drawn in black form one closed loop through every circle.
int Loop(const QImage& shot, int ox, int oy, const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  // The half lines of every cell, read at points no circle covers.
  auto bar = [&](int i, int j, int dir) {
    const int x = ox + 25 + 27 * i;
    const int y = oy + 50 + 27 * j;
    static const int probe[4][2] = {{13, 2}, {2, 13}, {13, 25}, {25, 13}};
    return At(shot, x + probe[dir][0], y + probe[dir][1]) == (kBlack & 0xffffff);
  };
  static const int step[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  int lineCells = 0;
  std::pair<int, int> start{-1, -1};
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int degree = 0;
      for (int d = 0; d < 4; ++d) {
        if (!bar(i, j, d)) continue;
        ++degree;
        const int ni = i + step[d][0];
        const int nj = j + step[d][1];
        if (ni < 0 || nj < 0 || ni >= w || nj >= h || !bar(ni, nj, (d + 2) % 4))
          Fail(QStringLiteral("the line from cell (%1, %2) ends halfway").arg(i).arg(j));
      }
      if (degree != 0 && degree != 2)
        Fail(QStringLiteral("cell (%1, %2) has %3 line ends").arg(i).arg(j).arg(degree));
      if (degree == 0 && rows[j][i] != '.')
        Fail(QStringLiteral("the loop misses the circle at (%1, %2)").arg(i).arg(j));
      if (degree == 2) {
        ++lineCells;
        if (start.first < 0) start = {i, j};
      }
    }
  }
  if (lineCells == 0) {
    Fail(QStringLiteral("no loop is drawn"));
    return 1;
  }
  if (failures != 0) return 1;
  // Walk the loop once: it must come back having visited every line cell.
  std::set<std::pair<int, int>> seen;
  std::pair<int, int> at = start;
  int from = -1;
  do {
    seen.insert(at);
    int next = -1;
    for (int d = 0; d < 4; ++d)
      if (d != from && bar(at.first, at.second, d)) { next = d; break; }
    if (next < 0) break;
    at = {at.first + step[next][0], at.second + step[next][1]};
    from = (next + 2) % 4;
  } while (at != start && seen.size() <= static_cast<size_t>(w * h));
  if (at != start || static_cast<int>(seen.size()) != lineCells)
    Fail(QStringLiteral("the lines are not one closed loop (%1 of %2 cells on it)")
             .arg(seen.size()).arg(lineCells));
  return failures == 0 ? 0 : 1;
}


int Board(const QImage& shot, int ox, int oy, const QString& puzzlePath, int mode) {
  tobira::textgrid::TextGrid grid;
  std::string message;
  if (!tobira::textgrid::ReadTextGridFile(QFile::encodeName(puzzlePath).toStdString(), grid,
                                          message)) {
    Fail(QString::fromStdString(message));
    return 1;
  }
  const std::vector<std::string>& rows = grid.rows;
  const int h = grid.height;
  const int w = grid.width;
  const QImage sheet =
      QImage(QStringLiteral(":/bitmaps/131.bmp")).convertToFormat(QImage::Format_RGB32);

  // Circles: (7, 7) lies on the ring and inside the disc, (9, 9) inside the
  // disc only; no half line reaches either.
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const int x = ox + 25 + 27 * i;
      const int y = oy + 50 + 27 * j;
      const bool ring = At(shot, x + 7, y + 7) == (kBlack & 0xffffff);
      const bool disc = At(shot, x + 9, y + 9) == (kBlack & 0xffffff);
      const QChar want = QChar::fromLatin1(rows[j][i]);
      const QChar seen = QChar::fromLatin1(disc ? 'x' : (ring ? 'o' : '.'));
      if (seen != want)
        Fail(QStringLiteral("cell (%1, %2) shows '%3', the puzzle has '%4'")
                 .arg(i).arg(j).arg(seen).arg(want));
    }
  }

  using namespace tobira::render;
  const int p = ox + 27 * w + 63;
  const SpriteRegion* lower[] = {&SPR_BTN_TO_SOLVE, &SPR_BTN_TO_CREATE, &SPR_BTN_RESTART,
                                 &SPR_BTN_RESTART};
  const SpriteRegion* upper[] = {&SPR_BTN_CLEAR_ALL, &SPR_BTN_AUTO_SOLVE, &SPR_BTN_UNDO,
                                 &SPR_BTN_CLEAR_ALL};
  if (mode < 0 || mode > 3) {
    Fail(QStringLiteral("no mode %1").arg(mode));
    return 1;
  }
  if (!SameBlock(shot, sheet, p, oy + 160, *lower[mode]))
    Fail(QStringLiteral("the lower button is not that of mode %1").arg(mode));
  if (!SameBlock(shot, sheet, p, oy + 100, *upper[mode]))
    Fail(QStringLiteral("the upper button is not that of mode %1").arg(mode));
  if (!SameBlock(shot, sheet, p, oy + 50, mode == 0 ? SPR_LABEL_CREATE : SPR_LABEL_SOLVE))
    Fail(QStringLiteral("the mode label is not that of mode %1").arg(mode));

  if (mode != 3) return failures == 0 ? 0 : 1;
  // A solved board: no status text.
  StatusLine(shot, ox, oy, w, false);
  return Loop(shot, ox, oy, rows);
}

// The cells of the automatic solver's loop in order, one "column row" a
// line, from its first cell in scan order; the path a drag draws it along.
int Path(const QString& puzzlePath) {
  tobira::PuzzleState state;
  std::string message;
  if (!tobira::textgrid::LoadTextGridFile(QFile::encodeName(puzzlePath).toStdString(), state, message)) {
    Fail(QString::fromStdString(message));
    return 2;
  }
  tobira::SolvePuzzle(state);
  if (state.statusCode != tobira::STATUS_NONE) {
    Fail(QStringLiteral("the solver leaves status %1").arg(state.statusCode));
    return 1;
  }
  static const int step[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  auto line = [&](int x, int y, int d) { return state.At(x + step[d][0], y + step[d][1]) == tobira::EDGE_LINE; };
  int sx = -1, sy = -1;
  for (int x = 1; x < 2 * state.boardWidth && sx < 0; x += 2)
    for (int y = 1; y < 2 * state.boardHeight && sx < 0; y += 2)
      for (int d = 0; d < 4; ++d)
        if (line(x, y, d)) { sx = x; sy = y; break; }
  int x = sx, y = sy, from = -1;
  do {
    std::printf("%d %d\n", x / 2, y / 2);
    int next = -1;
    for (int d = 0; d < 4; ++d)
      if (d != from && line(x, y, d)) { next = d; break; }
    if (next < 0) return 1;
    x += 2 * step[next][0];
    y += 2 * step[next][1];
    from = (next + 2) % 4;
  } while (x != sx || y != sy);
  return 0;
}

// Some pixels of the colour in the rectangle, or none.
int Colour(const QImage& shot, const QRect& r, QRgb colour, bool some) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += At(shot, x, y) == (colour & 0xffffff);
  if ((n > 0) != some)
    Fail(QStringLiteral("%1 pixels of #%2 in the rectangle at (%3, %4), %5 x %6")
             .arg(n).arg(colour & 0xffffff, 6, 16, QChar('0')).arg(r.left()).arg(r.top())
             .arg(r.width()).arg(r.height()));
  return failures == 0 ? 0 : 1;
}

// The overlay's own background and frame stand where the view would show
// teal: left of the banner, and at the bottom of the top band past the
// status text.
int Overlay(const QImage& shot, int ox, int oy, bool shown) {
  const int probes[][2] = {{5, 5}, {5, 45}, {335, 45}, {335, 5}};
  for (const auto& p : probes) {
    const bool teal = At(shot, ox + p[0], oy + p[1]) == (kTeal & 0xffffff);
    if (teal == shown)
      Fail(QStringLiteral("(%1, %2) of the view is %3teal: the overlay is %4")
               .arg(p[0]).arg(p[1]).arg(teal ? "" : "not ").arg(shown ? "missing" : "there"));
  }
  return failures == 0 ? 0 : 1;
}

int Compare(const QImage& a, const QImage& b, const QRect& r, bool wantSame) {
  bool same = true;
  for (int y = r.top(); y <= r.bottom() && same; ++y)
    for (int x = r.left(); x <= r.right() && same; ++x) same = At(a, x, y) == At(b, x, y);
  if (same != wantSame)
    Fail(QStringLiteral("the rectangle at (%1, %2), %3 x %4 is %5 in both screenshots")
             .arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height())
             .arg(same ? "the same" : "not the same"));
  return failures == 0 ? 0 : 1;
}

QImage Read(const QString& path) {
  const QImage shot(path);
  if (shot.isNull()) {
    Fail("cannot read " + path);
    std::exit(2);
  }
  return shot.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h")) {
    std::printf("usage: shot_check origin SHOT WX WY\n"
                "       shot_check board SHOT OX OY PUZZLE MODE\n"
                "       shot_check overlay SHOT OX OY shown|hidden\n"
                "       shot_check changed|same SHOT1 SHOT2 X Y W H\n"
                "       shot_check teal SHOT X Y\n"
                "       shot_check solved SHOT OX OY PUZZLE\n"
                "           a status text and one closed loop through every circle\n"
                "       shot_check colour SHOT X Y W H RRGGBB some|none\n"
                "       shot_check path PUZZLE\n"
                "           prints the cells of the solver's loop in order\n");
    return 0;
  }
  if (args.size() == 5 && args[1] == "origin") {
    const QImage shot(args[2]);
    if (shot.isNull()) { Fail("cannot read " + args[2]); return 2; }
    return Origin(shot.convertToFormat(QImage::Format_RGB32), args[3].toInt(), args[4].toInt());
  }
  if (args.size() == 7 && args[1] == "board") {
    const QImage shot(args[2]);
    if (shot.isNull()) { Fail("cannot read " + args[2]); return 2; }
    return Board(shot.convertToFormat(QImage::Format_RGB32), args[3].toInt(), args[4].toInt(),
                 args[5], args[6].toInt());
  }
  if (args.size() == 6 && args[1] == "overlay" && (args[5] == "shown" || args[5] == "hidden")) {
    return Overlay(Read(args[2]), args[3].toInt(), args[4].toInt(), args[5] == "shown");
  }
  if (args.size() == 8 && (args[1] == "changed" || args[1] == "same")) {
    return Compare(Read(args[2]), Read(args[3]),
                   QRect(args[4].toInt(), args[5].toInt(), args[6].toInt(), args[7].toInt()),
                   args[1] == "same");
  }
  if (args.size() == 5 && args[1] == "teal") {
    const QImage shot = Read(args[2]);
    if (At(shot, args[3].toInt(), args[4].toInt()) != (kTeal & 0xffffff))
      Fail(QStringLiteral("(%1, %2) is not teal").arg(args[3]).arg(args[4]));
    return failures == 0 ? 0 : 1;
  }
  if (args.size() == 6 && args[1] == "solved") {
    tobira::textgrid::TextGrid grid;
    std::string message;
    if (!tobira::textgrid::ReadTextGridFile(QFile::encodeName(args[5]).toStdString(), grid, message)) {
      Fail(QString::fromStdString(message));
      return 2;
    }
    const QImage shot = Read(args[2]);
    StatusLine(shot, args[3].toInt(), args[4].toInt(), grid.width, true);
    const int loop = Loop(shot, args[3].toInt(), args[4].toInt(), grid.rows);
    return failures == 0 ? loop : 1;
  }
  if (args.size() == 9 && args[1] == "colour" && (args[8] == "some" || args[8] == "none")) {
    return Colour(Read(args[2]),
                  QRect(args[3].toInt(), args[4].toInt(), args[5].toInt(), args[6].toInt()),
                  args[7].toUInt(nullptr, 16), args[8] == "some");
  }
  if (args.size() == 3 && args[1] == "path") return Path(args[2]);
  std::fprintf(stderr, "shot_check: wrong arguments (see --help)\n");
  return 2;
}
