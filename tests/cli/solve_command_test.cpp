/*
 * Exercises the solve subcommand at two levels. Tests write a puzzle into a temporary directory
 * and pass its path to Solve, which calls RunSolve in this process and hands back the exit status
 * with both captured streams. The expected numbers belong to the boards kSecondSolution and
 * kSolved, so they change together. The JSON test also solves the same file directly and compares
 * the boards cell by cell. The Program test goes through a shell to the built executable, with its
 * streams redirected to files that are read back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>

#include <regex>
#include <sstream>
#include <vector>

#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "solver/solver.h"
#include "tests/cli/run_command.h"
#include "tests/support/temp_files.h"

namespace tobira::cli {
namespace {

// A 6 x 6 puzzle with more than one loop. Several tests rely on its exact result, a loop of 30
// edges and a mark at grid position (7, 4), so moving a circle means updating the JSON, text and
// reference expectations together.
const char* const kSecondSolution =
    ".o..ox\n"
    ".ox..o\n"
    "..o.o.\n"
    "...o..\n"
    "xo.xo.\n"
    "...oo.\n";

// The loop is the outline of a block 4 cells wide and 2 high: 3 edges above, 3 below and 1 on each
// side, hence the line count of 8 expected below. The leading # line is not counted as a row.
const char* const kSolved =
    "# four white circles\n"
    "...oo.\n"
    "...oo.\n"
    "......\n"
    "......\n"
    "......\n"
    "......\n";

using Result = tobira::testing::CommandResult;

Result Solve(std::vector<std::string> args) {
  return tobira::testing::RunCommand(RunSolve, "solve", std::move(args));
}

using SolveCommand = tobira::testing::TempDir;

TEST_F(SolveCommand, JsonCarriesTheVerdictAndTheBoardCodes) {
  const std::string path = Write("second.txt", kSecondSolution);
  const Result r = Solve({"--json", path});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("\"status\": 5,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"lineCount\": 30,"), std::string::npos);
  EXPECT_NE(r.out.find("\"openCells\": 0,"), std::string::npos);
  EXPECT_NE(r.out.find("\"alternativeMark\": [7, 4],"), std::string::npos);
  EXPECT_NE(r.out.find("\"width\": 6,"), std::string::npos);
  EXPECT_NE(r.out.find("\"height\": 6,"), std::string::npos);
  EXPECT_EQ(r.out.find("\"stats\""), std::string::npos);

  // Every row string against the board of a direct run.
  PuzzleState state;
  std::string message;
  ASSERT_TRUE(LoadPuzzle(path, state, message));
  SolvePuzzle(state);
  std::vector<std::string> rows;
  // Matches only quoted strings made wholly of 0-9 and a-c. A key such as "status" contains other
  // letters, so the 13 matches required below are the board rows alone.
  const std::regex row("\"([0-9a-c]+)\"");
  for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), row);
       it != std::sregex_iterator(); ++it)
    rows.push_back((*it)[1]);
  ASSERT_EQ(rows.size(), 13u);
  for (int y = 0; y < 13; ++y) {
    ASSERT_EQ(rows[y].size(), 13u);
    for (int x = 0; x < 13; ++x) {
      // A 6 x 6 puzzle has a 13 x 13 grid (2 * 6 + 1): cell (c, r) sits at (2c + 1, 2r + 1), with
      // edges between cells. The JSON lists rows from the top, so y picks the string and x the
      // character.
      const int v = state.board[GridIndex(x, y)];
      // One character per code keeps each row 13 long: 0 to 9 are digits, then 10 is 'a', 11 is
      // 'b' and 12 is 'c'.
      EXPECT_EQ(rows[y][x], v < 10 ? '0' + v : 'a' + v - 10) << x << "," << y;
    }
  }
  EXPECT_EQ(rows[4][7], '1');   // the marked edge is a cross here
  EXPECT_EQ(rows[1][1], 'a');   // a resolved plain cell
  EXPECT_EQ(rows[1][3], 'b');   // a resolved white circle
  EXPECT_EQ(rows[1][11], 'c');  // a resolved black circle
}

TEST_F(SolveCommand, StatsAreAddedToEitherOutput) {
  const std::string path = Write("solved.txt", kSolved);
  const Result json = Solve({"--stats", "--json", path});
  ASSERT_EQ(json.status, kExitOk);
  EXPECT_NE(json.out.find("\"status\": 0,"), std::string::npos);
  EXPECT_NE(json.out.find("\"lineCount\": 8,"), std::string::npos);
  EXPECT_TRUE(std::regex_search(json.out, std::regex("\"trialSearchCalls\": [1-9]")));
  // The line end straight after the number shows that no comma follows, so this is the last field
  // of its object.
  EXPECT_TRUE(std::regex_search(json.out, std::regex("\"seconds\": [0-9]+\\.[0-9]+\n")));
  const Result text = Solve({path, "--stats"});
  ASSERT_EQ(text.status, kExitOk);
  EXPECT_NE(text.out.find("local-rule passes:"), std::string::npos);
  EXPECT_NE(text.out.find("trial searches:"), std::string::npos);
  EXPECT_NE(text.out.find("time:"), std::string::npos);
}

// --reference adds the rule-by-rule solver's counts and whether the two
// results agree; the verdict and board printed are the program's solver's.
TEST_F(SolveCommand, ReferenceCountsBesideTheSolversOwn) {
  const std::string path = Write("second.txt", kSecondSolution);
  const Result json = Solve({"--json", "--reference", path});
  ASSERT_EQ(json.status, kExitOk) << json.err;
  EXPECT_NE(json.out.find("\"status\": 5,"), std::string::npos);
  EXPECT_NE(json.out.find("\"alternativeMark\": [7, 4],"), std::string::npos);
  EXPECT_NE(json.out.find("\"stats\": {"), std::string::npos);
  EXPECT_TRUE(std::regex_search(
      json.out, std::regex("\"referenceStats\": \\{\n    \"localRulePasses\": [1-9]")))
      << json.out;
  EXPECT_NE(json.out.find("\"referenceAgrees\": true\n}"), std::string::npos);
  const Result text = Solve({path, "--reference"});
  ASSERT_EQ(text.status, kExitOk);
  // find returns the first match. If the solver's own counts were missing, this would hit the line
  // inside the reference block, which starts after ref, and the order check below would fail.
  const auto own = text.out.find("local-rule passes:");
  const auto ref = text.out.find("reference solver (rule by rule):\nlocal-rule passes:");
  EXPECT_NE(own, std::string::npos);
  EXPECT_NE(ref, std::string::npos);
  EXPECT_LT(own, ref);
  EXPECT_NE(text.out.find("results agree:         yes\n"), std::string::npos) << text.out;
}

TEST_F(SolveCommand, TextOutputShowsTheVerdictInEnglishAndTheBoard) {
  const Result second = Solve({Write("second.txt", kSecondSolution)});
  ASSERT_EQ(second.status, kExitOk);
  EXPECT_NE(second.out.find(": 6 x 6\nthe puzzle has a second solution; the edge marked * is a "
                            "line in another one\n"),
            std::string::npos)
      << second.out;
  // The command line speaks English only: no byte of the window's Japanese.
  EXPECT_EQ(std::count_if(second.out.begin(), second.out.end(),
                          [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
            0)
      << second.out;
  // The board: 6 cell rows and 5 edge rows between the two rules; the edge
  // (7, 4) below cell (3, 1) carries the mark.
  std::istringstream lines(second.out);
  std::vector<std::string> board;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && (line[0] == '|' || line[0] == '+')) board.push_back(line);
  ASSERT_EQ(board.size(), 13u);
  EXPECT_EQ(board[0], "+" + std::string(23, '-') + "+");
  EXPECT_EQ(board[4][1 + 4 * 3 + 1], '*') << board[4];
  EXPECT_EQ(board[1].substr(0, 8), "| .---o-");

  std::string empty;
  for (int j = 0; j < 6; ++j) empty += "......\n";
  const Result stuck = Solve({Write("empty.txt", empty)});
  // A verdict of "cannot solve" is still a completed run, so the status is the same as for a
  // solved puzzle.
  ASSERT_EQ(stuck.status, kExitOk) << stuck.err;
  EXPECT_NE(stuck.out.find(" x 6\nthis solver cannot solve the puzzle\n"), std::string::npos)
      << stuck.out;

  const Result solved = Solve({Write("solved.txt", kSolved)});
  EXPECT_NE(solved.out.find("\nsolved: one loop through every circle\n"), std::string::npos);

  // A white circle in a corner has no straight way through, so no loop can exist. The five blank
  // lines are not rows: 1 + 5 rows still make a height of 6.
  const Result bad = Solve({Write("bad.txt", "o.....\n" + std::string(5, '\n') +
                                                 "......\n......\n......\n......\n......\n")});
  EXPECT_NE(bad.out.find(" x 6\nthe puzzle is not consistent\n"), std::string::npos)
      << bad.out << bad.err;
}

struct BadInput {
  const char* name;
  const char* content;  // nullptr: no file at all
  const char* expected; // after "tobira-cli: 'PATH'"
};

// TempDir already brings the gtest fixture base, so only the parameter interface is added here.
class SolveBadInput : public tobira::testing::TempDir,
                      public ::testing::WithParamInterface<BadInput> {};

TEST_P(SolveBadInput, OneMessageAndStatusTwoWithoutSolving) {
  const BadInput& c = GetParam();
  const std::string path = c.content ? Write("puzzle.txt", c.content) : PathOf("nothing.txt");
  const Result r = Solve({"--json", path});
  EXPECT_EQ(r.status, kExitUsage);
  // Even with --json, a failed read leaves standard output empty, so a consumer never receives a
  // partial document.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "tobira-cli: '" + path + "'" + c.expected + "\n");
}

// Positions count from 1. In "..o?.." the stray character is the fourth, giving 3:4; in the ragged
// case column 7 is the first cell beyond the 6 of row 1. A wrong row count concerns the whole file
// and carries no position.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolveBadInput,
    ::testing::Values(
        BadInput{"MissingFile", nullptr, ": cannot open: No such file or directory"},
        BadInput{"StrayCharacter", "......\n......\n..o?..\n......\n......\n......\n",
                 ":3:4: unexpected '?' (a cell is '.', 'o' or 'w' for white, 'x' or 'b' for "
                 "black)"},
        BadInput{"RaggedRows", "......\n......\n.......\n......\n......\n......\n",
                 ":3:7: row of 7 cells, but the first row (line 1) has 6"},
        BadInput{"TooSmall", "......\n......\n......\n......\n......\n",
                 ": 5 rows; a puzzle has 6 to 45 rows"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SolveArguments, UsageErrorsAndHelp) {
  Result r = Solve({});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("missing PUZZLE"), std::string::npos);
  // Two puzzles make a run of many, where puzzles that cannot be read fail
  // one by one and the arguments themselves are usable.
  r = Solve({"a.txt", "b.txt"});
  // Relies on neither file existing in the working directory. Status 1 keeps failed puzzles apart
  // from kExitUsage, which the next call gets for giving two puzzles a single --out.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("2 puzzles: 0 done, 2 failed"), std::string::npos) << r.err;
  r = Solve({"a.txt", "b.txt", "--out", "c.tbr"});
  EXPECT_EQ(r.status, kExitUsage);
  r = Solve({"--frobnicate", "a.txt"});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("unknown option '--frobnicate'"), std::string::npos) << r.err;
  r = Solve({"--help"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_NE(r.out.find("Usage: tobira-cli solve"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

// The installed program: exit statuses and where its messages go.
int RunProgram(const std::string& args, const std::string& outFile, const std::string& errFile) {
  // args reaches the shell as written, so callers quote paths themselves. Each redirection
  // truncates its file, which lets one pair of files serve several runs in turn.
  const std::string command =
      std::string("'") + TOBIRA_CLI + "' " + args + " >'" + outFile + "' 2>'" + errFile + "'";
  // system returns a wait status rather than the exit code, so it must be unpacked; -1 stands for
  // a run that gave no exit status.
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST_F(SolveCommand, FirstLineNamesThePuzzleQuotedWithEscapes) {
  // A name with a line end and an ESC stays on one line and drives no
  // terminal; a puzzle given as the argument itself is cut.
  const std::string path = Write("a\nb\x1b[31m.txt", kSolved);
  const Result named = Solve({path});
  ASSERT_EQ(named.status, kExitOk) << named.err;
  // Only the text up to the first line end is compared, so an unescaped line end in the name would
  // cut it off after "a" and fail.
  EXPECT_EQ(named.out.substr(0, named.out.find('\n')),
            "'" + path.substr(0, path.rfind('/') + 1) + "a\\nb\\x1B[31m.txt': 6 x 6");
  const std::string url = "https://puzz.link/p?mashu/6/6/120ai91fa010";
  const Result given = Solve({url});
  ASSERT_EQ(given.status, kExitOk) << given.err;
  // The argument has 42 characters; the first 40 are shown, and the dots follow the closing quote.
  EXPECT_EQ(given.out.substr(0, given.out.find('\n')), "'" + url.substr(0, 40) + "'...: 6 x 6");
}

// A file that cannot be opened also reads as an empty string. The stream buffer iterators keep
// white space and line ends as they are.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Program = tobira::testing::TempDir;

TEST_F(Program, ExitStatusesAndStreams) {
  const std::string out = PathOf("out"), err = PathOf("err");
  EXPECT_EQ(RunProgram("solve '" + Write("p.txt", kSecondSolution) + "'", out, err), 0);
  EXPECT_NE(Slurp(out).find("the puzzle has a second solution"), std::string::npos);
  EXPECT_EQ(Slurp(err), "");

  EXPECT_EQ(RunProgram("solve '" + PathOf("none.txt") + "'", out, err), 2);
  EXPECT_EQ(Slurp(out), "");
  EXPECT_NE(Slurp(err).find("none.txt': cannot open"), std::string::npos);

  EXPECT_EQ(RunProgram("--help", out, err), 0);
  EXPECT_NE(Slurp(out).find("solve"), std::string::npos);
  EXPECT_EQ(RunProgram("", out, err), 2);
  EXPECT_EQ(RunProgram("frobnicate", out, err), 2);
  EXPECT_NE(Slurp(err).find("unknown command 'frobnicate'"), std::string::npos);
}

}  // namespace
}  // namespace tobira::cli
