// Paste, drop and open of the exchange formats through the interaction, with
// the recorder standing in for the window.
#include "interaction/puzzle_import.h"

#include <sys/stat.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include "formats/input_bytes.h"
#include "formats/pzprv3.h"
#include "interaction/panel.h"
#include "interaction_test_support.h"

namespace tobira::testing {
namespace {

using Kind = WindowRequest::Kind;

class ImportTest : public InteractionFixture {
 protected:
  // A puzzle in mode 2 with a line and a recorded move, to see that a
  // refused import keeps all of it.
  void StartSomething() {
    Put(3, 3) = CELL_BLACK;
    state.mode = MODE_SOLVE_MOVES;
    Put(4, 3) = EDGE_LINE;
    state.historyLength = 1;
    state.history.x[0] = 4;
    state.history.y[0] = 3;
    window.Clear();
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const WindowRequest& r : window.Requests())
      if (r.kind == Kind::ShowError) out.push_back(r.text);
    return out;
  }
  // A folder of its own for each test, made afresh and removed with
  // everything in it (pipes too) also when the test fails, so that a
  // repeated run starts clean.
  void SetUp() override {
    InteractionFixture::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "tobira-import-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  std::string File(const std::string& name, const std::string& content) {
    const auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  std::filesystem::path dir_;
};

// The 6 x 6 example of the formats: row 0 is "..o..x".
constexpr const char* kUrl = "https://puzz.link/p?mashu/6/6/120ai91fa010";

TEST_F(ImportTest, PastedUrlReplacesThePuzzleAsConvertWritesIt) {
  StartSomething();
  ui.Paste(kUrl);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(state.boardWidth, 6);
  EXPECT_EQ(state.boardHeight, 6);
  EXPECT_EQ(At(5, 1), CELL_WHITE);
  EXPECT_EQ(At(11, 1), CELL_BLACK);
  EXPECT_EQ(At(3, 3), CELL_PLAIN);
  EXPECT_EQ(At(4, 3), EDGE_UNDECIDED);
  EXPECT_EQ(At(0, 1), EDGE_CROSS);  // the border of the new board
  EXPECT_EQ(state.mode, MODE_CREATE);
  EXPECT_EQ(state.historyLength, 0);
  EXPECT_EQ(state.statusCode, STATUS_NONE);
  EXPECT_EQ(state.resizePending, RESIZE_PENDING);
  EXPECT_EQ(state.layoutState, LAYOUT_READY);
  EXPECT_EQ(TakeRepaints(), std::vector<std::string>{All()});
}

TEST_F(ImportTest, RefusedTextKeepsThePuzzleAndSaysWhy) {
  StartSomething();
  const PuzzleState before = state;
  ui.Paste("https://puzz.link/p?mashu/f/6/6/120ai91fa010");
  ui.DropText("6x6de#1234");
  ui.Paste("hello");
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].rfind("問題を読み込めませんでした。\nクリップボードの内容\nURL はループがすべてのマスを通る", 0), 0u)
      << errors[0];
  EXPECT_EQ(errors[1].rfind("問題を読み込めませんでした。\nドロップされたテキスト\nPearl のゲーム ID が乱数の種", 0), 0u)
      << errors[1];
  EXPECT_NE(errors[2].find("テキスト盤面として読めません (1 行目 1 文字目)"), std::string::npos) << errors[2];
  // The reader's reason too is in the window's language, not the command
  // line's English.
  EXPECT_NE(errors[2].find("'h' はマスの文字ではありません"), std::string::npos) << errors[2];
  EXPECT_EQ(errors[2].find("unexpected"), std::string::npos) << errors[2];
  EXPECT_EQ(state.board, before.board);
  EXPECT_EQ(state.mode, before.mode);
  EXPECT_EQ(state.historyLength, 1);
  EXPECT_EQ(state.boardWidth, 10);
  EXPECT_EQ(state.statusCode, STATUS_NONE);
  EXPECT_TRUE(TakeRepaints().empty());
}

TEST_F(ImportTest, MoreThanOneMebibyteIsRefusedUnread) {
  const std::string big = "......\n......\n......\n......\n......\n......\n" +
                          std::string(kMaxInputBytes, '#');
  ui.Paste(big);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("1 MiB"), std::string::npos);
  EXPECT_EQ(state.boardWidth, 10);
}

// A pzprv3 file with lines: each is a recorded move in scan order, so undo
// takes them back from the last edge of that order.
TEST_F(ImportTest, Pzprv3LinesBecomeRecordedMovesInScanOrder) {
  formats::ExchangePuzzle p;
  p.width = 6;
  p.height = 6;
  p.cells.assign(36, CELL_PLAIN);
  p.cells[0] = CELL_BLACK;
  p.lines = {{1, 2}, {2, 1}, {2, 3}, {3, 2}};  // scan order: x, then y
  StartSomething();
  ui.Paste(formats::EncodePzprv3(p));
  ASSERT_TRUE(Errors().empty()) << Errors()[0];
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  ASSERT_EQ(state.historyLength, 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(state.history.x[k], p.lines[k].x);
    EXPECT_EQ(state.history.y[k], p.lines[k].y);
    EXPECT_EQ(state.history.oldValue[k], EDGE_UNDECIDED);
    EXPECT_EQ(At(p.lines[k].x, p.lines[k].y), EDGE_LINE);
  }
  EXPECT_EQ(At(1, 1), CELL_BLACK);
  // Four presses of "一つ戻る" take the lines back and return to mode 1.
  for (int k = 0; k < 4; ++k) Upper();
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_EQ(At(1, 2), EDGE_UNDECIDED);
}

TEST_F(ImportTest, ManyLinesKeepWhatTheHistoryHolds) {
  // A 31 x 45 board with a line on every horizontal edge of every row: 1350
  // moves, far more than the 200 entries.
  formats::ExchangePuzzle p;
  p.width = 31;
  p.height = 45;
  p.cells.assign(31 * 45, CELL_PLAIN);
  for (int x = 2; x < 62; x += 2)
    for (int y = 1; y < 90; y += 2) p.lines.push_back({x, y});
  ui.Paste(formats::EncodePzprv3(p));
  ASSERT_TRUE(Errors().empty());
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  // The 200th push halves the record to 100, and so does every 100th after
  // it: 1350 = 200 + 11 * 100 + 50 leaves 150, the last move the last edge.
  EXPECT_EQ(state.historyLength, 150);
  EXPECT_EQ(state.history.x[149], 60);
  EXPECT_EQ(state.history.y[149], 89);
  EXPECT_EQ(At(60, 89), EDGE_LINE);
  EXPECT_EQ(At(2, 1), EDGE_LINE);
}

TEST_F(ImportTest, OpenChoosesTheReaderByNameOrFirstByte) {
  const std::string grid = File("p.txt", "x.....\n......\n......\n......\n......\n.....o\n");
  window.QueueOpenAnswer(grid);
  ui.OnFileOpen();
  EXPECT_EQ(state.boardWidth, 6);
  EXPECT_EQ(At(1, 1), CELL_BLACK);
  EXPECT_EQ(At(11, 11), CELL_WHITE);

  // A .tbr name goes to the program's reader, whose failure is the status
  // line, not a message box.
  const std::string bad = File("bad.tbr", "mashu/6/6/0");
  ui.OpenFile(bad);
  EXPECT_EQ(state.statusCode, STATUS_UNREADABLE);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(state.boardWidth, 6);

  // Any other refused file is explained and changes nothing.
  window.Clear();
  const std::string pz = File("p.pzprv3", "pzprv3\nmashu\n6\n");
  ui.OpenFile(pz);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("'" + pz + "'"), std::string::npos);
  EXPECT_NE(Errors()[0].find("pzprv3 ファイルの 4 行目"), std::string::npos) << Errors()[0];
  EXPECT_EQ(At(1, 1), CELL_BLACK);

  window.Clear();
  ui.OpenFile(File("url.txt", std::string(kUrl) + "\n"));
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(At(5, 1), CELL_WHITE);
  EXPECT_EQ(state.statusCode, STATUS_NONE);
}

TEST_F(ImportTest, FolderIsRefusedWithoutReading) {
  ui.OpenFile(std::filesystem::temp_directory_path().string());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("フォルダです"), std::string::npos) << Errors()[0];
}

TEST_F(ImportTest, PasteDropAndOpenDoNothingWhileAJobRuns) {
  // A 6 x 6 puzzle in solving mode, solved at the speed of a long job.
  ui.Paste(kUrl);
  state.layoutState = 2;
  Lower();  // "解答モードへ"
  ui.SetAutoSolveOptions({10 * 60 * 1000});
  Upper();  // "自動解答"
  ASSERT_TRUE(ui.Busy());
  const PuzzleState before = state;
  window.Clear();
  ui.Paste("6x6:zj");
  ui.DropText("6x6:zj");
  ui.OpenFile(File("p.txt", "......\n......\n......\n......\n......\n......\n"));
  EXPECT_EQ(state.board, before.board);
  EXPECT_EQ(state.mode, before.mode);
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(TakeRepaints().empty());
  ui.CancelJob();
}

TEST_F(ImportTest, PipesAreRefusedWithoutWaitingForAWriter) {
  // Opening a FIFO with no writer for reading would block; the test would
  // hang if the window read it.
  const std::string fifo = File("f.txt", "");
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  ui.OpenFile(fifo);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("通常のファイルではありません"), std::string::npos);
  window.Clear();
  const std::string named = fifo.substr(0, fifo.size() - 4) + ".tbr";
  ASSERT_EQ(::mkfifo(named.c_str(), 0666), 0);
  ui.OpenFile(named);
  EXPECT_EQ(state.statusCode, STATUS_UNREADABLE);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("通常のファイルではありません"), std::string::npos);
}

TEST_F(ImportTest, UnreadablePuzzleFileIsExplainedAfterTheStatusLine) {
  const std::string folder = File("folder.tbr", "");
  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  // Sparse: 1 GiB long without taking the room.
  const std::string huge = File("huge.tbr", "");
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
  const std::string damaged = File("damaged.tbr", std::string(7, '\x09'));
  struct Case {
    std::string path;
    const char* reason;  // nullptr: the status line alone
  };
  const Case cases[] = {
      // In the window's words, not the system's English.
      {File("gone.tbr", "") + ".missing.tbr", "ファイルが見つかりません。"},
      {folder, "フォルダです。"},
      {huge, "1 MiB を超えるファイルは読み込めません。"},
      // Contents that are no puzzle file: the plain status line, as before.
      {damaged, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    StartSomething();
    const PuzzleState before = state;
    int statusWhenPainted = -1;
    window.OnRedrawNow([&] { statusWhenPainted = state.statusCode; });
    ui.OpenFile(c.path);
    ExpectSameState(state, With(before, &PuzzleState::statusCode, STATUS_UNREADABLE));
    if (c.reason == nullptr) {
      EXPECT_TRUE(Errors().empty());
      continue;
    }
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("'" + c.path + "'"), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find(c.reason), std::string::npos) << Errors()[0];
    // The status line was painted before the box came up.
    EXPECT_EQ(statusWhenPainted, STATUS_UNREADABLE);
    std::vector<Kind> order;
    for (const WindowRequest& r : window.Requests()) {
      if (r.kind == Kind::RedrawNow || r.kind == Kind::ShowError) order.push_back(r.kind);
    }
    EXPECT_EQ(order, (std::vector<Kind>{Kind::RedrawNow, Kind::ShowError}));
  }
  std::filesystem::remove(folder);
}

// A puzzle read in place of a scrolled one is shown from the view's top-left
// corner, where the status line and the first columns are; one refused
// leaves the view where it was.
TEST_F(ImportTest, ANewPuzzleIsShownFromTheTopLeft) {
  const std::string grid = File("top.txt", "o.....\n......\n......\n......\n......\n.....x\n");
  const std::function<void()> reads[] = {
      [&] { ui.Paste(kUrl); },
      [&] { ui.DropText("6x6:bWbBcWaWBbWdWWBaWaWeWc"); },
      [&] { ui.OpenFile(grid); },
      [&] {
        window.QueueOpenAnswer(grid);
        ui.OnFileOpen();
      },
  };
  for (const auto& read : reads) {
    window.SetScrollPosition({300, 500});
    window.Clear();
    read();
    EXPECT_EQ(window.ScrollPosition(), (platform::Point{0, 0}));
    EXPECT_TRUE(Errors().empty());
  }
  window.SetScrollPosition({300, 500});
  ui.Paste("not a puzzle");
  EXPECT_EQ(window.ScrollPosition(), (platform::Point{300, 500}));
}

TEST_F(ImportTest, CopyTextsAreTheBoardsCircles) {
  ui.Paste(kUrl);
  EXPECT_EQ(ui.PuzzLinkText(), kUrl);
  EXPECT_EQ(ui.PearlIdText(), "6x6:bWbBcWaWBbWdWWBaWaWeWc");
  // Lines and resolved marks are no part of either.
  Put(5, 1) = CELL_WHITE + RESOLVED_OFFSET;
  Put(2, 1) = EDGE_LINE;
  EXPECT_EQ(ui.PuzzLinkText(), kUrl);
}

}  // namespace
}  // namespace tobira::testing
