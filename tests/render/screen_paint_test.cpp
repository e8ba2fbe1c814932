// The paint through a recording device context: the order and figures of
// every drawing call, the layout step and its figures, and the status texts.
#include "render/screen_paint.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_geometry.h"
#include "board/status_texts.h"
#include "platform/recording_device_context.h"
#include "platform/recording_window.h"
#include "tests/support/empty_board.h"

namespace tobira::render {
namespace {

using tobira::testing::PaintedEmptyBoard;

using platform::Size;

// A recorded drawing call in a form that whole lists can be compared by. For a picture copy, what
// holds the raster operation ("Copy" or "And") and not the recorder's "BitBlt"; text stays empty
// except for TextOut.
struct Call {
  std::string what;
  std::vector<int> args;
  std::string text;
  friend bool operator==(const Call&, const Call&) = default;
};

// GoogleTest prints mismatches through this operator. Each figure is followed by a comma, so a
// text "x" at (30, 30) reads TextOut(30,30,x).
std::ostream& operator<<(std::ostream& os, const Call& c) {
  os << c.what << "(";
  for (int a : c.args) os << a << ",";
  return os << c.text << ")";
}

// The shared recorder's calls read back into figures, with the state the
// context was in at each shape and text: the pen of each Rectangle and
// ellipse, the brush of each Rectangle, and the background and text colours
// at each TextOut.
class RecordingDc {
 public:
  // A size other than 0 by 0 stands for a sheet that loads, which the tests of pictures depend on.
  RecordingDc() { recorder_.SetBitmapSize(134, 302); }
  // A context whose sprite sheet cannot be loaded.
  void LoseTheSheet() { recorder_.SetBitmapSize(0, 0); }
  // Lets PaintView draw straight into the recorder. The lists below don't change until Read is
  // called.
  operator platform::DeviceContext&() { return recorder_; }

  std::vector<Call> calls;
  // One entry for each Rectangle, Ellipse and EllipseOutline, while shapeBrushes gets one for
  // Rectangle alone, so the two lists stop matching by index once an ellipse is drawn.
  std::vector<std::string> shapePens;
  std::vector<std::string> shapeBrushes;
  // "opaque background colour text colour" at each TextOut.
  std::vector<std::string> textStates;

  // Reads what the recorder wrote down; call after the paint.
  void Read() {
    // Read goes through the recorder's whole log from its start, so results of an earlier Read
    // must go first, or a second paint on the same context would list the first one's calls twice.
    calls.clear();
    shapePens.clear();
    shapeBrushes.clear();
    textStates.clear();
    // A shape drawn before any selection is credited with the default pen and brush, the same ones
    // the tests expect to find selected again after the paint.
    std::string pen = Describe(platform::Pen{});
    std::string brush = Describe(platform::Brush{});
    std::string opaque = "0", back, text;
    for (const std::string& line : recorder_.Calls()) {
      std::istringstream in(line);
      std::string name;
      in >> name;
      // getline keeps the blank after the name; it is taken off so that a pen or brush reads
      // exactly as Describe writes it.
      std::string rest;
      std::getline(in, rest);
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      // Selections and colours change the running state and add nothing to calls. A shape or text
      // further down takes a copy of that state as it is at its own place in the log.
      if (name == "SelectPen") pen = rest;
      if (name == "SelectBrush") brush = rest;
      if (name == "SetBackgroundOpaque") opaque = rest;
      if (name == "SetBackgroundColor") back = rest;
      if (name == "SetTextColor") text = rest;
      // A check inside the reader: any test that calls Read fails if the paint loads a bitmap by
      // another number.
      if (name == "LoadBitmap") {
        EXPECT_EQ(rest, "131");
      }
      if (name == "Rectangle" || name == "Ellipse" || name == "EllipseOutline") {
        shapePens.push_back(pen);
        if (name == "Rectangle") shapeBrushes.push_back(brush);
        calls.push_back({name, Numbers(rest), ""});
      } else if (name == "MoveTo" || name == "LineTo") {
        calls.push_back({name, Numbers(rest), ""});
      } else if (name == "TextOut") {
        // The figures stand before the opening quote, and the length leaves out both quotes. For
        // 30 30 "ab" the quote is at 6 and the size is 10, so 10 - 6 - 2 = 2 characters are taken
        // from position 7.
        const std::size_t quote = rest.find('"');
        calls.push_back({name, Numbers(rest.substr(0, quote)),
                         rest.substr(quote + 1, rest.size() - quote - 2)});
        textStates.push_back(opaque + " " + back + " " + text);
      } else if (name == "BitBlt") {
        // The last word of the line is the raster operation and becomes the call's name; what
        // precedes it is position, size and source corner, in the order CopyAt and AndAt build
        // them.
        const std::size_t op = rest.rfind(' ');
        calls.push_back({rest.substr(op + 1), Numbers(rest.substr(0, op)), ""});
      }
    }
  }
  // Asks the recorder itself and not the lists, so it gives the pen selected now, after anything
  // the paint put back.
  std::string CurrentPen() const { return Describe(recorder_.CurrentPen()); }
  std::string CurrentBrush() const { return Describe(recorder_.CurrentBrush()); }

  std::vector<Call> Only(const std::string& what) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.what == what) out.push_back(c);
    return out;
  }

  // Expected and recorded pens pass through the same formatter, so a test can compare against a
  // default pen without spelling out its text.
  template <typename T>
  static std::string Describe(const T& penOrBrush) {
    return platform::RecordingDeviceContext::Describe(penOrBrush);
  }

 private:
  // Reading stops at the first thing that is no integer: "30 30 " gives two figures, but
  // "0,128,128" would give just the 0. Colours are therefore kept as text.
  static std::vector<int> Numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<int> out;
    for (int v; in >> v;) out.push_back(v);
    return out;
  }

  platform::RecordingDeviceContext recorder_;
};

// Paints the state on a fresh recording context and reads the calls back.
void Paint(PuzzleState& s, RecordingDc& dc, platform::RecordingWindow& view) {
  // May be called again with the same context and window. The lists are rebuilt by Read, while the
  // window's requests are read from its own log, which lets a test see whether a second paint
  // asked for more.
  PaintView(s, dc, view);
  dc.Read();
}

// The sizes the paint asked its window for, in order: the frame's outer
// sizes or the scroll ranges.
std::vector<Size> SizesAsked(const platform::RecordingWindow& view,
                             platform::WindowRequest::Kind kind) {
  // Keeps the order of the requests, so the count tells how often the layout step ran and the
  // entries tell with which figures.
  std::vector<Size> out;
  for (const platform::WindowRequest& r : view.Requests())
    if (r.kind == kind) out.push_back(r.size);
  return out;
}
std::vector<Size> Frames(const platform::RecordingWindow& view) {
  return SizesAsked(view, platform::WindowRequest::Kind::ResizeFrame);
}
std::vector<Size> Scrolls(const platform::RecordingWindow& view) {
  return SizesAsked(view, platform::WindowRequest::Kind::SetScrollSizes);
}

// Width and height appear once because the paint copies sprites unscaled. The order must stay that
// of the recorded BitBlt figures, or no comparison would match.
Call CopyAt(int x, int y, const SpriteRegion& r) {
  return {"Copy", {x, y, r.width, r.height, r.left, r.top}, ""};
}
// An And picture is combined with the pixels already there, so it has to follow the Copy of the
// cell it lies on.
Call AndAt(int x, int y, const SpriteRegion& r) {
  return {"And", {x, y, r.width, r.height, r.left, r.top}, ""};
}

TEST(ScreenPaint, FirstPaintClearsTheBoardAndFitsFrameAndScrollRange) {
  PuzzleState s;
  // Circle, mode and status get values that differ from the cleared ones, so that the reset by the
  // first paint can be seen.
  s.board[GridIndex(3, 3)] = CELL_WHITE;
  s.mode = MODE_SOLVE_MOVES;
  s.statusCode = STATUS_STUCK;
  RecordingDc dc;
  platform::RecordingWindow view;
  Paint(s, dc, view);
  EXPECT_EQ(s.layoutState, LAYOUT_PAINTED);
  EXPECT_EQ(s.mode, MODE_CREATE);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  EXPECT_EQ(s.board[GridIndex(3, 3)], CELL_PLAIN);
  // The default board is 10 x 10: the frame is 27 * 10 + 240 = 510 by 27 * 10 + 170 = 440, and the
  // scroll range 27 * 10 + 220 = 490 by 27 * 10 + 120 = 390.
  EXPECT_EQ(Frames(view), (std::vector<Size>{{510, 440}}));
  EXPECT_EQ(Scrolls(view), (std::vector<Size>{{490, 390}}));
  EXPECT_EQ(PanelLeft(s.boardWidth), 333);
  EXPECT_EQ(InitialScrollSize(s), (Size{510, 390}));

  // The next paint runs no layout step.
  Paint(s, dc, view);
  // The window still holds the first paint's requests, so a count of one means the second paint
  // added none.
  EXPECT_EQ(Frames(view).size(), 1u);
  EXPECT_EQ(Scrolls(view).size(), 1u);
  // A paint that asked for another would never stop painting.
  EXPECT_TRUE(view.Repaints().empty());
}

TEST(ScreenPaint, ResizePendingRefitsWithoutClearing) {
  PuzzleState s = PaintedEmptyBoard(6, 6);
  s.board[GridIndex(3, 3)] = CELL_BLACK;
  s.layoutState = LAYOUT_READY;  // as a successful file read leaves it
  // The pending resize makes the paint fit frame and scroll range to the board that is there,
  // keeping its circles and mode, in contrast to the clearing first paint.
  s.resizePending = RESIZE_PENDING;
  s.mode = MODE_SOLVE;
  RecordingDc dc;
  platform::RecordingWindow view;
  Paint(s, dc, view);
  EXPECT_EQ(s.board[GridIndex(3, 3)], CELL_BLACK);
  EXPECT_EQ(s.mode, MODE_SOLVE);
  EXPECT_EQ(s.layoutState, LAYOUT_PAINTED);
  // The paint uses up the request; left set, it would ask for the frame again at the next paint.
  EXPECT_EQ(s.resizePending, RESIZE_NONE);
  EXPECT_EQ(Frames(view), (std::vector<Size>{{402, 390}}));
  EXPECT_EQ(Scrolls(view), (std::vector<Size>{{382, 310}}));
}

struct SizeCase {
  int w, h;
  Size frame, layoutScroll, initialScroll;
  int panel;
};

TEST(ScreenPaint, FrameAndScrollFiguresByBoardSize) {
  // Frame width is 27w + 240, at most 639 (15 wide gives 645, so 639); its height is 27h + 170,
  // held between 390 and 479 (12 high gives 494, so 479). The layout's scroll range is 27w + 220
  // by 27h + 120, at least 310 high. The initial range is 20 wider and at least 340 high. The
  // panel starts at 27w + 63.
  const SizeCase cases[] = {
      {10, 10, {510, 440}, {490, 390}, {510, 390}, 333},
      {6, 6, {402, 390}, {382, 310}, {402, 340}, 225},
      {14, 10, {618, 440}, {598, 390}, {618, 390}, 441},
      {15, 10, {639, 440}, {625, 390}, {645, 390}, 468},
      {10, 11, {510, 467}, {490, 417}, {510, 417}, 333},
      {10, 12, {510, 479}, {490, 444}, {510, 444}, 333},
      {31, 45, {639, 479}, {1057, 1335}, {1077, 1335}, 900},
      {6, 7, {402, 390}, {382, 310}, {402, 340}, 225},  // 27 * 7 + 170 = 359
      {6, 8, {402, 390}, {382, 336}, {402, 340}, 225},  // 27 * 8 + 170 = 386
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    PuzzleState s;
    s.boardWidth = c.w;
    s.boardHeight = c.h;
    RecordingDc dc;
    platform::RecordingWindow view;
    Paint(s, dc, view);
    // Stops the test here, because the next lines index the first request.
    ASSERT_EQ(Frames(view).size(), 1u);
    EXPECT_EQ(Frames(view)[0], c.frame);
    EXPECT_EQ(Scrolls(view)[0], c.layoutScroll);
    EXPECT_EQ(InitialScrollSize(s), c.initialScroll);
    EXPECT_EQ(PanelLeft(s.boardWidth), c.panel);
    // A new window keeps the initial update's requests apart from the paint's. That update sets a
    // scroll range but must leave the frame alone.
    platform::RecordingWindow fresh;
    OnInitialUpdate(s, fresh);
    EXPECT_EQ(Scrolls(fresh), (std::vector<Size>{c.initialScroll}));
    EXPECT_TRUE(Frames(fresh).empty());
  }
}

TEST(ScreenPaint, BackgroundIsEightTealRectanglesWithTheTealPen) {
  PuzzleState s = PaintedEmptyBoard(10, 12);
  RecordingDc dc;
  platform::RecordingWindow view;
  Paint(s, dc, view);
  const std::vector<Call> rects = dc.Only("Rectangle");
  // The board's pictures end at column 25 + 27 * 10 = 295 and row 50 + 27 * 12 = 374. The
  // rectangles beyond start at 297 and 376, and the pen, 2 wide, covers the pixel between. The
  // panel runs from 333 to 333 + 101 = 434, and the gaps in it start one past each picture, as 50
  // + 22 + 1 = 73.
  const std::vector<Call> want = {
      {"Rectangle", {0, 0, 4096, 50}, ""},     {"Rectangle", {0, 0, 25, 2048}, ""},
      {"Rectangle", {434, 0, 4096, 2048}, ""}, {"Rectangle", {25, 376, 332, 2048}, ""},
      {"Rectangle", {297, 51, 333, 2048}, ""}, {"Rectangle", {333, 73, 434, 100}, ""},
      {"Rectangle", {333, 136, 434, 160}, ""}, {"Rectangle", {333, 196, 434, 2048}, ""}};
  EXPECT_EQ(rects, want);
  // These loops would pass on empty lists; the comparison above is what proves that shapes were
  // drawn.
  for (const auto& p : dc.shapePens) EXPECT_EQ(p, "solid 2 0,128,128");
  for (const auto& b : dc.shapeBrushes) EXPECT_EQ(b, "solid 0,128,128");
  // The pen and brush selected before the paint are back afterwards.
  EXPECT_EQ(dc.CurrentPen(), RecordingDc::Describe(platform::Pen{}));
  EXPECT_EQ(dc.CurrentBrush(), RecordingDc::Describe(platform::Brush{}));
}

TEST(ScreenPaint, DrawingOrderBannerStatusCellsPanel) {
  PuzzleState s = PaintedEmptyBoard(6, 6);
  RecordingDc dc;
  platform::RecordingWindow view;
  Paint(s, dc, view);
  std::vector<Call> after;
  for (const Call& c : dc.calls)
    if (c.what != "Rectangle") after.push_back(c);
  // Two banner halves, one status text, 6 * 6 cells and three panel pictures make 42 calls. The
  // indexes below reach 41, so a shorter list must end the test here.
  ASSERT_EQ(after.size(), 2u + 1u + 36u + 3u);
  EXPECT_EQ(after[0], CopyAt(10, 5, SPR_TITLE_LEFT));
  EXPECT_EQ(after[1], CopyAt(135, 5, SPR_TITLE_RIGHT));
  EXPECT_EQ(after[2].what, "TextOut");
  EXPECT_EQ(after[2].args, (std::vector<int>{30, 30}));
  // Column by column: the second picture is the cell below the first.
  EXPECT_EQ(after[3], CopyAt(25, 50, SPR_CELL_PLAIN));
  // Cell (i, j) is entry 3 + 6i + j: entry 9 is cell (1, 0) at 25 + 27 = 52, and entry 38 is cell
  // (5, 5) at (160, 185).
  EXPECT_EQ(after[4], CopyAt(25, 77, SPR_CELL_PLAIN));
  EXPECT_EQ(after[9], CopyAt(52, 50, SPR_CELL_PLAIN));
  EXPECT_EQ(after[38], CopyAt(160, 185, SPR_CELL_PLAIN));
  // The panel goes from the lowest picture to the highest, at x = 27 * 6 + 63 = 225. AfterPanel
  // relies on the label being the last one.
  EXPECT_EQ(after[39], CopyAt(225, 160, SPR_BTN_TO_SOLVE));
  EXPECT_EQ(after[40], CopyAt(225, 100, SPR_BTN_CLEAR_ALL));
  EXPECT_EQ(after[41], CopyAt(225, 50, SPR_LABEL_CREATE));
}

TEST(ScreenPaint, CellPicturesByCodeAndHalfLinesByEdge) {
  PuzzleState s = PaintedEmptyBoard(6, 6);
  // Cell (1, 1) at (3, 3): a white circle with lines above and below.
  s.board[GridIndex(3, 3)] = CELL_WHITE + RESOLVED_OFFSET;
  // Cell (i, j) lies at (2i + 1, 2j + 1) in the grid and its edges one step to each side, so (3,
  // 2) is both the top of cell (1, 1) and the bottom of cell (1, 0).
  s.board[GridIndex(3, 2)] = EDGE_LINE;
  s.board[GridIndex(3, 4)] = EDGE_LINE;
  // Its right edge a cross: draws nothing.
  s.board[GridIndex(4, 3)] = EDGE_CROSS;
  // Cell (2, 2) at (5, 5): a black circle with lines left and right.
  s.board[GridIndex(5, 5)] = CELL_BLACK;
  s.board[GridIndex(4, 5)] = EDGE_LINE;
  s.board[GridIndex(6, 5)] = EDGE_LINE;
  // Cell (0, 0): an impossible code gets no picture, its bar still shows.
  s.board[GridIndex(1, 1)] = 7;
  s.board[GridIndex(2, 1)] = EDGE_LINE;
  RecordingDc dc;
  platform::RecordingWindow view;
  Paint(s, dc, view);
  // Collects what is drawn at one cell's corner, in drawing order. Cell pictures are 28 wide on a
  // 27-pixel step, so neighbours overlap by one pixel.
  auto picturesAt = [&](int x, int y) {
    std::vector<Call> out;
    for (const Call& c : dc.calls)
      if ((c.what == "Copy" || c.what == "And") && c.args[0] == x && c.args[1] == y &&
          c.args[2] == 28)
        out.push_back(c);
    return out;
  };
  // The resolved offset makes no difference to the picture. The circle's Copy must come first,
  // since it would wipe out half lines drawn before it.
  EXPECT_EQ(picturesAt(52, 77), (std::vector<Call>{CopyAt(52, 77, SPR_CELL_WHITE),
                                                   AndAt(52, 77, SPR_HALF_UP),
                                                   AndAt(52, 77, SPR_HALF_DOWN)}));
  EXPECT_EQ(picturesAt(79, 104), (std::vector<Call>{CopyAt(79, 104, SPR_CELL_BLACK),
                                                    AndAt(79, 104, SPR_HALF_LEFT),
                                                    AndAt(79, 104, SPR_HALF_RIGHT)}));
  EXPECT_EQ(picturesAt(25, 50), (std::vector<Call>{AndAt(25, 50, SPR_HALF_RIGHT)}));
  // The neighbours draw their half of each line.
  EXPECT_EQ(picturesAt(52, 50), (std::vector<Call>{CopyAt(52, 50, SPR_CELL_PLAIN),
                                                   AndAt(52, 50, SPR_HALF_LEFT),
                                                   AndAt(52, 50, SPR_HALF_DOWN)}));
  // Cell (2, 1) has the cross at (4, 3) as its left edge, and gets no half line from its side
  // either.
  EXPECT_EQ(picturesAt(79, 77), (std::vector<Call>{CopyAt(79, 77, SPR_CELL_PLAIN)}));
}

struct PanelCase {
  int mode;
  std::vector<SpriteRegion> pictures;  // lower, upper, label
};

TEST(ScreenPaint, PanelByMode) {
  // Modes 4 and -1 stand for values without buttons: the paint must still show a label and not
  // fail on them.
  const PanelCase cases[] = {
      {0, {SPR_BTN_TO_SOLVE, SPR_BTN_CLEAR_ALL, SPR_LABEL_CREATE}},
      {1, {SPR_BTN_TO_CREATE, SPR_BTN_AUTO_SOLVE, SPR_LABEL_SOLVE}},
      {2, {SPR_BTN_RESTART, SPR_BTN_UNDO, SPR_LABEL_SOLVE}},
      {3, {SPR_BTN_RESTART, SPR_BTN_CLEAR_ALL, SPR_LABEL_SOLVE}},
      {4, {SPR_LABEL_SOLVE}},
      {-1, {SPR_LABEL_SOLVE}},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.mode);
    PuzzleState s = PaintedEmptyBoard(10, 10);
    s.mode = c.mode;
    RecordingDc dc;
    platform::RecordingWindow view;
    Paint(s, dc, view);
    std::vector<Call> panel;
    for (const Call& call : dc.calls)
      if (call.what == "Copy" && call.args[0] == 333) panel.push_back(call);
    std::vector<Call> want;
    const int tops[] = {160, 100, 50};
    // A lone picture is the label, so it takes the third top, 50; a full list starts with the
    // lower button at 160.
    const int first = c.pictures.size() == 1 ? 2 : 0;
    for (std::size_t k = 0; k < c.pictures.size(); ++k)
      want.push_back(CopyAt(333, tops[first + k], c.pictures[k]));
    EXPECT_EQ(panel, want);
  }
}

TEST(ScreenPaint, SecondSolutionMarkBoxesWithTheRedPen) {
  struct MarkCase { int ax, ay; std::vector<int> box; };
  // The box spans one cell along the edge and reaches from 12 before the cell boundary to 14 after
  // it. For (5, 4) the boundary is y = 50 + 2 * 27 = 104, giving 92 to 118, with x from 79 to 106.
  // For (4, 5) the boundary is x = 79, giving 67 to 93.
  const MarkCase cases[] = {
      {5, 4, {79, 92, 106, 118}},
      {4, 5, {67, 104, 93, 131}},
      {1, 2, {25, 65, 52, 91}},
      {2, 1, {40, 50, 66, 77}},
  };
  for (const MarkCase& c : cases) {
    PuzzleState s = PaintedEmptyBoard(10, 10);
    s.statusCode = STATUS_SECOND_SOLUTION;
    s.alternativeMark = {c.ax, c.ay};
    RecordingDc dc;
    platform::RecordingWindow view;
    Paint(s, dc, view);
    EXPECT_EQ(dc.Only("EllipseOutline"), (std::vector<Call>{{"EllipseOutline", c.box, ""}}));
    // Guards the call of back() below, which on an empty list would be undefined.
    ASSERT_FALSE(dc.shapePens.empty());
    EXPECT_EQ(dc.shapePens.back(), "solid 2 255,0,0");
    EXPECT_EQ(dc.calls.back().what, "EllipseOutline");  // over the cells and panel
    EXPECT_EQ(dc.CurrentPen(), RecordingDc::Describe(platform::Pen{}));
  }
  for (int status : {0, 1, 2, 3, 4, 6}) {
    PuzzleState s = PaintedEmptyBoard(10, 10);
    s.statusCode = status;
    // A mark position is set under these statuses too, so that the status alone decides whether
    // the circle appears.
    s.alternativeMark = {5, 4};
    RecordingDc dc;
    platform::RecordingWindow view;
    Paint(s, dc, view);
    EXPECT_TRUE(dc.Only("EllipseOutline").empty()) << status;
  }
}

std::string ToCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in = utf8;
  // CP932 needs at most two bytes for a character and UTF-8 at least one, so twice the input size
  // always suffices.
  std::string out(utf8.size() * 2 + 8, '\0');
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size();
  size_t ol = out.size();
  const size_t r = iconv(cd, &ip, &il, &op, &ol);
  // The check doesn't stop the helper, because GoogleTest's ASSERT macros can't be used in a
  // function that returns a value.
  EXPECT_NE(r, static_cast<size_t>(-1)) << "not convertible: " << utf8;
  iconv_close(cd);
  // iconv counts ol down by what it writes, so the rest is the unused tail of the buffer, which is
  // cut off.
  out.resize(out.size() - ol);
  return out;
}

TEST(ScreenPaint, StatusTextsAreFortyFourBytesOfCodePage932) {
  const char* visible[] = {"",
                           "この問題は成立していません",
                           "このプログラムでは解けません",
                           "問題が正常に読み込めません",
                           "自動解析中！　しばらくお待ちください",
                           "この問題は別解があります（○が線）"};
  for (int code = 0; code <= 5; ++code) {
    const std::string text(StatusText(code));
    // The length is counted in CP932, where a kanji or kana here takes two bytes, and not in the
    // UTF-8 of the source, where it takes three.
    EXPECT_EQ(ToCp932(text).size(), 44u) << code;
    // With a start of 0, rfind looks at the beginning alone, which makes this a prefix test; the
    // padding behind the words is free here.
    EXPECT_EQ(text.rfind(visible[code], 0), 0u) << code;
    PuzzleState s = PaintedEmptyBoard(6, 6);
    s.statusCode = code;
    RecordingDc dc;
    platform::RecordingWindow view;
    Paint(s, dc, view);
    // Compares the full padded text, so a paint that trimmed the blanks would fail.
    EXPECT_EQ(dc.Only("TextOut"), (std::vector<Call>{{"TextOut", {30, 30}, text}}));
    // Yellow on an opaque teal background.
    for (const std::string& state : dc.textStates) EXPECT_EQ(state, "1 0,128,128 255,255,0");
  }
  // The exact blanks of two texts (half-width spaces are 0x20 in CP932).
  EXPECT_EQ(ToCp932(std::string(StatusText(1))).substr(26),
            std::string("   \x81\x40\x81\x40 \x81\x40\x81\x40\x81\x40\x81\x40  "));
  // Thirteen two-byte characters fill the first 26 bytes, and the remaining 18 are padding: 4 + 2
  // * 2 + 1 + 4 * 2 + 1.
  EXPECT_EQ(ToCp932(std::string(StatusText(3))).substr(26),
            std::string("    \x81\x40\x81\x40 \x81\x40\x81\x40\x81\x40\x81\x40 "));
  // Codes on both sides of the range must give an empty text, and the paint then makes no TextOut
  // at all instead of drawing an empty one.
  for (int code : {-1, 6, 100}) {
    EXPECT_TRUE(StatusText(code).empty());
    PuzzleState s = PaintedEmptyBoard(6, 6);
    s.statusCode = code;
    RecordingDc dc;
    platform::RecordingWindow view;
    Paint(s, dc, view);
    EXPECT_TRUE(dc.Only("TextOut").empty()) << code;
  }
}

TEST(ScreenPaint, WithoutTheSheetOnlyBackgroundAndStatusAreDrawn) {
  PuzzleState s = PaintedEmptyBoard(6, 6);
  RecordingDc dc;
  dc.LoseTheSheet();
  platform::RecordingWindow view;
  Paint(s, dc, view);
  // The same eight rectangles as with the sheet: the places of the missing pictures are not filled
  // in.
  EXPECT_EQ(dc.Only("Rectangle").size(), 8u);
  EXPECT_EQ(dc.Only("TextOut").size(), 1u);
  EXPECT_TRUE(dc.Only("Copy").empty());
}

// The marks drawn over the board. The figures follow from the cell layout
// (cell (i, j) at 25 + 27i, 50 + 27j, its bars through pixel 14 of the
// cell) worked out by hand.
// The calls after the panel's last picture: the marks and what follows.
std::vector<std::string> AfterPanel(const platform::RecordingDeviceContext& dc) {
  // Finds the last BitBlt, which is the label's. The paint needs a loaded sheet: with no BitBlt in
  // the log, label stays 0 and the result would begin at the second call.
  const std::vector<std::string>& calls = dc.Calls();
  std::size_t label = 0;
  for (std::size_t k = 0; k < calls.size(); ++k)
    if (calls[k].rfind("BitBlt", 0) == 0) label = k;
  return {calls.begin() + static_cast<std::ptrdiff_t>(label) + 1, calls.end()};
}

TEST(MarksPaint, WithoutMarksThePictureIsTheBoardsAlone) {
  PuzzleState s = PaintedEmptyBoard(6, 6);
  s.board[GridIndex(2, 1)] = EDGE_LINE;
  platform::RecordingDeviceContext plain;
  // Two recorders, so that the complete logs can be compared, pen and brush selections included.
  platform::RecordingDeviceContext empty;
  plain.SetBitmapSize(134, 302);
  empty.SetBitmapSize(134, 302);
  platform::RecordingWindow view;
  PaintView(s, plain, view);
  PaintView(s, empty, view, BoardMarks{});
  EXPECT_EQ(plain.Calls(), empty.Calls());
  // The next test relies on this: without marks nothing follows the label, so whatever AfterPanel
  // returns there belongs to the marks.
  EXPECT_TRUE(AfterPanel(plain).empty());
}

TEST(MarksPaint, EachKindOfMarkWithItsPen) {
  PuzzleState s = PaintedEmptyBoard(6, 6);
  BoardMarks marks;
  marks.loopEdges = {{2, 1}};  // between cells (0, 0) and (1, 0)
  marks.redEdges = {{1, 2}};   // between cells (0, 0) and (0, 1)
  marks.redCells = {{3, 3}};   // cell (1, 1)
  marks.hintEdge = BoardPosition{4, 5};
  platform::RecordingDeviceContext dc;
  dc.SetBitmapSize(134, 302);
  platform::RecordingWindow view;
  PaintView(s, dc, view, marks);
  // Lines join cell centres: cell (0, 0) has its centre at (25 + 14, 50 + 14) = (39, 64), and its
  // right neighbour at (66, 64). The red cell (1, 1) has its centre at (66, 91), and its circle
  // reaches 13 before and 14 after it, from (53, 78) to (80, 105). The last entry selects a thin
  // black pen again after the marks.
  EXPECT_EQ(AfterPanel(dc), (std::vector<std::string>{
                                "SelectPen solid 4 0,0,255",
                                "MoveTo 39 64", "LineTo 66 64",
                                "SelectPen solid 4 255,0,0",
                                "MoveTo 39 64", "LineTo 39 91",
                                "SelectPen solid 2 255,0,0",
                                "EllipseOutline 53 78 80 105",
                                "SelectPen solid 2 0,128,0",
                                // The box the second solution's circle would have there.
                                "EllipseOutline 67 104 93 131",
                                "SelectPen solid 1 0,0,0",
                            }));
  // Over a second solution's mark, which comes last.
  s.statusCode = STATUS_SECOND_SOLUTION;
  // The alternative mark lies on the hint's own edge, so both circles have the same box.
  s.alternativeMark = {4, 5};
  platform::RecordingDeviceContext both;
  both.SetBitmapSize(134, 302);
  PaintView(s, both, view, marks);
  const std::vector<std::string> after = AfterPanel(both);
  ASSERT_GE(after.size(), 3u);
  // The last entry is the pen being put back, so the final circle is the one before it.
  EXPECT_EQ(after[after.size() - 2], "EllipseOutline 67 104 93 131");
}

}  // namespace
}  // namespace tobira::render
