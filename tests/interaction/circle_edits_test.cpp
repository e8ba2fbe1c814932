// The composer's circle edits in creation mode on the recording window:
// undo and redo of circle changes, the turns, flips and moves of 編集, and
// symmetric placing, from a table of steps whose boards are worked out by
// hand; and what makes the circles' history start over.
#include "interaction/circle_edits.h"

#include <sstream>

#include "interaction_test_support.h"

namespace tobira::testing {
namespace {

// One step and the board after it ("" leaves it unchecked): rows of cells,
// '.' plain, 'o' white, 'x' black, separated by '/'.
struct Step {
  // A verb and its arguments, as Do parses them: "L 1 2" is a left press in column 1, row 2, both
  // counted from 0.
  std::string action;
  std::string board;
};

// The start string also sets the size: the length of its first row is the width, the number of
// rows the height.
struct Case {
  const char* what;
  std::string start;  // the circles to begin with, as Step::board
  std::vector<Step> steps;
};

// Steps within a case build on each other, so an expected board includes the effect of all steps
// before it. A refused step repeats the previous board and adds nothing to undo: in the case of
// the moves, the first "up" and "left" do nothing, and the two undos at the end take back the
// later "up" and "left". For the quarter turn, a board of 6 x 7 becomes 7 x 6; the circle at
// column 0, row 0 goes to column 6, row 0, and the one at column 5, row 6 to column 0, row 5.
const Case kCases[] = {
    {"presses cycle a cell, and each is one step back and forth",
     "....../....../....../....../....../......",
     {{"L 1 2", "....../....../.o..../....../....../......"},
      {"L 1 2", "....../....../.x..../....../....../......"},
      {"undo", "....../....../.o..../....../....../......"},
      {"undo", "....../....../....../....../....../......"},
      {"undo", "....../....../....../....../....../......"},
      {"redo", "....../....../.o..../....../....../......"},
      // A new change drops what undo took.
      {"R 0 0", "x...../....../.o..../....../....../......"},
      {"redo", "x...../....../.o..../....../....../......"},
      {"undo", "....../....../.o..../....../....../......"}}},
    {"a right press on a circle clears it; undone, it comes back",
     "....../..o.../....../....../....../......",
     {{"R 2 1", "....../....../....../....../....../......"},
      {"undo", "....../..o.../....../....../....../......"}}},
    {"turned by 180 degrees, a press sets the opposite cell too, in one step",
     "....../....../....../....../....../......",
     {{"sym 180", ""},
      {"L 0 0", "o...../....../....../....../....../.....o"},
      {"R 2 1", "o...../..x.../....../....../...x../.....o"},
      {"undo", "o...../....../....../....../....../.....o"},
      {"undo", "....../....../....../....../....../......"},
      {"redo", "o...../....../....../....../....../.....o"}}},
    {"left-right on an odd width: the middle column has no partner",
     "......./......./......./......./......./.......",
     {{"sym lr", ""},
      {"L 3 0", "...o.../......./......./......./......./......."},
      {"L 1 2", "...o.../......./.o...o./......./......./......."},
      {"L 1 2", "...o.../......./.x...x./......./......./......."}}},
    {"up-down: a partner is set to what the pressed cell holds, a clear too",
     "....../....../....../....../....../......",
     {{"sym ud", ""},
      {"L 2 1", "....../..o.../....../....../..o.../......"},
      {"R 2 1", "....../....../....../....../....../......"}}},
    {"the centre of an odd board turned by 180 degrees is its own partner",
     "......./......./......./......./......./......./.......",
     {{"sym 180", ""},
      {"L 3 3", "......./......./......./...o.../......./......./......."},
      {"L 2 3", "......./......./......./..ooo../......./......./......."}}},
    {"without symmetry a press sets one cell",
     "....../....../....../....../....../......",
     {{"sym 180", ""}, {"sym none", ""}, {"L 0 0", "o...../....../....../....../....../......"}}},
    {"flips and the half turn, each undone and redone",
     "ox..../....../....../....../....../......",
     {{"flip lr", "....xo/....../....../....../....../......"},
      {"flip ud", "....../....../....../....../....../....xo"},
      {"turn 180", "ox..../....../....../....../....../......"},
      {"undo", "....../....../....../....../....../....xo"},
      {"undo", "....xo/....../....../....../....../......"},
      {"redo", "....../....../....../....../....../....xo"}}},
    // Clockwise: the top-left corner goes to the top-right, the bottom-right
    // to the bottom-left.
    {"a quarter turn clockwise swaps width and height; undo brings the old size back",
     "o...../....../....../....../....../....../.....x",
     {{"turn 90", "......o/......./......./......./......./x......"},
      {"undo", "o...../....../....../....../....../....../.....x"},
      {"redo", "......o/......./......./......./......./x......"}}},
    {"moves need the row or column the circles leave empty",
     "o...../....../....../....../....../......",
     {{"up", "o...../....../....../....../....../......"},
      {"left", "o...../....../....../....../....../......"},
      {"right", ".o..../....../....../....../....../......"},
      {"down", "....../.o..../....../....../....../......"},
      {"left", "....../o...../....../....../....../......"},
      {"up", "o...../....../....../....../....../......"},
      {"undo", "....../o...../....../....../....../......"},
      {"undo", "....../.o..../....../....../....../......"}}},
    {"a move onto the far side stops at the edge of the board",
     "....../....../....../....../....../.....x",
     {{"down", "....../....../....../....../....../.....x"},
      {"right", "....../....../....../....../....../.....x"},
      {"up", "....../....../....../....../.....x/......"}}},
    {"全クリア is a step: undone, the circles come back",
     "o...../....../..x.../....../....../......",
     {{"clear", "....../....../....../....../....../......"},
      {"undo", "o...../....../..x.../....../....../......"},
      {"redo", "....../....../....../....../....../......"}}},
    {"the switch to solving ends the history; back in creation mode nothing is undone",
     "....../....../....../....../....../......",
     {{"L 0 0", "o...../....../....../....../....../......"},
      {"solve", ""},
      {"undo", ""},
      {"create", "o...../....../....../....../....../......"},
      {"undo", "o...../....../....../....../....../......"}}},
    {"a paste in creation mode is a step",
     "o...../....../....../....../....../......",
     {{"paste", "....../....../....../....../....../.....x"},
      {"undo", "o...../....../....../....../....../......"},
      {"redo", "....../....../....../....../....../.....x"}}},
};

// SetBoard writes circles straight into the state, Do sends steps through the window or ui as a
// user would, and Board reads the result back in the notation of the table, so expected and actual
// boards compare as plain strings.
class CircleEditsTest : public InteractionFixture {
 protected:
  // Needs at least one row, and no row shorter than the first, whose length becomes the width used
  // to index them all. Characters other than 'o' and 'x' give an empty cell.
  void SetBoard(const std::string& rows) {
    std::vector<std::string> lines;
    std::stringstream in(rows);
    for (std::string line; std::getline(in, line, '/');) lines.push_back(line);
    NewBoard(static_cast<int>(lines[0].size()), static_cast<int>(lines.size()));
    // Cells sit at the odd grid positions, with edges and corners between them: column 2, row 1 is
    // position (5, 3). Writing through Put bypasses the circles' history, so the starting circles
    // are not a step that undo could take back.
    for (int r = 0; r < state.boardHeight; ++r)
      for (int c = 0; c < state.boardWidth; ++c)
        Put(2 * c + 1, 2 * r + 1) = lines[r][c] == 'o' ? CELL_WHITE : lines[r][c] == 'x' ? CELL_BLACK : 0;
  }
  // Looks only at cells, so lines on edges do not show. Each value goes through CellCode before it
  // is compared with the circle codes.
  std::string Board() const {
    std::string out;
    for (int r = 0; r < state.boardHeight; ++r) {
      // The separator goes before each row but the first, so the string has no '/' at either end,
      // just like those in the table.
      if (r) out += '/';
      for (int c = 0; c < state.boardWidth; ++c) {
        const int code = CellCode(At(2 * c + 1, 2 * r + 1));
        out += code == CELL_WHITE ? 'o' : code == CELL_BLACK ? 'x' : '.';
      }
    }
    return out;
  }
  // A fatal failure in here returns from Do only; StepsFromTheTable still compares the board of
  // that step and goes on with the next one.
  void Do(const std::string& action) {
    std::istringstream in(action);
    std::string verb, arg;
    in >> verb;
    if (verb == "L" || verb == "R") {
      int c = 0, r = 0;
      in >> c >> r;
      if (verb == "L") {
        // Presses go through the centre of the cell, so the window's own hit test picks the cell,
        // not the test.
        Left(CentreX(c), CentreY(r));
      } else {
        Right(CentreX(c), CentreY(r));
      }
    } else if (verb == "sym") {
      in >> arg;
      // Any argument other than the three named ones switches symmetry off; "sym none" relies on
      // this, and a misspelt argument would do the same.
      ui.SetSymmetry(arg == "180"  ? Symmetry::Turn180
                     : arg == "lr" ? Symmetry::LeftRight
                     : arg == "ud" ? Symmetry::UpDown
                                   : Symmetry::None);
    } else if (verb == "flip" || verb == "turn") {
      in >> arg;
      // The argument alone picks the transform, whichever of the two verbs was used, and anything
      // but "lr", "ud" and "90" means the half turn.
      ui.OnTransform(arg == "lr"   ? CircleTransform::FlipLeftRight
                     : arg == "ud" ? CircleTransform::FlipUpDown
                     : arg == "90" ? CircleTransform::Turn90
                                   : CircleTransform::Turn180);
    } else if (verb == "up") {
      ui.OnTransform(CircleTransform::ShiftUp);
    } else if (verb == "down") {
      ui.OnTransform(CircleTransform::ShiftDown);
    } else if (verb == "left") {
      ui.OnTransform(CircleTransform::ShiftLeft);
    } else if (verb == "right") {
      ui.OnTransform(CircleTransform::ShiftRight);
    } else if (verb == "undo") {
      ui.OnUndo();
    } else if (verb == "redo") {
      ui.OnRedo();
    } else if (verb == "clear") {
      // The upper button clears the circles only in creation mode, so a table step "clear" has to
      // come while that mode is on.
      Upper();
    } else if (verb == "solve") {
      // The lower button switches in both directions, so the mode is checked before the press as
      // well as after it; otherwise "solve" from the wrong mode would quietly go the other way.
      ASSERT_EQ(state.mode, MODE_CREATE);
      Lower();
      ASSERT_EQ(state.mode, MODE_SOLVE);
    } else if (verb == "create") {
      ASSERT_EQ(state.mode, MODE_SOLVE);
      Lower();
      ASSERT_EQ(state.mode, MODE_CREATE);
    } else if (verb == "paste") {
      ui.Paste("......\n......\n......\n......\n......\n.....x\n");
      // The pasted board is laid out at the next paint.
      state.layoutState = LAYOUT_PAINTED;
      // Both fields are set by hand in place of that paint, so the steps after a paste work on a
      // board that counts as laid out.
      state.resizePending = RESIZE_NONE;
    } else {
      // Without this, a typing error in the table would pass as a step that does nothing, above
      // all where the board is left unchecked.
      FAIL() << "unknown step " << action;
    }
  }
};

TEST_F(CircleEditsTest, StepsFromTheTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Cases share one ui, and the symmetry chosen in one would carry over into the next and set
    // partner cells there.
    ui.SetSymmetry(Symmetry::None);
    // Each case starts after a size change, with nothing to undo.
    window.QueueSizeAnswer(std::pair{6, 6});
    ui.OnChangeSize();
    SetBoard(c.start);
    // Confirms both that the size change emptied the history and that SetBoard added nothing to
    // it, so each undo in the table can only reach steps of its own case.
    ASSERT_FALSE(ui.CanUndoCircles());
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.action);
      Do(s.action);
      // Steps without a board are covered by a later one: the "undo" made while solving is judged
      // by the board after "create", which still has its circle.
      if (!s.board.empty()) {
        EXPECT_EQ(Board(), s.board);
      }
    }
  }
}

// The circles' history is its own: the file's move record stays empty.
TEST_F(CircleEditsTest, TheHistoryNeverReachesTheMoveRecord) {
  // A press, a transform and an undo are the three kinds of change that might leave an entry in
  // the move record, whose length is saved with the puzzle.
  Left(CentreX(0), CentreY(0));
  ui.OnTransform(CircleTransform::FlipLeftRight);
  ui.OnUndo();
  EXPECT_EQ(state.historyLength, 0);
  EXPECT_EQ(state.mode, MODE_CREATE);
}

// A transform that cannot act changes nothing and is no step.
TEST_F(CircleEditsTest, ATurnThatWouldNotFitDoesNothing) {
  // A quarter turn would make this board 40 wide and 6 high, and a puzzle file takes no width
  // above 31. The half turn keeps the size, which is why it stays available below.
  NewBoard(6, 40);
  Put(1, 1) = CELL_WHITE;
  const PuzzleState before = state;
  EXPECT_FALSE(ui.CanTransformCircles(CircleTransform::Turn90));
  ui.OnTransform(CircleTransform::Turn90);
  ExpectSameState(state, before);
  // Put records nothing, so a step found here could only come from the refused turn.
  EXPECT_FALSE(ui.CanUndoCircles());
  EXPECT_TRUE(ui.CanTransformCircles(CircleTransform::Turn180));
}

// Opening a file and changing the size end the history, and the turns act
// only in creation mode.
TEST_F(CircleEditsTest, OpenSizeChangeAndSolvingModeEndTheHistory) {
  // The press gives the history one step, so that the last check shows it was emptied and not
  // merely empty from the start.
  Left(CentreX(0), CentreY(0));
  ASSERT_TRUE(ui.CanUndoCircles());
  Lower();  // "解答モードへ"
  ui.OnTransform(CircleTransform::FlipLeftRight);
  // A flip would have moved the circle from the first column to the last, so finding it here shows
  // that the call was ignored while solving.
  EXPECT_EQ(CellCode(At(1, 1)), CELL_WHITE);
  EXPECT_FALSE(ui.CanTransformCircles(CircleTransform::FlipLeftRight));
  Lower();  // back to creation mode
  // Returning to creation mode does not bring the old step back: the switch to solving dropped it
  // for good.
  EXPECT_FALSE(ui.CanUndoCircles());
}

}  // namespace
}  // namespace tobira::testing
