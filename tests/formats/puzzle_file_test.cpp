/*
 * Checks the codec that turns a PuzzleState into file bytes and back: the exact bytes written,
 * round trips, and the refusal of bad input. Two forms matter throughout. The logical bytes are a
 * header of 8, the board column by column, 200 history entries of 3 bytes and four closing 10s; in
 * the stored bytes a logical 10 becomes 13, 10. DecodePuzzleFile yields a false value on success,
 * otherwise a problem whose offset counts stored bytes. ExpectSameFileFields compares what a file
 * carries, ExpectSameState the state around a refused read.
 */
#include "formats/puzzle_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/empty_board.h"
#include "tests/support/same_state.h"

namespace tobira {
namespace {

using tobira::testing::ExpectSameState;
using tobira::testing::PaintedEmptyBoard;

using Bytes = std::vector<std::uint8_t>;

// The parentheses pick the constructor taking a count and a value; braces would mean a list of two
// bytes.
Bytes Repeat(std::uint8_t b, std::size_t n) { return Bytes(n, b); }

// The two arguments must be different vectors, since insert may not take its range from the vector
// it grows.
void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// Every value a file carries, compared field by field.
void ExpectSameFileFields(const PuzzleState& a, const PuzzleState& b) {
  EXPECT_EQ(a.mode, b.mode);
  EXPECT_EQ(a.layoutState, b.layoutState);
  EXPECT_EQ(a.boardWidth, b.boardWidth);
  EXPECT_EQ(a.boardHeight, b.boardHeight);
  EXPECT_EQ(a.openCells, b.openCells);
  EXPECT_EQ(a.historyLength, b.historyLength);
  // Stops at the edge of a's board, 2 * width and 2 * height included, because a read leaves the
  // rest of the grid as it was. A 6 x 6 board gives 13 x 13 positions.
  for (int x = 0; x <= 2 * a.boardWidth; ++x) {
    for (int y = 0; y <= 2 * a.boardHeight; ++y) {
      // A mismatch ends this helper at the first differing position, so the history goes
      // uncompared, but the calling test runs on.
      ASSERT_EQ(a.board[GridIndex(x, y)], b.board[GridIndex(x, y)]) << x << "," << y;
    }
  }
  // Whole arrays are compared, entries at or past historyLength included, since the file stores
  // all 200 of them.
  EXPECT_EQ(a.history.x, b.history.x);
  EXPECT_EQ(a.history.y, b.history.y);
  EXPECT_EQ(a.history.oldValue, b.history.oldValue);
}


// The size is 8 header bytes + 13 * 13 positions + 200 * 3 history bytes + 4 * 2 trailer bytes =
// 785.
TEST(PuzzleFileTest, EmptySixBySixIsExactly785StoredBytes) {
  // Mode, layout state, width and height are raw bytes. The open-cell count and the history length
  // follow as two bytes each, with 48 added, so zero reads '0', '0'.
  Bytes expected = {0, 2, 6, 6, '0', '0', '0', '0'};
  Append(expected, Repeat('1', 13));
  // Each of the 11 inner columns begins and ends with a border position, which holds code 1; the
  // full runs of 13 around the loop are the left and right borders.
  for (int column = 0; column < 11; ++column) {
    expected.push_back('1');
    Append(expected, Repeat('0', 11));
    expected.push_back('1');
  }
  Append(expected, Repeat('1', 13));
  Append(expected, Repeat('0', 600));
  for (int i = 0; i < 4; ++i) Append(expected, {13, 10});

  const Bytes stored = EncodePuzzleFile(PaintedEmptyBoard(6, 6));
  EXPECT_EQ(stored.size(), 785u);
  EXPECT_EQ(stored, expected);
}

TEST(PuzzleFileTest, TenByTenStoresWidthAndHeightAsLineEnds) {
  const PuzzleState s = PaintedEmptyBoard(10, 10);
  const Bytes logical = EncodePuzzleFileLogical(s);
  const Bytes stored = EncodePuzzleFile(s);
  // 8 + 21 * 21 + 600 + 4 = 1053 logical bytes. Storing adds one byte for each logical 10: the
  // width, the height and the four of the trailer, which makes 1059.
  EXPECT_EQ(logical.size(), 1053u);
  EXPECT_EQ(logical.size(), PuzzleFileLogicalLength(10, 10));
  EXPECT_EQ(stored.size(), 1059u);
  EXPECT_EQ((Bytes{stored.begin(), stored.begin() + 7}), (Bytes{0, 2, 13, 10, 13, 10, '0'}));

  // Starts at another size, so that a read which failed to set the dimensions would show.
  PuzzleState read = PaintedEmptyBoard(6, 6);
  ASSERT_FALSE(DecodePuzzleFile(stored, read));
  ExpectSameFileFields(s, read);
}

// A stored 13 belongs to a line end only when a 10 comes right after it. In 13, 13, 10 the first
// 13 is therefore a width of 13 and the other two bytes are a height of 10.
TEST(PuzzleFileTest, ThirteenNextToTenStaysALoneThirteen) {
  struct Case {
    int w, h;
    // The stored bytes up to the first counter byte. The length varies, as a 10 takes two bytes: 6
    // for 13 x 10, but 5 for 13 x 13.
    Bytes head;
  };
  const Case cases[] = {
      {13, 10, {0, 2, 13, 13, 10, '0'}},
      {10, 13, {0, 2, 13, 10, 13, '0'}},
      {13, 13, {0, 2, 13, 13, '0'}},
  };
  for (const Case& c : cases) {
    const PuzzleState s = PaintedEmptyBoard(c.w, c.h);
    const Bytes stored = EncodePuzzleFile(s);
    EXPECT_EQ((Bytes{stored.begin(), stored.begin() + c.head.size()}), c.head) << c.w << "x" << c.h;
    PuzzleState read = PaintedEmptyBoard(6, 6);
    ASSERT_FALSE(DecodePuzzleFile(stored, read)) << c.w << "x" << c.h;
    EXPECT_EQ(read.boardWidth, c.w);
    EXPECT_EQ(read.boardHeight, c.h);
  }
}

TEST(PuzzleFileTest, LoneLineFeedAndLoneCarriageReturnReadUnchanged) {
  // A width of 10 written as a bare 10 still reads as 10; a height of 13
  // before the counters is a lone 13.
  Bytes stored = EncodePuzzleFile(PaintedEmptyBoard(10, 13));
  ASSERT_EQ(stored[2], 13);
  ASSERT_EQ(stored[3], 10);
  // Leaves 0, 2, 10, 13 at the start: a 10 with no 13 before it, then a 13 with no 10 after it.
  stored.erase(stored.begin() + 2);
  PuzzleState read = PaintedEmptyBoard(6, 6);
  ASSERT_FALSE(DecodePuzzleFile(stored, read));
  EXPECT_EQ(read.boardWidth, 10);
  EXPECT_EQ(read.boardHeight, 13);
}

TEST(PuzzleFileTest, TrailerIsNotNeededAndAnythingAfterItIsIgnored) {
  const PuzzleState s = PaintedEmptyBoard(8, 7);
  Bytes stored = EncodePuzzleFile(s);
  const Bytes full = stored;
  stored.resize(stored.size() - 8);  // the four 13, 10 pairs
  PuzzleState read = PaintedEmptyBoard(6, 6);
  // What remains is 8 + 17 * 15 + 600 = 863 bytes, which ends exactly with the last history byte.
  EXPECT_FALSE(DecodePuzzleFile(stored, read));
  ExpectSameFileFields(s, read);

  Bytes longer = full;
  Append(longer, {'x', 0, 13, 255});
  PuzzleState read2 = PaintedEmptyBoard(6, 6);
  EXPECT_FALSE(DecodePuzzleFile(longer, read2));
  ExpectSameFileFields(s, read2);
}

TEST(PuzzleFileTest, FileEndingBeforeTheLastHistoryByteIsRefusedAndChangesNothing) {
  PuzzleState s = PaintedEmptyBoard(8, 7);
  s.board[GridIndex(3, 3)] = CELL_WHITE;
  Bytes stored = EncodePuzzleFile(s);
  // Takes off the 8 trailer bytes and one more, leaving 862 of the 863 bytes a reader needs.
  stored.resize(stored.size() - 9);

  // Size, mode, history length and a cell all differ from the file's, so a read that stored some
  // fields before noticing the short end would be caught.
  PuzzleState live = PaintedEmptyBoard(12, 9);
  live.board[GridIndex(5, 5)] = CELL_BLACK;
  live.mode = MODE_SOLVE_MOVES;
  live.historyLength = 3;
  const PuzzleState before = live;
  const auto problem = DecodePuzzleFile(stored, live);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->offset, stored.size());
  EXPECT_NE(problem->reason.find("ends"), std::string::npos) << problem->reason;
  ExpectSameState(before, live);

  // Every shorter prefix is refused too, at its own end. The size a file
  // needs is told once the width and height (bytes 3 and 4) are read.
  for (std::size_t n : {0u, 1u, 3u, 4u, 8u, 100u}) {
    PuzzleState other = before;
    const auto p = DecodePuzzleFile(std::span(stored).first(n), other);
    ASSERT_TRUE(p) << n;
    EXPECT_EQ(p->offset, n);
    // With n = 4 the height has just been read, so the message can name the needed size; with n =
    // 3 it cannot.
    EXPECT_EQ(p->reason.find("needs at least") != std::string::npos, n >= 4) << p->reason;
    ExpectSameState(before, other);
  }
  PuzzleState other = before;
  EXPECT_EQ(DecodePuzzleFile({}, other)->reason, "the file ends before the mode");
  EXPECT_EQ(DecodePuzzleFile(std::span(stored).first(3), other)->reason,
            "the file ends before the board height");
}

TEST(PuzzleFileTest, LargestOpenCellCounterIsEqualsSignAnd143) {
  PuzzleState s = PaintedEmptyBoard(31, 45);
  // 31 * 45 = 1395 cells, the most a board can have. The counter splits into 13 and 95, stored as
  // 48 + 13 = 61, which is '=', and 48 + 95 = 143.
  s.openCells = 1395;
  s.historyLength = 199;
  for (int k = 0; k < kHistoryCapacity; ++k) {
    // (1, 2) is an inner edge, as 1 + 2 is odd, so each entry is a move the editor could have
    // made.
    s.history.x[k] = 1;
    s.history.y[k] = 2;
    s.history.oldValue[k] = EDGE_LINE;
  }
  const Bytes stored = EncodePuzzleFile(s);
  EXPECT_EQ(stored[4], '=');
  EXPECT_EQ(stored[5], 143);
  EXPECT_EQ(stored[6], '1');
  EXPECT_EQ(stored[7], 48 + 99);
  PuzzleState read;
  ASSERT_FALSE(DecodePuzzleFile(stored, read));
  EXPECT_EQ(read.openCells, 1395);
  EXPECT_EQ(read.historyLength, 199);
}

// A state with every kind of code in random places, as the program could
// have it in solving mode after the solver and some moves.
PuzzleState RandomState(int w, int h, std::mt19937& rng) {
  PuzzleState s = PaintedEmptyBoard(w, h);
  // Takes the remainder directly, giving 0 to n - 1. The standard fixes the numbers of mt19937 but
  // not those of its distributions, so a seed gives the same boards with every library.
  auto pick = [&](int n) { return static_cast<int>(rng() % n); };
  static const std::uint8_t cellCodes[] = {0, 1, 2, 10, 11, 12};
  // Runs strictly inside the border, and corners match neither test below, so both keep the codes
  // of the empty board, the ones the reader insists on.
  for (int x = 1; x < 2 * w; ++x) {
    for (int y = 1; y < 2 * h; ++y) {
      if (IsCellPosition(x, y)) s.board[GridIndex(x, y)] = cellCodes[pick(6)];
      if (IsEdgePosition(x, y)) s.board[GridIndex(x, y)] = static_cast<std::uint8_t>(pick(3));
    }
  }
  s.mode = MODE_SOLVE_MOVES;
  s.openCells = pick(kMaxOpenCells + 1);
  s.historyLength = pick(200);
  for (int k = 0; k < kHistoryCapacity; ++k) {
    // An inner edge: x + y odd, strictly inside.
    int x = 1 + pick(2 * w - 1);
    int y = 1 + pick(2 * h - 1);
    // One step in y flips the parity of x + y and turns a cell or corner into an edge. At the last
    // inner row the step goes back: with h = 7, (3, 13) becomes (3, 12), since y = 14 would be the
    // border.
    if (!IsEdgePosition(x, y)) y = (y + 1 < 2 * h) ? y + 1 : y - 1;
    s.history.x[k] = static_cast<std::uint8_t>(x);
    s.history.y[k] = static_cast<std::uint8_t>(y);
    // Never a cross, because the reader refuses a cross as an old value.
    s.history.oldValue[k] = pick(2) ? EDGE_LINE : EDGE_UNDECIDED;
  }
  return s;
}

TEST(PuzzleFileTest, RoundTripKeepsEveryFieldForManySizes) {
  std::mt19937 rng(12345);
  const std::pair<int, int> sizes[] = {{6, 6}, {10, 10}, {13, 10}, {10, 13}, {7, 45}, {31, 6}, {31, 45}, {17, 23}};
  for (auto [w, h] : sizes) {
    for (int mode = 0; mode <= 3; ++mode) {
      PuzzleState s = RandomState(w, h, rng);
      s.mode = mode;
      // Modes 0 to 3 give layout states 0, 1, 2, 0, so each valid value of both is written for
      // each size.
      s.layoutState = mode % 3;
      // A larger board held before: positions beyond the file's board keep it.
      PuzzleState read = RandomState(31, 45, rng);
      const Grid before = read.board;
      const auto problem = DecodePuzzleFile(EncodePuzzleFile(s), read);
      // The streamed text is evaluated only when the assertion fails, so problem is dereferenced
      // only when it holds something.
      ASSERT_FALSE(problem) << w << "x" << h << " mode " << mode << ": " << problem->reason;
      ExpectSameFileFields(s, read);
      for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
          if (x > 2 * w || y > 2 * h) {
            ASSERT_EQ(read.board[GridIndex(x, y)], before[GridIndex(x, y)]);
          }
        }
      }
    }
  }
}

TEST(PuzzleFileTest, ReadingTouchesNothingButTheFileFields) {
  std::mt19937 rng(7);
  const PuzzleState s = RandomState(9, 8, rng);
  PuzzleState read = PaintedEmptyBoard(6, 6);
  // These four fields have no place in the file; even a successful read must leave the earlier
  // status standing.
  read.statusCode = STATUS_UNREADABLE;
  read.resizePending = RESIZE_NONE;
  read.alternativeMark = {4, 5};
  read.lineCount = 17;
  ASSERT_FALSE(DecodePuzzleFile(EncodePuzzleFile(s), read));
  EXPECT_EQ(read.statusCode, STATUS_UNREADABLE);
  EXPECT_EQ(read.resizePending, RESIZE_NONE);
  EXPECT_EQ(read.alternativeMark, (BoardPosition{4, 5}));
  EXPECT_EQ(read.lineCount, 17);
}

// Logical offsets of an 8 x 7 file (17 x 15 positions).
constexpr int kW = 8, kH = 7;
// Skips the 8 header bytes and x whole columns of 15 positions. (3, 3) is at 8 + 45 + 3 = 56.
constexpr std::size_t BoardOffset(int x, int y) { return 8 + static_cast<std::size_t>(x) * (2 * kH + 1) + y; }
// The history begins at 8 + 17 * 15 = 263, with field 0 for x, 1 for y and 2 for the old value.
// Entry 199's y is at 263 + 597 + 1 = 861.
constexpr std::size_t HistoryOffset(int k, int field) {
  return 8 + static_cast<std::size_t>(2 * kW + 1) * (2 * kH + 1) + 3 * k + field;
}

// One byte to overwrite in a good file. The value is the raw byte, so codes and counters carry
// their 48, while mode, layout state and dimensions do not.
struct Refusal {
  const char* what;
  std::size_t offset;
  std::uint8_t value;
  // Differs from offset where two bytes are judged together: a counter too large as a whole is
  // reported at its second byte.
  std::size_t expectedOffset;
};

TEST(PuzzleFileTest, RefusesWhatTheProgramCouldNeverHaveWritten) {
  const Refusal cases[] = {
      {"mode 4", 0, 4, 0},
      {"mode 255", 0, 255, 0},
      {"layout state 3", 1, 3, 1},
      {"width 5", 2, 5, 2},
      {"width 32", 2, 32, 2},
      {"height 5", 3, 5, 3},
      {"height 46", 3, 46, 3},
      {"counter byte below 48", 4, 47, 4},
      {"counter remainder below 48", 5, 0, 5},
      {"open cells 1396", 4, 48 + 13, 5},  // with the remainder 96 set below
      {"open cells remainder 100", 5, 48 + 100, 5},
      {"history length 200", 6, 48 + 2, 7},
      {"board byte below 48", BoardOffset(3, 3), 40, BoardOffset(3, 3)},
      {"cell code 3", BoardOffset(3, 3), 48 + 3, BoardOffset(3, 3)},
      {"cell code 13", BoardOffset(5, 7), 48 + 13, BoardOffset(5, 7)},
      {"edge code 3", BoardOffset(2, 3), 48 + 3, BoardOffset(2, 3)},
      {"edge code 10", BoardOffset(3, 4), 48 + 10, BoardOffset(3, 4)},
      {"inner corner 1", BoardOffset(2, 2), 48 + 1, BoardOffset(2, 2)},
      {"border edge undecided", BoardOffset(0, 3), 48, BoardOffset(0, 3)},
      {"border line", BoardOffset(16, 5), 48 + 2, BoardOffset(16, 5)},
      {"border corner 0", BoardOffset(16, 14), 48, BoardOffset(16, 14)},
      {"history x off the board", HistoryOffset(150, 0), 48 + 17, HistoryOffset(150, 0)},
      {"history y off the board", HistoryOffset(199, 1), 48 + 15, HistoryOffset(199, 1)},
      {"history old value cross", HistoryOffset(0, 2), 48 + 1, HistoryOffset(0, 2)},
      {"history old value 3", HistoryOffset(42, 2), 48 + 3, HistoryOffset(42, 2)},
      {"history byte below 48", HistoryOffset(3, 1), 47, HistoryOffset(3, 1)},
  };
  const PuzzleState good = PaintedEmptyBoard(kW, kH);
  for (const Refusal& c : cases) {
    Bytes logical = EncodePuzzleFileLogical(good);
    logical[c.offset] = c.value;
    // 13 hundreds and 96 make 1396, one above the limit; the table entry alone would give a valid
    // 1300.
    if (std::string(c.what) == "open cells 1396") logical[5] = 48 + 96;
    if (std::string(c.what) == "history length 200") logical[7] = 48;
    // No logical 10 in an 8 x 7 header but the trailer, so logical and
    // stored offsets agree up to there.
    Bytes stored;
    // The line ends are put in by hand because the altered bytes no longer come from a PuzzleState
    // that EncodePuzzleFile could take.
    for (std::uint8_t b : logical) {
      if (b == 10) stored.push_back(13);
      stored.push_back(b);
    }
    PuzzleState live = PaintedEmptyBoard(10, 10);
    live.board[GridIndex(1, 1)] = CELL_WHITE;
    const PuzzleState before = live;
    const auto problem = DecodePuzzleFile(stored, live);
    ASSERT_TRUE(problem) << c.what;
    EXPECT_EQ(problem->offset, c.expectedOffset) << c.what << ": " << problem->reason;
    EXPECT_FALSE(problem->reason.empty());
    ExpectSameState(before, live);
  }
}

// A refused board code is explained by what the position is.
TEST(PuzzleFileTest, RefusedBoardCodeNamesThePositionAndWhatItIs) {
  struct Case {
    int x, y;
    std::uint8_t code;
    const char* reason;
  };
  const Case cases[] = {
      {3, 3, 3, "board position (3, 3) holds code 3, which no cell can hold"},
      {2, 3, 3, "board position (2, 3) holds code 3, which no edge can hold"},
      {2, 2, 1, "board position (2, 2) holds code 1, which no inner corner can hold"},
      {0, 3, 0, "board position (0, 3) holds code 0, which no border position can hold"},
      {16, 14, 2, "board position (16, 14) holds code 2, which no border position can hold"},
  };
  for (const Case& c : cases) {
    Bytes stored = EncodePuzzleFile(PaintedEmptyBoard(kW, kH));
    // Logical offsets work on the stored bytes here, since neither 8 nor 7 is a 10 and nothing
    // before the trailer takes two bytes.
    stored[BoardOffset(c.x, c.y)] = static_cast<std::uint8_t>(48 + c.code);
    PuzzleState live;
    const auto problem = DecodePuzzleFile(stored, live);
    ASSERT_TRUE(problem) << c.reason;
    EXPECT_EQ(problem->reason, c.reason);
  }
}

TEST(PuzzleFileTest, ErrorOffsetCountsStoredBytes) {
  // With a width and height of 10 each stored as two bytes, logical byte k
  // of the board is stored byte k + 2.
  Bytes stored = EncodePuzzleFile(PaintedEmptyBoard(10, 10));
  // Board (1, 1), a cell, is logical byte 8 + 21 + 1.
  ASSERT_EQ(stored[10 + 22], '0');
  // Code 7 is none of the codes a cell can hold. An offset counted in logical bytes would come out
  // as 30 instead of 32.
  stored[10 + 22] = '7';
  PuzzleState live;
  const auto problem = DecodePuzzleFile(stored, live);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->offset, 32u);
}

// The entries that undo would read must be moves the editor could make.
TEST(PuzzleFileTest, HistoryEntriesBelowTheLengthMustBeInnerEdgesWhereUndoCanReachThem) {
  struct Case {
    int mode;
    int historyLength;
    // Position of the last entry below the length; the entries before it are valid.
    int x, y;
    bool accepted;
  };
  const Case cases[] = {
      // A size change zeroes the entries and keeps the length: still loads.
      {MODE_CREATE, 5, 0, 0, true},
      {MODE_AUTO_SOLVED, 5, 0, 0, true},
      {MODE_SOLVE_MOVES, 5, 0, 0, false},
      {MODE_SOLVE_MOVES, 5, 3, 3, false},    // a cell
      {MODE_SOLVE_MOVES, 5, 0, 3, false},    // a border edge
      {MODE_SOLVE_MOVES, 5, 16, 3, false},   // the right border
      {MODE_SOLVE_MOVES, 5, 3, 14, false},   // the bottom border
      {MODE_SOLVE_MOVES, 5, 2, 2, false},    // a corner
      {MODE_SOLVE_MOVES, 5, 2, 3, true},
      {MODE_SOLVE_MOVES, 5, 15, 14 - 1, false},  // 15 + 13 even: a cell
      {MODE_SOLVE_MOVES, 5, 14, 13, true},
      {MODE_SOLVE_MOVES, 0, 0, 0, true},      // nothing below the length
      {MODE_SOLVE, 1, 0, 0, false},           // the next press makes it mode 2
      {MODE_SOLVE, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    PuzzleState s = PaintedEmptyBoard(kW, kH);
    s.mode = c.mode;
    s.historyLength = c.historyLength;
    // Fills the entries before the last with (2, 1), an inner edge, so that only the last one
    // decides. For lengths 0 and 1 the loop does nothing.
    for (int k = 0; k < c.historyLength - 1; ++k) {
      s.history.x[k] = 2;
      s.history.y[k] = 1;
    }
    if (c.historyLength > 0) {
      s.history.x[c.historyLength - 1] = static_cast<std::uint8_t>(c.x);
      s.history.y[c.historyLength - 1] = static_cast<std::uint8_t>(c.y);
    }
    PuzzleState read;
    const auto problem = DecodePuzzleFile(EncodePuzzleFile(s), read);
    EXPECT_EQ(!problem, c.accepted) << "mode " << c.mode << " entry (" << c.x << ", " << c.y << ")";
    if (problem && c.historyLength > 0) {
      // The entry is reported at its y, the byte that completes the position. For length 5 that is
      // 263 + 12 + 1 = 276.
      EXPECT_EQ(problem->offset, HistoryOffset(c.historyLength - 1, 1));
    }
  }
}

}  // namespace
}  // namespace tobira
