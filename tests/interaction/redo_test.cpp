// Undo ("元に戻す", the same as "一つ戻る") and redo ("やり直し") on the
// recording window, and every change that drops what undo took.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "interaction_test_support.h"
#include "formats/puzzle_file_io.h"

namespace tobira::testing {
namespace {

using Move = std::array<int, 3>;

// Plays three recorded moves on a 10 x 10 board in solving mode, takes some or all of them back
// with undo, and checks what redo then does with them. Each test starts from the fixture's three
// moves and compares with the snapshot taken after them, so a redo that brings everything back
// must give that board again. The later tests separate what leaves the undone moves alone (a
// check, a hint, input while a job runs) from the changes after which redo has nothing to bring
// back.
class RedoTest : public InteractionFixture {
 protected:
  void SetUp() override {
    NewBoard(10, 10);
    Lower();  // "解答モードへ"
    // Three moves: a line below cell (0, 0), one below cell (1, 0), and the
    // first erased again.
    LeftInCell(0, 0, 20, 24);
    LeftInCell(1, 0, 20, 24);
    // Erasing is itself a move whose old value is a line, so the first undo puts a line back
    // instead of removing one.
    RightInCell(0, 0, 20, 24);
    ASSERT_EQ(state.historyLength, 3);
    afterMoves = state;
    TakeRepaints();
  }
  PuzzleState afterMoves;
};

TEST_F(RedoTest, RedoBringsBackWhatUndoTookInOrder) {
  // The newest move, {1, 2, EDGE_LINE}, goes first: its old value returns to edge (1, 2).
  ui.OnUndo();
  EXPECT_EQ(At(1, 2), EDGE_LINE);
  ui.OnUndo();
  EXPECT_EQ(At(3, 2), EDGE_UNDECIDED);
  EXPECT_EQ(state.historyLength, 1);
  EXPECT_TRUE(ui.CanRedo());
  TakeRepaints();

  ui.OnRedo();
  EXPECT_EQ(At(3, 2), EDGE_LINE);
  // Repainted as a press on the edge below cell (1, 0).
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{Area(52, 50, 79, 104)}));
  ui.OnRedo();
  EXPECT_EQ(At(1, 2), EDGE_UNDECIDED);
  EXPECT_EQ(state.board, afterMoves.board);
  // Redo records each move again with its old value, so the record matches the one before the
  // undos and can be undone again.
  EXPECT_EQ(Moves(), (std::vector<Move>{{1, 2, EDGE_UNDECIDED}, {3, 2, EDGE_UNDECIDED}, {1, 2, EDGE_LINE}}));
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);

  // Nothing is left to bring back.
  EXPECT_FALSE(ui.CanRedo());
  TakeRepaints();
  ui.OnRedo();
  EXPECT_EQ(state.board, afterMoves.board);
  EXPECT_TRUE(TakeRepaints().empty());
}

TEST_F(RedoTest, TheUndoButtonFeedsRedoAndRedoFromModeOneEntersModeTwo) {
  Upper();  // "一つ戻る"
  Upper();
  Upper();
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_EQ(state.historyLength, 0);
  TakeRepaints();
  ui.OnRedo();
  EXPECT_EQ(At(1, 2), EDGE_LINE);
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  // Only this first redo changes the mode, so the whole window is repainted after the edge's own
  // area; the area is one cell wide (52 - 25 = 27) and two high (104 - 50 = 54).
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{Area(25, 50, 52, 104), All()}));
  ui.OnRedo();
  ui.OnRedo();
  EXPECT_EQ(state.board, afterMoves.board);
  EXPECT_EQ(state.historyLength, 3);
}

TEST_F(RedoTest, UndoOnlyWhereTheUndoButtonIs) {
  // The mode is set directly while three moves stay recorded, so it is the mode, not an empty
  // record, that stops undo here.
  state.mode = MODE_AUTO_SOLVED;
  ui.OnUndo();
  EXPECT_EQ(state.board, afterMoves.board);
  state.mode = MODE_SOLVE;  // as a file may store it, with moves recorded
  ui.OnUndo();
  EXPECT_EQ(state.board, afterMoves.board);
  EXPECT_EQ(state.historyLength, 3);
}

TEST_F(RedoTest, CheckAndHintKeepWhatUndoTook) {
  ui.OnUndo();
  ui.OnCheck();
  ui.OnHint();
  // The hint runs as a job, and redo does nothing until that job has ended.
  FinishJob();
  ui.OnCommand();
  ui.OnRedo();
  EXPECT_EQ(state.board, afterMoves.board);
}

TEST_F(RedoTest, WhileAJobRunsDragsUndoRedoCheckAndHintDoNothing) {
  // All three moves must go: the upper button is "自動解答" only in mode 1, and in mode 2 it would
  // undo.
  for (int k = 0; k < 3; ++k) ui.OnUndo();
  ASSERT_EQ(state.mode, MODE_SOLVE);
  Upper();  // "自動解答" starts its job; its result waits for the window
  ASSERT_TRUE(ui.Busy());
  // Taken once the job has started, so that only the input below could make a difference.
  const PuzzleState before = state;
  window.Clear();
  PressCell(0, 0);
  MoveToCell(3, 0);
  Release();
  ui.OnUndo();
  ui.OnRedo();
  ui.OnCheck();
  ui.OnHint();
  ui.OnTimer(Interaction::kScrollTimer);
  ExpectSameState(state, before);
  EXPECT_TRUE(window.Repaints().empty());
  FinishJob();
}

class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tobira-redo-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the path is copied only after it
    // succeeds; an empty path tells the destructor there is nothing to remove.
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

TEST_F(RedoTest, EveryOtherChangeDropsWhatUndoTook) {
  struct Case {
    const char* what;
    int undos;  // 3 leaves mode 1, fewer mode 2
    std::function<void()> change;
  };
  // Declared before the cases, whose lambdas hold a reference to it, so it outlives them.
  TempFolder folder;
  const Case cases[] = {
      {"a press that draws", 1, [this] { LeftInCell(5, 5, 20, 24); }},
      {"a press that erases", 1, [this] { RightInCell(1, 0, 20, 24); }},
      {"a drag", 1,
       [this] {
         PressCell(5, 5);
         MoveToCell(6, 5);
         Release();
       }},
      {"最初に戻る", 1, [this] { Lower(); }},
      {"自動解答", 3,
       [this] {
         Upper();
         FinishJob();
       }},
      {"作成モードへ, 全クリア, 解答モードへ", 3,
       [this] {
         Lower();
         Upper();
         Lower();
       }},
      {"作成モードへ and 解答モードへ", 3,
       [this] {
         Lower();
         Lower();
       }},
      {"opening the same puzzle", 1,
       [this, &folder] {
         const std::string path = folder.File("same.tbr");
         // The file holds the very state on the window, so the board is the same after opening;
         // the undone move must go all the same.
         ASSERT_TRUE(SavePuzzleFile(path, state).ok);
         window.QueueOpenAnswer(path);
         ui.OnFileOpen();
       }},
      {"a file that cannot be read", 1,
       [this, &folder] {
         window.QueueOpenAnswer(folder.File("missing.tbr"));
         ui.OnFileOpen();
       }},
      {"a size change", 1,
       [this] {
         // The same size as before, so a comparison of sizes alone would not notice this change.
         window.QueueSizeAnswer(std::pair{10, 10});
         ui.OnChangeSize();
       }},
      // What other commands do, as they leave it on the puzzle.
      {"a verdict in the status line", 1, [this] { state.statusCode = 10; }},
      {"lines put on the board", 1, [this] { Put(9, 9) = EDGE_LINE; }},
  };
  for (const Case& c : cases) {
    // Run again for each case, because the one before may have left another mode, board or record.
    SetUp();
    for (int k = 0; k < c.undos; ++k) ui.OnUndo();
    ASSERT_TRUE(ui.CanRedo()) << c.what;
    c.change();
    EXPECT_FALSE(ui.CanRedo()) << c.what;
    // Taken after the change, to show that a redo with nothing to bring back leaves the board and
    // the record's length as the change made them.
    const PuzzleState before = state;
    ui.OnRedo();
    EXPECT_EQ(state.board, before.board) << c.what;
    EXPECT_EQ(state.historyLength, before.historyLength) << c.what;
  }
}

}  // namespace
}  // namespace tobira::testing
