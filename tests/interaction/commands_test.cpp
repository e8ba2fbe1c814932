/*
 * Runs the size, open and save commands against the recording window and checks the puzzle state
 * and the window requests they leave behind. Each test queues the answer a dialog is to give,
 * calls the command on ui, then reads state and the recorded requests; the answer has to be queued
 * before the command, because the dialog takes it during the call. The file tests also work on
 * real files in a temporary directory, either saved by the command or built from encoded bytes.
 */
#include "interaction/commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/puzzle_file.h"
#include "interaction_test_support.h"

namespace tobira::testing {
namespace {

namespace fs = std::filesystem;
using Kind = WindowRequest::Kind;

using SizeChangeTest = InteractionFixture;

TEST_F(SizeChangeTest, DialogOpensOnTheCurrentSizeAndOkLeavesTheClearToThePaint) {
  Put(3, 3) = CELL_WHITE;
  window.QueueSizeAnswer(std::pair{31, 45});
  ui.OnChangeSize();
  ASSERT_EQ(window.Requests().size(), 2u);
  EXPECT_EQ(window.Requests()[0].kind, Kind::SizeDialog);
  EXPECT_EQ(window.Requests()[0].size, (platform::Size{10, 10}));
  EXPECT_EQ(window.Requests()[1].kind, Kind::InvalidateAll);
  // The dimensions change at once but the cells wait for the paint, so in between the board still
  // holds the old puzzle's contents.
  EXPECT_EQ(state.boardWidth, 31);
  EXPECT_EQ(state.boardHeight, 45);
  EXPECT_EQ(state.layoutState, LAYOUT_PENDING);
  EXPECT_EQ(At(3, 3), CELL_WHITE);  // emptied by the next paint
}

TEST_F(SizeChangeTest, UnchangedSizeStillStartsANewPuzzle) {
  state.mode = MODE_SOLVE_MOVES;
  window.QueueSizeAnswer(std::pair{10, 10});
  ui.OnChangeSize();
  EXPECT_EQ(state.layoutState, LAYOUT_PENDING);
  EXPECT_EQ(TakeRepaints(), std::vector<std::string>{All()});
}

TEST_F(SizeChangeTest, CancelChangesNothing) {
  state.mode = MODE_SOLVE_MOVES;
  Put(4, 3) = EDGE_LINE;
  state.historyLength = 1;
  state.history.x[0] = 4;
  state.history.y[0] = 3;
  // Copied after the line and its history entry are in place, so a cancel that emptied the board
  // would show as a difference.
  const PuzzleState before = state;
  window.QueueSizeAnswer(std::nullopt);
  ui.OnChangeSize();
  EXPECT_EQ(state.board, before.board);
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  EXPECT_EQ(state.historyLength, 1);
  EXPECT_EQ(state.layoutState, LAYOUT_PAINTED);
  EXPECT_EQ(state.boardWidth, 10);
  EXPECT_TRUE(TakeRepaints().empty());
}

TEST_F(SizeChangeTest, ASizeBeyondTheBoardArrayIsNeverTaken) {
  // Each pair breaks one limit only: 32 is one above the width of 31 accepted earlier, and 5 is
  // one below the height of 6 used further down.
  window.QueueSizeAnswer(std::pair{32, 10});
  ui.OnChangeSize();
  window.QueueSizeAnswer(std::pair{10, 5});
  ui.OnChangeSize();
  EXPECT_EQ(state.boardWidth, 10);
  EXPECT_EQ(state.boardHeight, 10);
  EXPECT_EQ(state.layoutState, LAYOUT_PAINTED);
}

class FileCommandTest : public InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    std::string tmpl = (fs::temp_directory_path() / "tobira-ui-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs the writable buffer, and dir can
    // take the name only after the call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string PathOf(const std::string& name) const { return (dir / name).string(); }
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so it is closed at the end of the statement and the bytes are in
    // the file before a test opens it.
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path dir;
};

TEST_F(FileCommandTest, SavedModeTwoPuzzleReopensWithItsMovesUndoable) {
  Put(3, 3) = CELL_WHITE;
  Lower();  // "解答モードへ"
  const int moves[][2] = {{3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}};
  // The point (20, 5) is nearest to the cell's top side, so cell (i, j) gets edge (2i + 1, 2j);
  // for (3, 4) that is (7, 8).
  for (auto [i, j] : moves) LeftInCell(i, j, 20, 5);
  ASSERT_EQ(state.mode, MODE_SOLVE_MOVES);
  ASSERT_EQ(state.historyLength, 5);
  const PuzzleState saved = state;
  window.QueueSaveAnswer(PathOf("five.tbr"));
  ui.OnFileSave();
  EXPECT_TRUE(fs::exists(dir / "five.tbr"));

  // Another puzzle in between.
  window.QueueSizeAnswer(std::pair{6, 6});
  ui.OnChangeSize();
  // Does by hand what the paint would do after a size change, since no paint runs here.
  ClearBoard(state);
  state.layoutState = LAYOUT_PAINTED;
  // A leftover error and an emptied request list make the checks below depend on the open command
  // alone.
  state.statusCode = STATUS_UNREADABLE;
  window.Clear();

  window.QueueOpenAnswer(PathOf("five.tbr"));
  ui.OnFileOpen();
  EXPECT_EQ(TakeRepaints(), std::vector<std::string>{All()});
  EXPECT_EQ(state.boardWidth, 10);
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  EXPECT_EQ(state.historyLength, 5);
  EXPECT_EQ(state.statusCode, STATUS_NONE);
  // READY and not PENDING: a pending layout would have the next paint empty the board just loaded.
  EXPECT_EQ(state.layoutState, LAYOUT_READY);
  EXPECT_EQ(state.resizePending, RESIZE_PENDING);
  EXPECT_EQ(state.board, saved.board);
  for (int k = 0; k < 5; ++k) Upper();  // "一つ戻る" five times
  // Undoing the last recorded move also takes the mode back from MODE_SOLVE_MOVES.
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_EQ(state.historyLength, 0);
  for (auto [i, j] : moves) EXPECT_EQ(At(2 * i + 1, 2 * j), EDGE_UNDECIDED);
}

TEST_F(FileCommandTest, RefusedOrMissingFileOnlySetsTheStatus) {
  Put(3, 3) = CELL_BLACK;
  state.mode = MODE_SOLVE;
  auto bytes = EncodePuzzleFile(state);
  bytes.resize(bytes.size() - 9);  // ends inside the last history entry
  WriteBytes("short.tbr", bytes);
  PuzzleState other;
  // Differs from the current width of 10, so a file accepted by mistake shows up. The same puzzle
  // opens as good.tbr at the end, so byte 0 alone causes the refusal of bad.tbr.
  other.boardWidth = 7;
  ClearBoard(other);
  other.layoutState = LAYOUT_PAINTED;
  other.mode = MODE_AUTO_SOLVED;
  auto badBytes = EncodePuzzleFile(other);
  badBytes[0] = 9;
  WriteBytes("bad.tbr", badBytes);

  Put(5, 5) = CELL_WHITE;  // unsaved work
  state.mode = MODE_CREATE;
  for (const std::string name : {"short.tbr", "bad.tbr", "absent.tbr"}) {
    const PuzzleState before = state;
    window.QueueOpenAnswer(PathOf(name));
    ui.OnFileOpen();
    EXPECT_EQ(state.statusCode, STATUS_UNREADABLE) << name;
    EXPECT_EQ(state.board, before.board) << name;
    EXPECT_EQ(state.mode, MODE_CREATE) << name;
    EXPECT_EQ(state.boardWidth, 10) << name;
    EXPECT_EQ(state.layoutState, LAYOUT_PAINTED) << name;
    EXPECT_EQ(state.resizePending, RESIZE_NONE) << name;
    // A missing file is also explained, after the status line is painted
    // (puzzle_import_test); refused contents have the status line alone.
    const bool missing = name == std::string("absent.tbr");
    const std::vector<std::string> repaints =
        missing ? std::vector<std::string>{All(), "RedrawNow"} : std::vector<std::string>{All()};
    EXPECT_EQ(TakeRepaints(), repaints) << name;
    // Reset so that the next name cannot pass on the status left by this one.
    state.statusCode = STATUS_NONE;
  }

  // A good read afterwards clears the message.
  state.statusCode = STATUS_UNREADABLE;
  WriteBytes("good.tbr", EncodePuzzleFile(other));
  ui.OpenFile(PathOf("good.tbr"));
  EXPECT_EQ(state.statusCode, STATUS_NONE);
  EXPECT_EQ(state.boardWidth, 7);
  EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
}

TEST_F(FileCommandTest, CancelledDialogsDoNothing) {
  const PuzzleState before = state;
  // No answer is queued for either dialog, which counts as a cancel.
  ui.OnFileOpen();
  ui.OnFileSave();
  EXPECT_EQ(state.board, before.board);
  EXPECT_TRUE(TakeRepaints().empty());
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(FileCommandTest, FailedSaveIsShownWithTheFileAndTheReason) {
  // The folder is never created, so the file cannot be opened for writing.
  const std::string path = PathOf("missing/a.tbr");
  window.QueueSaveAnswer(path);
  ui.OnFileSave();
  std::vector<std::string> errors;
  for (const WindowRequest& r : window.Requests()) {
    if (r.kind == Kind::ShowError) errors.push_back(r.text);
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path), std::string::npos);
  EXPECT_NE(errors[0].find("保存できませんでした"), std::string::npos);
  EXPECT_NE(errors[0].find("フォルダが見つかりません"), std::string::npos);

  // A good save shows nothing.
  window.Clear();
  window.QueueSaveAnswer(PathOf("a.tbr"));
  ui.OnFileSave();
  for (const WindowRequest& r : window.Requests()) EXPECT_NE(r.kind, Kind::ShowError);
}

TEST_F(FileCommandTest, BackToStartThenSaveStoresOldEntriesWithLengthZero) {
  Lower();
  LeftInCell(3, 4, 20, 5);
  LeftInCell(3, 4, 5, 20);
  // Going back to the start sets the length to 0 but leaves the two entries in the history arrays,
  // and the save writes them out.
  Lower();  // "最初に戻る"
  ASSERT_EQ(state.historyLength, 0);
  window.QueueSaveAnswer(PathOf("b.tbr"));
  ui.OnFileSave();
  std::ifstream in(dir / "b.tbr", std::ios::binary);
  // The braces as second argument keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  // Width and height of 10 take two bytes each.
  ASSERT_GT(bytes.size(), 10u);
  EXPECT_EQ(bytes[8], '0');
  EXPECT_EQ(bytes[9], '0');
  // Ten cells span 2 * 10 + 1 = 21 doubled coordinates each way, one byte per position, so the
  // history starts at 10 + 441 = 451.
  const std::size_t history = 10 + 21 * 21;
  // An entry is three bytes, x, y and the edge's value before the move, each added to 48, the code
  // of '0'. The first press hit the top edge (7, 8), the second the left edge (6, 9), whose entry
  // starts at offset 3.
  EXPECT_EQ(bytes[history + 0], 48 + 7);
  EXPECT_EQ(bytes[history + 1], 48 + 8);
  EXPECT_EQ(bytes[history + 2], 48 + EDGE_UNDECIDED);
  EXPECT_EQ(bytes[history + 3], 48 + 6);
  EXPECT_EQ(bytes[history + 4], 48 + 9);
}

}  // namespace
}  // namespace tobira::testing
