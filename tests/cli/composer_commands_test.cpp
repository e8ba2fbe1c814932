// tobira-cli repair, redundant and generate: their output, JSON fields and
// exit statuses; the generator's seed giving the same puzzles with one
// thread and with two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "tests/cli/run_command.h"
#include "tests/support/temp_files.h"

namespace tobira {
namespace {

using testing::RunCommand;

// A unique 6 x 6 puzzle (its one loop found by the brute-force walk of the
// composer's tests) and the same with its circle at (1, 0) taken away.
constexpr const char* kUnique = ".o....\n....o.\n...o..\nx.o..o\n.o....\n....o.\n";
// Without the circle in row 0 the other circles no longer fix a single loop, so the commands must
// report several solutions.
constexpr const char* kSeveral = "......\n....o.\n...o..\nx.o..o\n.o....\n....o.\n";
// The loop runs straight through a white circle, which it cannot do in a corner, so no loop fits.
constexpr const char* kNone = "o.....\n......\n......\n......\n......\n......\n";

// Adds nothing to the temporary folder fixture but a suite name of its own; Write and PathOf come
// from the base.
class ComposerCommands : public tobira::testing::TempDir {};

TEST_F(ComposerCommands, RepairReportsEachCase) {
  const auto several = RunCommand(cli::RunRepair, "repair", {Write("s.txt", kSeveral)});
  EXPECT_EQ(several.status, 0) << several.err;
  EXPECT_NE(several.out.find("several solutions; each of these"), std::string::npos) << several.out;
  // Putting the circle back is one of the repairs.
  EXPECT_NE(several.out.find("white (1, 0)"), std::string::npos) << several.out;
  // Both outputs without suggestions are compared whole, so not a word may follow the verdict.
  EXPECT_EQ(RunCommand(cli::RunRepair, "repair", {Write("u.txt", kUnique)}).out, "already unique\n");
  EXPECT_EQ(RunCommand(cli::RunRepair, "repair", {Write("n.txt", kNone)}).out,
            "no solution, nothing to repair\n");
}

TEST_F(ComposerCommands, RepairJsonWithGrades) {
  const auto r = RunCommand(cli::RunRepair, "repair", {Write("s.txt", kSeveral), "--json", "--grade"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
  // suggestions after it may come in any number.
  EXPECT_EQ(r.out.rfind("{\"solutions\": 2, \"suggestions\": [{\"circles\": [{\"x\": ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("{\"x\": 1, \"y\": 0, \"colour\": \"white\"}"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"grade\": \"trial\""), std::string::npos) << r.out;
  // With --grade no field may be left as null; without it, as checked next, the grade field is
  // absent altogether.
  EXPECT_EQ(r.out.find("null"), std::string::npos) << r.out;
  const auto plain = RunCommand(cli::RunRepair, "repair", {Write("t.txt", kSeveral), "--json"});
  EXPECT_EQ(plain.out.find("grade"), std::string::npos);
  EXPECT_EQ(RunCommand(cli::RunRepair, "repair", {Write("u.txt", kUnique), "--json"}).out,
            "{\"solutions\": 1, \"suggestions\": []}\n");
}

// An empty list of circles has two meanings here: every circle is needed, or there is no solution
// at all. The field "solutions", 1 or 0, tells them apart.
TEST_F(ComposerCommands, RedundantJson) {
  const auto needed = RunCommand(cli::RunRedundant, "redundant", {Write("u.txt", kUnique), "--json"});
  EXPECT_EQ(needed.out, "{\"solutions\": 1, \"circles\": []}\n");
  const auto several = RunCommand(cli::RunRedundant, "redundant", {Write("s.txt", kSeveral)});
  EXPECT_EQ(several.out, "several solutions\n");
  const auto none = RunCommand(cli::RunRedundant, "redundant", {Write("n.txt", kNone), "--json"});
  EXPECT_EQ(none.out, "{\"solutions\": 0, \"circles\": []}\n");
}

TEST_F(ComposerCommands, RedundantOnAPublishedPuzzleWithGrades) {
  const std::string path = std::string(TOBIRA_PUZZLE_DIR) + "/p001-8x8.txt";
  // The folder's path is set by a macro at build time, and the puzzle may not be there; the test
  // is then skipped, not failed.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no published puzzles at " << path;
  const auto r = RunCommand(cli::RunRedundant, "redundant", {path, "--json", "--grade"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Only the start is checked, so the test holds whichever circles turn out to be redundant.
  EXPECT_EQ(r.out.rfind("{\"solutions\": 1, \"circles\": [", 0), 0u) << r.out;
}

TEST_F(ComposerCommands, BadArguments) {
  // The empty list stands for a missing --size. Each other row has one thing wrong, so that a
  // refusal can be traced to it; a new row should keep to that.
  const std::vector<std::vector<std::string>> bad = {
      {"--size", "5x10"}, {"--size", "10x46"}, {"--size", "10"}, {},
      {"--size", "10x10", "--grade", "easy"}, {"--size", "10x10", "--symmetry", "rot90"},
      {"--size", "10x10", "--count", "0"}, {"--size", "10x10", "--seed", "-1"},
      {"--size", "10x10", "--to", "tbr"}, {"--size", "10x10", "--to", "png"},
      {"--size", "10x10", "--threads", "x"}, {"--size", "10x10", "extra"},
      {"--size", "10x10", "--white-share", "101"}, {"--size", "10x10", "--white-share", "half"},
      // Numbers are plain decimal: no sign, blank or prefix that strtol takes.
      {"--size", "+6x+6"}, {"--size", " 6x6"}, {"--size", "6x 6"}, {"--size", "0x6x6"},
      {"--size", "6x6", "--seed", " 1"}, {"--size", "6x6", "--seed", "+1"},
      {"--size", "6x6", "--seed", "0x10"}, {"--size", "6x6", "--count", " 1"},
      {"--size", "6x6", "--threads", "+2"}, {"--size", "6x6", "--white-share", " 50"},
      {"--size", "10x10", "--level", "0"}, {"--size", "10x10", "--level", "6"}};
  for (const auto& args : bad) {
    const auto r = RunCommand(cli::RunGenerate, "generate", args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_NE(r.err.find("tobira-cli generate: "), std::string::npos) << r.err;
    // Nothing may reach standard output on a usage error, or a script reading the puzzles would
    // take it for one.
    EXPECT_TRUE(r.out.empty());
  }
  EXPECT_EQ(RunCommand(cli::RunRepair, "repair", {}).status, 2);
  EXPECT_EQ(RunCommand(cli::RunRedundant, "redundant", {"--bogus", "x"}).status, 2);
  EXPECT_EQ(RunCommand(cli::RunRepair, "repair", {PathOf("missing.txt")}).status, 2);
}

TEST_F(ComposerCommands, TheSeedGivesTheSamePuzzlesWithOneThreadAndTwo) {
  const std::vector<std::string> args = {"--size", "9x8", "--seed", "42", "--count", "5",
                                         "--symmetry", "mirror"};
  // Runs the same arguments with the given number of threads and returns the output. It works on a
  // copy, so args stays free of --threads for the last check.
  auto with = [&](const char* threads) {
    auto a = args;
    a.insert(a.end(), {"--threads", threads});
    const auto r = RunCommand(cli::RunGenerate, "generate", a);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;  // a seed given is not printed
    return r.out;
  };
  const std::string one = with("1");
  EXPECT_EQ(one, with("2"));
  // A second run with one thread shows that the output repeats, apart from the comparison of
  // thread counts.
  EXPECT_EQ(one, with("1"));
  // Five text grids of eight rows with a blank line between each two.
  std::istringstream lines(one);
  // 9x8 is width by height, so five puzzles give 5 x 8 = 40 rows, and 4 blank lines stand between
  // them. A blank line after the last puzzle would make it 5.
  int rows = 0, blanks = 0;
  for (std::string line; std::getline(lines, line);) (line.empty() ? blanks : rows)++;
  EXPECT_EQ(rows, 40);
  EXPECT_EQ(blanks, 4);
  // The first puzzle does not depend on how many come after it.
  auto first = args;
  // Index 5 is the value after "--count". An argument added before it in args would shift it.
  first[5] = "1";
  // The cut falls after the first of the two newlines, so the grid keeps its own line end and
  // loses the blank line that parts it from the next.
  EXPECT_EQ(RunCommand(cli::RunGenerate, "generate", first).out, one.substr(0, one.find("\n\n") + 1));
}

TEST_F(ComposerCommands, RandomSeedIsPrinted) {
  const auto r = RunCommand(cli::RunGenerate, "generate", {"--size", "6x6", "--to", "url"});
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.err.rfind("tobira-cli generate: seed ", 0), 0u) << r.err;
  // The prefix checked above is 26 characters long, and the newline at the end makes 27, so what
  // remains is the bare seed. The check must come first: on a shorter message the subtraction
  // would wrap round.
  const std::string seed = r.err.substr(26, r.err.size() - 27);
  // The printed seed is enough to make the same puzzle again.
  EXPECT_EQ(RunCommand(cli::RunGenerate, "generate", {"--size", "6x6", "--to", "url", "--seed", seed}).out,
            r.out);
  EXPECT_EQ(r.out.rfind("https://puzz.link/p?mashu/6/6/", 0), 0u) << r.out;
}

TEST_F(ComposerCommands, SeveralPuzzleFilesAreNumbered) {
  const auto r = RunCommand(cli::RunGenerate, "generate",
                            {"--size", "6x7", "--seed", "3", "--count", "3", "--to", "tbr", "-o",
                             PathOf("made.tbr")});
  ASSERT_EQ(r.status, 0) << r.err;
  // The number goes before the extension, from 1 and with four digits. OUT's own name is then not
  // used, as the next check shows.
  for (const char* name : {"made-0001.tbr", "made-0002.tbr", "made-0003.tbr"})
    EXPECT_TRUE(std::filesystem::exists(PathOf(name))) << name;
  EXPECT_FALSE(std::filesystem::exists(PathOf("made.tbr")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("made-0004.tbr")));
  // One puzzle goes to OUT itself, and reads back as a puzzle.
  ASSERT_EQ(RunCommand(cli::RunGenerate, "generate",
                       {"--size", "6x7", "--seed", "3", "--to", "tbr", "-o", PathOf("one.tbr")})
                .status,
            0);
  const auto check = RunCommand(cli::RunRedundant, "redundant", {PathOf("one.tbr")});
  // Beyond reading back, the generated puzzle must have one solution and no circle that could be
  // left out.
  EXPECT_EQ(check.out, "exactly one solution; every circle is needed\n") << check.err;
}

TEST_F(ComposerCommands, SeveralPuzzleFilesAllOrNone) {
  // The third name is taken by a folder, so the third file cannot be
  // written: the two before it go again, and the folder stays.
  std::filesystem::create_directory(PathOf("set-0003.tbr"));
  const auto r = RunCommand(cli::RunGenerate, "generate",
                            {"--size", "6x6", "--seed", "5", "--count", "4", "--to", "tbr", "-o",
                             PathOf("set.tbr")});
  // The fourth file is checked below as well: after the failure none of the set may be there,
  // whether its turn came before or after the folder's.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("set-0003.tbr"), std::string::npos) << r.err;
  for (const char* name : {"set-0001.tbr", "set-0002.tbr", "set-0004.tbr"})
    EXPECT_FALSE(std::filesystem::exists(PathOf(name))) << name;
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("set-0003.tbr")));
}

TEST_F(ComposerCommands, TextToAFileIsWhatStandardOutputGets) {
  const std::vector<std::string> args = {"--size", "7x6", "--seed", "8", "--count", "3"};
  const auto shown = RunCommand(cli::RunGenerate, "generate", args);
  ASSERT_EQ(shown.status, 0) << shown.err;
  auto toFile = args;
  // Text grids all go into the one file named, without numbers, unlike the puzzle files above.
  toFile.insert(toFile.end(), {"-o", PathOf("three.txt")});
  const auto r = RunCommand(cli::RunGenerate, "generate", toFile);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.empty());
  // Binary mode keeps the line ends as written, so the comparison is byte for byte.
  std::ifstream in(PathOf("three.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), shown.out);
}

TEST_F(ComposerCommands, WhiteShareIsKept) {
  // Counted from the text grid the command prints ('o' white, 'x' black).
  for (const char* percent : {"30", "66", "90"}) {
    const auto r = RunCommand(cli::RunGenerate, "generate",
                              {"--size", "10x10", "--seed", "4", "--white-share", percent});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto white = std::count(r.out.begin(), r.out.end(), 'o');
    const auto black = std::count(r.out.begin(), r.out.end(), 'x');
    const double n = static_cast<double>(white + black);
    // The share may miss by 8 percent of the circles, or by one circle where that is more. With 30
    // circles and 30 percent the target is 9 and the margin 2.4, so 7 to 11 white ones pass.
    // Dividing by 100.0 keeps the fraction, which whole numbers would cut to 0.
    EXPECT_LE(std::abs(white - std::atoi(percent) / 100.0 * n), std::max(1.0, 0.08 * n))
        << percent << ": " << white << " white, " << black << " black";
  }
  // The word "any" is accepted in place of a number. No seed is given, so the puzzle differs from
  // run to run and only the status is checked.
  EXPECT_EQ(RunCommand(cli::RunGenerate, "generate", {"--size", "8x8", "--white-share", "any"}).status, 0);
}

}  // namespace
}  // namespace tobira
