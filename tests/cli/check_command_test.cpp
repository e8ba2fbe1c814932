// tobira-cli check: its verdicts, the JSON fields and the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <sstream>

#include "cli/commands.h"
#include "formats/text_grid.h"
#include "solver/exact/exact_solver.h"
#include "tests/cli/run_command.h"
#include "tests/support/temp_files.h"
#include "tests/support/puzzle_generator.h"

namespace tobira::cli {
namespace {

// Two solutions (the automatic solver's worked example of a second one).
const char* const kTwo =
    ".o..ox\n.ox..o\n..o.o.\n...o..\nxo.xo.\n...oo.\n";
// One solution, the loop through the eight cells of columns 2-5, rows 0-1.
const char* const kOne = "...oo.\n...oo.\n......\n......\n......\n......\n";
// No solution: a white circle in a corner cannot be passed straight.
const char* const kNone = "o.....\n......\n......\n......\n......\n......\n";

using Result = tobira::testing::CommandResult;
using CheckCommand = tobira::testing::TempDir;

Result Check(std::vector<std::string> args) {
  return tobira::testing::RunCommand(RunCheck, "check", std::move(args));
}

std::string Field(const std::string& json, const std::string& name) {
  const std::regex re("\"" + name + "\": ([^,\\n]*)");
  std::smatch m;
  return std::regex_search(json, m, re) ? m[1].str() : "<missing>";
}

// The row strings of each entry of "boards".
std::vector<std::vector<std::string>> Boards(const std::string& json) {
  std::vector<std::vector<std::string>> out;
  const std::size_t start = json.find("\"boards\"");
  const std::size_t end = json.find("\"differences\"");
  std::istringstream in(json.substr(start, end - start));
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("\"rows\"") != std::string::npos) out.emplace_back();
    const std::size_t q = line.find('"');
    if (q != std::string::npos && line.find("rows") == std::string::npos &&
        line.find("boards") == std::string::npos) {
      out.back().push_back(line.substr(q + 1, line.rfind('"') - q - 1));
    }
  }
  return out;
}

TEST_F(CheckCommand, JsonOfTwoSolutionsHasBothBoardsAndTheirDifferences) {
  const Result r = Check({"--json", Write("two.txt", kTwo)});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(Field(r.out, "solutions"), "2");
  EXPECT_EQ(Field(r.out, "decided"), "true");
  EXPECT_EQ(Field(r.out, "width"), "6");
  EXPECT_EQ(Field(r.out, "height"), "6");
  EXPECT_EQ(Field(r.out, "grade"), "<missing>");
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\"milliseconds\": [0-9]+\\.[0-9]{3}\n")));

  const auto boards = Boards(r.out);
  ASSERT_EQ(boards.size(), 2u);
  // Each board is a mode-3 board of 13 rows of 13 codes: loop edges 2, every
  // other edge 1, cells resolved (a-c); and the differences, read off here
  // from the two boards in scan order, are the field "differences".
  std::string differences;
  for (int x = 0; x <= 12; ++x) {
    for (int y = 0; y <= 12; ++y) {
      for (const auto& rows : boards) {
        ASSERT_EQ(rows.size(), 13u);
        const char c = rows[y][x];
        if (IsEdgePosition(x, y)) {
          EXPECT_TRUE(c == '1' || c == '2') << x << "," << y;
        } else if (IsCellPosition(x, y)) {
          EXPECT_TRUE(c >= 'a' && c <= 'c') << x << "," << y;
        }
      }
      if (boards[0][y][x] != boards[1][y][x]) {
        differences += (differences.empty() ? "[" : ", [") + std::to_string(x) + ", " +
                       std::to_string(y) + "]";
      }
    }
  }
  EXPECT_FALSE(differences.empty());
  EXPECT_NE(r.out.find("\"differences\": [" + differences + "],"), std::string::npos) << r.out;
}

TEST_F(CheckCommand, JsonOfOneAndOfNone) {
  const Result one = Check({"--json", "--grade", Write("one.txt", kOne)});
  ASSERT_EQ(one.status, kExitOk) << one.err;
  EXPECT_EQ(Field(one.out, "solutions"), "1");
  EXPECT_EQ(Field(one.out, "grade"), "\"trial\"");
  EXPECT_EQ(Boards(one.out).size(), 1u);
  EXPECT_NE(one.out.find("\"differences\": [],"), std::string::npos);
  // Lines at the loop of the eight cells: 8 edges of code 2.
  int lines = 0;
  const auto boards = Boards(one.out);
  for (const auto& row : boards.at(0)) lines += std::count(row.begin(), row.end(), '2');
  EXPECT_EQ(lines, 8);

  const Result none = Check({"--json", "--grade", Write("none.txt", kNone)});
  ASSERT_EQ(none.status, kExitOk) << none.err;
  EXPECT_EQ(Field(none.out, "solutions"), "0");
  EXPECT_EQ(Field(none.out, "decided"), "true");
  EXPECT_EQ(Field(none.out, "grade"), "\"rules\"");
  EXPECT_NE(none.out.find("\"boards\": [],"), std::string::npos);
}

TEST_F(CheckCommand, TextNamesTheVerdictAndTheGradeAndDrawsTheSolutions) {
  const Result r = Check({"--grade", Write("two.txt", kTwo)});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_NE(r.out.find("several solutions"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("grade: trial"), std::string::npos);
  EXPECT_NE(r.out.find("solution 1:"), std::string::npos);
  EXPECT_NE(r.out.find("solution 2:"), std::string::npos);
  EXPECT_NE(r.out.find("* where two solutions differ"), std::string::npos);

  const Result none = Check({Write("none.txt", kNone)});
  EXPECT_NE(none.out.find("no solution"), std::string::npos);
  EXPECT_EQ(none.out.find("grade"), std::string::npos);
}

// The one loop of kOne, worked out by hand from its eight cells (columns
// 2-5 of rows 0 and 1): six edges along the rows and two across them.
TEST_F(CheckCommand, SharedOfOneSolutionIsItsLoopAndEveryOtherEdge) {
  const Result r = Check({"--json", "--shared", Write("one.txt", kOne)});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(Field(r.out, "solutions"), "1");
  EXPECT_NE(r.out.find("\"always\": [[5, 2], [6, 1], [6, 3], [8, 1], [8, 3], [10, 1], [10, 3], "
                       "[11, 2]],"),
            std::string::npos)
      << r.out;
  // 6 x 6 cells have 2 x 5 x 6 inner edges; all but the loop's are never lines.
  const std::size_t at = r.out.find("\"never\": [");
  ASSERT_NE(at, std::string::npos);
  const std::string never = r.out.substr(at, r.out.find('\n', at) - at);
  EXPECT_EQ(std::count(never.begin(), never.end(), '['), 1 + 52) << never;
  EXPECT_EQ(never.find("[5, 2]"), std::string::npos);

  const Result none = Check({"--json", "--shared", Write("none.txt", kNone)});
  EXPECT_NE(none.out.find("\"always\": [],\n  \"never\": [],"), std::string::npos) << none.out;
  // Without the option the fields are not there.
  EXPECT_EQ(Check({"--json", Write("one.txt", kOne)}).out.find("\"always\""), std::string::npos);
}

// With two solutions the shared edges lie within what the two boards have
// in common, and none is an edge where they differ.
TEST_F(CheckCommand, SharedOfTwoSolutionsIsWithinWhatTheirBoardsShare) {
  const Result r = Check({"--json", "--shared", Write("two.txt", kTwo)});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const auto boards = Boards(r.out);
  ASSERT_EQ(boards.size(), 2u);
  auto edgesOf = [&r](const std::string& name) {
    std::vector<std::pair<int, int>> out;
    const std::size_t at = r.out.find("\"" + name + "\": [");
    const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
    const std::regex pair("\\[([0-9]+), ([0-9]+)\\]");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), pair); it != std::sregex_iterator();
         ++it) {
      out.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    }
    return out;
  };
  const auto always = edgesOf("always"), never = edgesOf("never");
  EXPECT_FALSE(always.empty());
  EXPECT_FALSE(never.empty());
  for (auto [x, y] : always) {
    EXPECT_EQ(boards[0][y][x], '2') << x << "," << y;
    EXPECT_EQ(boards[1][y][x], '2') << x << "," << y;
  }
  for (auto [x, y] : never) {
    EXPECT_EQ(boards[0][y][x], '1') << x << "," << y;
    EXPECT_EQ(boards[1][y][x], '1') << x << "," << y;
  }
  const Result text = Check({"--shared", Write("two.txt", kTwo)});
  EXPECT_NE(text.out.find("shared edges: " + std::to_string(always.size()) +
                          " lines in every solution (- |), " + std::to_string(never.size()) +
                          " in none (x):"),
            std::string::npos)
      << text.out;
}

TEST_F(CheckCommand, TimeoutStopsTheCheckUndecided) {
  // A large loose board needs many rounds of the exact solver.
  std::mt19937_64 rng(3);
  PuzzleState state;
  puzzlegen::MakeLoopPuzzle(state, 31, 45, 0.6, rng, 0.5);
  const std::string path = Write("large.txt", textgrid::FormatTextGrid(state));
  const Result r = Check({"--json", "--timeout", "0.001", path});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(Field(r.out, "decided"), "false");
  const std::string n = Field(r.out, "solutions");
  EXPECT_TRUE(n == "0" || n == "1") << n;
  EXPECT_EQ(Boards(r.out).size(), static_cast<std::size_t>(std::stoi(n)));
}

// A timeout longer than the clock can count to is no timeout at all: the
// check decides as without one (the verdict of kOne is worked out above).
TEST_F(CheckCommand, TimeoutBeyondTheClockStillDecides) {
  const std::string path = Write("one.txt", kOne);
  // Written out in plain decimal, the only form --timeout takes.
  const std::string e99 = "1" + std::string(99, '0');
  const std::string e300 = "1" + std::string(300, '0');
  for (const std::string& huge : {e99, e300, std::string("10000000000000")}) {
    const Result r = Check({"--json", "--timeout", huge, path});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(Field(r.out, "decided"), "true") << huge;
    EXPECT_EQ(Field(r.out, "solutions"), "1") << huge;
  }
}

TEST_F(CheckCommand, BadArgumentsExitTwo) {
  const std::string path = Write("one.txt", kOne);
  for (const char* bad : {"0", "-1", "abc", "1s", "nan", "inf"}) {
    const Result r = Check({"--timeout", bad, path});
    EXPECT_EQ(r.status, kExitUsage) << bad;
    EXPECT_NE(r.err.find("--timeout"), std::string::npos) << r.err;
  }
  EXPECT_EQ(Check({"--timeout"}).status, kExitUsage);
  EXPECT_EQ(Check({}).status, kExitUsage);
  EXPECT_EQ(Check({"--frobnicate", path}).status, kExitUsage);
  EXPECT_EQ(Check({PathOf("missing.txt")}).status, kExitUsage);
  const Result help = Check({"--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_NE(help.out.find("--timeout SECONDS"), std::string::npos);
}

}  // namespace
}  // namespace tobira::cli
