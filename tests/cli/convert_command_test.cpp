/*
 * Runs the convert and solve commands in-process on files in a temporary directory and compares
 * their output byte for byte with what the library's own encoder gives. Composed turns a text grid
 * into the expected state, EncodePuzzleFile turns that into bytes, and ReadBytes fetches what the
 * command wrote. Refused inputs are made by damaging a valid encoding at a known offset, so the
 * error text can be predicted exactly. The solve tests share the convert fixture and repeat the
 * command's steps on a state of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "formats/puzzle_file.h"
#include "formats/text_grid.h"
#include "solver/solver.h"
#include "tests/cli/run_command.h"
#include "tests/support/temp_files.h"

namespace tobira::cli {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Four white circles in columns 3 and 4 of the top two rows, and a black one at column 0, row 3.
const char* const kGrid =
    "...oo.\n"
    "...oo.\n"
    "......\n"
    "x.....\n"
    "......\n"
    "......\n";

using Result = tobira::testing::CommandResult;

Result Convert(std::vector<std::string> args) {
  return tobira::testing::RunCommand(RunConvert, "convert", std::move(args));
}
Result Solve(std::vector<std::string> args) {
  return tobira::testing::RunCommand(RunSolve, "solve", std::move(args));
}

Bytes ReadBytes(const std::string& path) {
  // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty vector, so
  // a missing output shows up as a mismatch.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The grid's puzzle as the window holds it once the circles are placed.
PuzzleState Composed(const char* grid) {
  textgrid::TextGrid g;
  textgrid::ReadError e;
  EXPECT_TRUE(textgrid::ParseTextGrid(grid, g, e));
  PuzzleState s;
  textgrid::LoadIntoState(g, s);
  // The layout state is the second byte of the file, so it must be set to painted before encoding
  // or the comparison with the command's output fails.
  s.layoutState = LAYOUT_PAINTED;
  return s;
}

class ConvertCommand : public tobira::testing::TempDir {
 protected:
  std::string WriteBytes(const std::string& name, const Bytes& bytes) {
    // Building the string from a range keeps zero bytes, which a puzzle file has from its first
    // byte on in creation mode.
    return Write(name, std::string(bytes.begin(), bytes.end()));
  }
};

TEST_F(ConvertCommand, TextGridBecomesTheFileTheWindowWouldSave) {
  const std::string in = Write("p.txt", kGrid);
  const std::string out = PathOf("p.tbr");
  const Result r = Convert({in, out});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  const Bytes bytes = ReadBytes(out);
  EXPECT_EQ(bytes, EncodePuzzleFile(Composed(kGrid)));
  // Guards the slice below, which would read past the end of a shorter file.
  ASSERT_GE(bytes.size(), 8u);
  // Mode 0, layout state 2 (painted), width 6 and height 6 as raw bytes, then digits written as
  // characters.
  EXPECT_EQ((Bytes{bytes.begin(), bytes.begin() + 8}), (Bytes{0, 2, 6, 6, '0', '0', '0', '0'}));
}

TEST_F(ConvertCommand, PuzzleFileBecomesATextGridOfItsCircles) {
  PuzzleState s = Composed(kGrid);
  // Position (7, 1) is the cell in column (7 - 1) / 2 = 3 of the top row, a white circle, so the
  // writer has to take the offset off again to print 'o'.
  s.board[GridIndex(7, 1)] += RESOLVED_OFFSET;  // resolved marks, lines and
  s.board[GridIndex(2, 1)] = EDGE_LINE;         // moves are left out
  s.mode = MODE_AUTO_SOLVED;
  const std::string in = WriteBytes("solved.tbr", EncodePuzzleFile(s));
  const Result r = Convert({in, PathOf("back.txt")});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const Bytes text = ReadBytes(PathOf("back.txt"));
  EXPECT_EQ(std::string(text.begin(), text.end()), kGrid);

  // Recognised by its first byte whatever its name; '-' is standard output.
  const std::string renamed = WriteBytes("solved.dat", EncodePuzzleFile(s));
  const Result toStdout = Convert({renamed, "-"});
  ASSERT_EQ(toStdout.status, kExitOk) << toStdout.err;
  EXPECT_EQ(toStdout.out, kGrid);
}

TEST_F(ConvertCommand, RefusedFileGivesOneLineWithTheOffsetAndWritesNothing) {
  Bytes bytes = EncodePuzzleFile(Composed(kGrid));
  // The 8-byte header is followed by the board, column by column, with 2 * 6 + 1 = 13 positions in
  // each. Position (1, 1) is therefore byte 8 + 13 + 1 = 22, the offset the message must name.
  bytes[8 + 13 + 1] = '9';  // board (1, 1)
  const std::string in = WriteBytes("bad.tbr", bytes);
  // Both output kinds are tried, since a refused input must leave no file behind whichever writer
  // was chosen.
  for (const std::string out : {"out.txt", "out.tbr"}) {
    const Result r = Convert({in, PathOf(out)});
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tobira-cli: '" + in +
                         "': byte 22: board position (1, 1) holds code 9, which no cell can hold\n");
    EXPECT_FALSE(std::filesystem::exists(PathOf(out)));
  }
  Bytes truncated = EncodePuzzleFile(Composed(kGrid));
  // The header and the 13 * 13 board alone take 8 + 169 = 177 bytes, so the cut falls inside the
  // board. The message names offset 100, the first byte that is not there.
  truncated.resize(100);
  const std::string shortFile = WriteBytes("short.tbr", truncated);
  const Result r = Convert({shortFile, PathOf("out.txt")});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("byte 100: the file ends"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

TEST_F(ConvertCommand, ArgumentsAndUnwritableOutput) {
  // Exactly two names are required: none, one and three are each refused.
  EXPECT_EQ(Convert({}).status, kExitUsage);
  EXPECT_EQ(Convert({"a"}).status, kExitUsage);
  EXPECT_EQ(Convert({"a", "b", "c"}).status, kExitUsage);
  EXPECT_EQ(Convert({"--bogus", "a", "b"}).status, kExitUsage);
  const Result help = Convert({"--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_NE(help.out.find("Usage: tobira-cli convert"), std::string::npos);

  // The input is valid and the directory of the output does not exist, so the failure comes from
  // writing.
  const Result r = Convert({Write("p.txt", kGrid), PathOf("missing/p.tbr")});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

// Long and short options alike are named back, with the command's own help.
TEST(UnknownOption, IsNamedWithTheCommandsHelp) {
  struct Case {
    Result (*run)(std::vector<std::string>);
    const char* option;
    const char* expected;
  };
  const Case cases[] = {
      {Convert, "--bogus", "tobira-cli convert: unknown option '--bogus'\n"
                           "Try 'tobira-cli convert --help'.\n"},
      {Convert, "-z", "tobira-cli convert: unknown option '-z'\n"
                      "Try 'tobira-cli convert --help'.\n"},
      {Solve, "--bogus", "tobira-cli solve: unknown option '--bogus'\n"
                         "Try 'tobira-cli solve --help'.\n"},
      {Solve, "-z", "tobira-cli solve: unknown option '-z'\n"
                    "Try 'tobira-cli solve --help'.\n"},
  };
  for (const Case& c : cases) {
    // Neither "a" nor "b" is meant to exist; the unknown option must be reported before any
    // complaint about files, or the exact comparison fails.
    const Result r = c.run({c.option, "a", "b"});
    EXPECT_EQ(r.status, kExitUsage) << c.option;
    EXPECT_EQ(r.err, c.expected);
    EXPECT_EQ(r.out, "") << c.option;
  }
}

using SolveToFile = ConvertCommand;

TEST_F(SolveToFile, TextGridResultIsSavedAsAfterAutomaticSolve) {
  const std::string in = Write("p.txt", kGrid);
  const std::string out = PathOf("solved.tbr");
  const Result r = Solve({"--out", out, in});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // The report still goes to standard output when the result is saved to a file.
  EXPECT_NE(r.out.find("6 x 6"), std::string::npos);

  // Repeats what the command does after solving: automatic mode, painted layout and no recorded
  // moves. The solver call comes first so that these fields have the final say.
  PuzzleState expected = Composed(kGrid);
  SolvePuzzle(expected);
  expected.mode = MODE_AUTO_SOLVED;
  expected.layoutState = LAYOUT_PAINTED;
  expected.historyLength = 0;
  EXPECT_EQ(ReadBytes(out), EncodePuzzleFile(expected));
}

TEST_F(SolveToFile, PuzzleFileInputKeepsItsRecordedMoves) {
  PuzzleState s = Composed(kGrid);
  s.mode = MODE_SOLVE_MOVES;
  s.historyLength = 3;
  // Fills 150 entries although the length is 3, so the test can see whether entries beyond the
  // length survive the trip through the file.
  for (int k = 0; k < 150; ++k) {
    s.history.x[k] = 2;
    s.history.y[k] = 3;
    s.history.oldValue[k] = EDGE_LINE;
  }
  s.board[GridIndex(2, 3)] = EDGE_LINE;
  const std::string in = WriteBytes("moves.tbr", EncodePuzzleFile(s));

  // The same verdict as from the text grid.
  const Result fromText = Solve({Write("p.txt", kGrid)});
  const Result fromFile = Solve({in});
  ASSERT_EQ(fromFile.status, kExitOk) << fromFile.err;
  // The first line of each report is cut off; from the first newline on, the two must agree.
  EXPECT_EQ(fromFile.out.substr(fromFile.out.find('\n')), fromText.out.substr(fromText.out.find('\n')));

  const std::string out = PathOf("solved.tbr");
  ASSERT_EQ(Solve({in, "--out", out}).status, kExitOk);
  // Starts from the state with its moves, not from the grid, because the old history entries are
  // expected in the output.
  PuzzleState expected = s;
  SolvePuzzle(expected);
  expected.mode = MODE_AUTO_SOLVED;
  expected.layoutState = LAYOUT_PAINTED;
  expected.historyLength = 0;
  const Bytes bytes = ReadBytes(out);
  EXPECT_EQ(bytes, EncodePuzzleFile(expected));
  PuzzleState read;
  // DecodePuzzleFile returns something that tests false on success.
  ASSERT_FALSE(DecodePuzzleFile(bytes, read));
  // The length was reset to 0, yet the last filled entry is still stored.
  EXPECT_EQ(read.history.x[149], 2);
  EXPECT_EQ(read.openCells, expected.openCells);
}

TEST_F(SolveToFile, RefusedInputOrUnwritableOutputFails) {
  Bytes bytes = EncodePuzzleFile(Composed(kGrid));
  // The first byte is the mode, and 7 lies above the highest accepted value, 3.
  bytes[0] = 7;
  const std::string in = WriteBytes("bad.tbr", bytes);
  const Result r = Solve({"--out", PathOf("x.tbr"), in});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_EQ(r.err, "tobira-cli: '" + in + "': byte 0: mode 7 is outside 0..3\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(std::filesystem::exists(PathOf("x.tbr")));

  const Result unwritable = Solve({"--out", PathOf("no/x.tbr"), Write("p.txt", kGrid)});
  EXPECT_EQ(unwritable.status, kExitUsage);
  EXPECT_NE(unwritable.err.find("cannot write '" + PathOf("no/x.tbr") + "'"), std::string::npos)
      << unwritable.err;
  // Here --out comes last with no value after it, which is refused as a usage error.
  EXPECT_EQ(Solve({Write("q.txt", kGrid), "--out"}).status, kExitUsage);
}

}  // namespace
}  // namespace tobira::cli
