/*
 * Feeds text drawings of puzzles to the parser and checks the grid or the error that comes back.
 * Bad texts share one parameterized test of line, column and message start. A good grid is also
 * loaded into a puzzle state and formatted back to text, and the file reader is checked for
 * putting the path before its messages.
 */
#include "formats/text_grid.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/temp_files.h"
#include "tests/support/published_puzzles.h"

namespace tobira::textgrid {
namespace {

// Also pads the bad texts to a valid number of rows, so that the intended fault is the one found.
std::string Rows(int width, int height, char c = '.') {
  std::string s;
  for (int j = 0; j < height; ++j) s += std::string(width, c) + "\n";
  return s;
}

// Lines and columns count from 1, including comment and blank lines. Column 0 means the row as a
// whole, and 0, 0 the whole text.
struct BadCase {
  const char* name;
  std::string text;
  int line;
  int column;
  const char* message;  // the start of the message
};

class BadTextGrid : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadTextGrid, NamesLineAndColumn) {
  const BadCase& c = GetParam();
  TextGrid grid;
  ReadError error;
  ASSERT_FALSE(ParseTextGrid(c.text, grid, error));
  EXPECT_EQ(error.line, c.line);
  EXPECT_EQ(error.column, c.column);
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;
}

// The first row sets the width. A short row is reported at its first missing cell (5 of 6 gives
// column 6), a long one at its first extra cell (7 against 6 gives column 7).
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTextGrid,
    ::testing::Values(
        BadCase{"StrayCharacter", "......\n......\n...q..\n" + Rows(6, 3), 3, 4,
                "unexpected 'q'"},
        BadCase{"StrayByte", "......\n.\xE3....\n" + Rows(6, 4), 2, 2, "unexpected byte 0xE3"},
        BadCase{"LeadingBlank", " ......\n" + Rows(6, 5), 1, 1, "unexpected ' '"},
        BadCase{"CommentNotAtLineStart", "......\n..#...\n" + Rows(6, 4), 2, 3,
                "unexpected '#'"},
        BadCase{"ShortRow", Rows(6, 3) + ".....\n" + Rows(6, 2), 4, 6,
                "row of 5 cells, but the first row (line 1) has 6"},
        BadCase{"LongRow", "# title\n" + Rows(6, 2) + ".......\n" + Rows(6, 3), 4, 7,
                "row of 7 cells, but the first row (line 2) has 6"},
        BadCase{"TooWide", Rows(32, 6), 1, 32, "row of 32 cells; a puzzle has 6 to 31 columns"},
        BadCase{"TooNarrow", "\n" + Rows(5, 6), 2, 0, "row of 5 cells; a puzzle has 6 to 31"},
        BadCase{"TooManyRows", Rows(6, 46), 46, 1, "more than 45 rows"},
        BadCase{"TooFewRows", Rows(6, 5), 0, 0, "5 rows; a puzzle has 6 to 45 rows"},
        BadCase{"Empty", "", 0, 0, "no rows of cells"},
        BadCase{"OnlyComments", "# nothing\n\n   \n", 0, 0, "no rows of cells"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseTextGrid, AcceptsEitherLetterInEitherCase) {
  TextGrid grid;
  ReadError error;
  // The carriage return, trailing blanks, comment and empty line are passed over, leaving 2 + 4 =
  // 6 rows.
  ASSERT_TRUE(ParseTextGrid("oOwW..\r\nxXbB..  \n# comment\n\n" + Rows(6, 4), grid, error))
      << error.message;
  EXPECT_EQ(grid.width, 6);
  EXPECT_EQ(grid.height, 6);
  EXPECT_EQ(grid.rows[0], "oooo..");
  EXPECT_EQ(grid.rows[1], "xxxx..");
}

TEST(ParseTextGrid, AcceptsTheLargestAndSmallestBoards) {
  TextGrid grid;
  ReadError error;
  EXPECT_TRUE(ParseTextGrid(Rows(31, 45), grid, error));
  EXPECT_EQ(grid.width, 31);
  EXPECT_EQ(grid.height, 45);
  EXPECT_TRUE(ParseTextGrid(Rows(6, 6), grid, error));
  // A leading UTF-8 byte order mark must be skipped, not reported as a stray byte.
  EXPECT_TRUE(ParseTextGrid("\xEF\xBB\xBF" + Rows(6, 6), grid, error)) << error.message;
}

TEST(LoadIntoState, PlacesCirclesInDoubledCoordinates) {
  TextGrid grid;
  ReadError error;
  ASSERT_TRUE(ParseTextGrid("o.....\n......\n......\n......\n......\n.....x\n.....o\n", grid,
                            error));
  PuzzleState state;
  // Leftovers from an earlier board would show up as 7.
  state.board.fill(7);
  LoadIntoState(grid, state);
  EXPECT_EQ(state.boardWidth, 6);
  EXPECT_EQ(state.boardHeight, 7);
  // Column c and row r, counted from 0, land on (2c + 1, 2r + 1), so column 5, row 5 is (11, 11).
  EXPECT_EQ(state.At(1, 1), CELL_WHITE);
  EXPECT_EQ(state.At(11, 11), CELL_BLACK);
  EXPECT_EQ(state.At(11, 13), CELL_WHITE);
  EXPECT_EQ(state.At(12, 13), EDGE_CROSS);
  // Lies outside this board's 13 x 15 positions and must be reset as well.
  EXPECT_EQ(state.board[GridIndex(20, 20)], EDGE_CROSS);
  EXPECT_EQ(FormatTextGrid(state),
            "o.....\n......\n......\n......\n......\n.....x\n.....o\n");
}

using ReadFile = tobira::testing::TempDir;

TEST_F(ReadFile, MessagesNameTheFile) {
  TextGrid grid;
  std::string message;
  const std::string missing = PathOf("missing.txt");
  EXPECT_FALSE(ReadTextGridFile(missing, grid, message));
  EXPECT_EQ(message, "'" + missing + "': cannot open: No such file or directory");

  const std::string bad = Write("bad.txt", "......\n..z...\n");
  // The text also has too few rows, yet the stray character is what gets reported.
  EXPECT_FALSE(ReadTextGridFile(bad, grid, message));
  EXPECT_EQ(message.rfind("'" + bad + "':2:3: unexpected 'z'", 0), 0u) << message;

  EXPECT_FALSE(ReadTextGridFile(dir_.string(), grid, message));
  EXPECT_EQ(message, "'" + dir_.string() + "': is a directory");
}

TEST(PublishedPuzzles, AllReadAsTextGrids) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TOBIRA_PUZZLE_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    TextGrid grid;
    std::string message;
    EXPECT_TRUE(ReadTextGridFile(entry.path().string(), grid, message)) << message;
    ++count;
  }
  // Without this, a nearly empty directory would pass with almost nothing checked.
  EXPECT_GT(count, 100);
}

}  // namespace
}  // namespace tobira::textgrid
