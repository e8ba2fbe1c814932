// Many puzzles in one run of tobira-cli check: the order of the output
// under parallel jobs, a puzzle that cannot be read among good ones, the
// exit statuses, a list on standard input, and the fields of each line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "tests/cli/run_command.h"
#include "tests/exact/brute_force_count.h"
#include "tests/support/published_puzzles.h"
#include "tests/support/temp_files.h"

namespace tobira::cli {
namespace {

using tobira::testing::RunCommand;

// The three verdicts, each counted by brute force below (an independent
// count): a white circle in a corner cell, which the loop cannot pass
// straight; a puzzle made by the generator; one white circle alone.
constexpr const char* kNoSolution = "o.....\n......\n......\n......\n......\n......\n";
constexpr const char* kOneSolution = "....o.\n......\no..o..\no.oo.o\n......\n..o.o.\n";
constexpr const char* kSeveral = "......\n......\n..o...\n......\n......\n......\n";

// A count of 2 in the table stands for two or more. The verdicts 0 and 1 must match exactly, while
// the last case passes with any count from 2 up.
TEST(BatchFixtures, BruteForceCountsTheirSolutions) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {kNoSolution, 0}, {kOneSolution, 1}, {kSeveral, 2}};
  for (const auto& [text, count] : cases) {
    PuzzleState state;
    std::string message;
    ASSERT_TRUE(LoadPuzzleText(text, "", state, message)) << message;
    const auto counted = tobira::testing::CountByBruteForce(state, 2).solutions;
    if (count < 2) EXPECT_EQ(counted, count) << text;
    else EXPECT_GE(counted, 2) << text;
  }
}

// std::getline drops the newline, so output ending in a newline gives no extra empty element. A
// blank line in the middle does count, so the size checks below also catch stray blank lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns the raw JSON text of the first field with that name: from {"source": "a.txt",
// "solutions": 0} it takes "a.txt" with its quotes, but a bare 0. An absent field gives an empty
// string, which is how the tests tell that a line has no such field. The name goes into the
// pattern unescaped, so it must be a plain word, and exactly one space must follow the colon.
std::string Field(const std::string& line, const std::string& name) {
  // The first alternative steps over backslash pairs, so an escaped quote does not end a string.
  // The second stops at the first comma or closing brace, which would cut an array or object
  // short; nested values are therefore looked up with find on the whole line.
  const std::regex re("\"" + name + "\": (\"(?:[^\"\\\\]|\\\\.)*\"|[^,}]+)");
  std::smatch m;
  return std::regex_search(line, m, re) ? m[1].str() : std::string();
}

class Batch : public tobira::testing::TempDir {
 protected:
  tobira::testing::CommandResult Check(std::vector<std::string> args) {
    return RunCommand(RunCheck, "check", std::move(args));
  }
  // Runs check with text on standard input.
  tobira::testing::CommandResult CheckWithInput(const std::string& input,
                                                std::vector<std::string> args) {
    std::istringstream in(input);
    // std::cin is global and the input stream is local to this call, so the old buffer has to be
    // put back before returning, or std::cin would keep pointing at a destroyed one.
    std::streambuf* previous = std::cin.rdbuf(in.rdbuf());
    auto r = Check(std::move(args));
    std::cin.rdbuf(previous);
    std::cin.clear();
    return r;
  }
};

TEST_F(Batch, VerdictsComeInTheOrderGivenWhateverTheJobs) {
  // A hundred puzzles whose checks take different times: the output order
  // is the order of the arguments, for every number of jobs.
  std::vector<std::string> files, expected;
  // The two arrays run in parallel: verdicts[k] is the expected text for kinds[k]. They hold
  // strings because Field returns text.
  const char* kinds[] = {kNoSolution, kSeveral, kOneSolution};
  const char* verdicts[] = {"0", "2", "1"};
  for (int i = 0; i < 100; ++i) {
    // The index (i * 7) % 3 runs 0, 1, 2, 0 and so on, so the verdicts repeat as 0, 2, 1.
    // Neighbours always differ, and two swapped lines show in the solutions as well as in the
    // source.
    files.push_back(Write("p" + std::to_string(i) + ".txt", kinds[(i * 7) % 3]));
    expected.push_back(verdicts[(i * 7) % 3]);
  }
  for (const char* jobs : {"1", "3", "16"}) {
    std::vector<std::string> args = files;
    // The options go into a copy, in front of the names, so files[i] still lines up with output
    // line i.
    args.insert(args.begin(), {"--jobs", jobs});
    const auto r = Check(args);
    // Puzzles with no solution or with several are still successful checks: the status stays 0
    // whatever the verdicts.
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    // This must be an ASSERT, since the loop below indexes lines by the number of files.
    ASSERT_EQ(lines.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(Field(lines[i], "source"), "\"" + files[i] + "\"") << jobs;
      EXPECT_EQ(Field(lines[i], "solutions"), expected[i]) << files[i];
    }
    EXPECT_NE(r.err.find("100 puzzles: 100 done, 0 failed"), std::string::npos) << r.err;
  }
}

TEST_F(Batch, PublishedPuzzlesKeepTheirOrderWithTheLargestFirst) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  const std::string dir = tobira::testing::PublishedPuzzleDir();
  // The 31 x 45 puzzle takes far longer than the 6 x 6 ones after it.
  std::vector<std::string> args = {"--jobs", "4", dir + "/p108-31x45.txt"};
  for (const char* small : {"p035-6x6.txt", "p001-8x8.txt", "p002-10x10.txt", "p004-8x8.txt"}) {
    args.push_back(dir + "/" + small);
  }
  const auto r = Check(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Field(lines[i], "source"), "\"" + args[i + 2] + "\"");
}

TEST_F(Batch, BrokenPuzzleGetsItsErrorAndTheRunGoesOn) {
  const std::string a = Write("a.txt", kNoSolution);
  const std::string bad = Write("bad.txt", "o.o\nthis is no grid\n");
  const std::string c = Write("c.txt", kOneSolution);
  // The two failures, one unreadable text and one missing file, stand between good puzzles, so the
  // verdict of the last one proves that the run went on past both.
  const auto r = Check({a, bad, PathOf("missing.txt"), c});
  EXPECT_EQ(r.status, 1);
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(Field(lines[0], "solutions"), "0");
  EXPECT_NE(Field(lines[1], "error"), "");
  // A failed puzzle still takes its own line in its place, with an error field and no solutions
  // field at all.
  EXPECT_EQ(Field(lines[1], "solutions"), "");
  EXPECT_NE(Field(lines[2], "error").find("cannot open"), std::string::npos) << lines[2];
  EXPECT_EQ(Field(lines[3], "solutions"), "1");
  EXPECT_NE(r.err.find("4 puzzles: 2 done, 2 failed"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("bad.txt"), std::string::npos) << r.err;
}

TEST_F(Batch, ExitStatuses) {
  const std::string good = Write("good.txt", kNoSolution);
  const std::string bad = Write("bad.txt", "nonsense\n");
  std::filesystem::create_directory(dir_ / "folder");
  Write("folder/x.txt", kSeveral);
  // Status 0 means every puzzle was read, 1 that some puzzle failed, and 2 that the arguments or
  // the list itself could not be used. The case with two dashes asks for standard input both as
  // the list and as a puzzle, which is refused with 2.
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{good, good}, 0},
      {{PathOf("folder")}, 0},
      {{good, bad}, 1},
      {{"--list", PathOf("no-such-list")}, 2},
      {{"--list", PathOf("folder")}, 2},
      {{"--jobs", "0", good, good}, 2},
      {{"--jobs", "many", good, good}, 2},
      {{"--list", "-", "-"}, 2},
      {{PathOf("folder"), "--csv"}, 0},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(Check(c.args).status, c.status) << shown;
  }
}

TEST_F(Batch, ListOnStandardInput) {
  const std::string a = Write("a.txt", kNoSolution);
  const std::string b = Write("b.txt", kOneSolution);
  // Blank lines and comments are skipped; a URL and a JSON line of an
  // earlier run name puzzles too (the URL's 6 x 6 board with no circle has
  // several solutions).
  const std::string list = "# the puzzles\n" + a + "\n\n  \n" + b + "\n" +
                           "https://puzz.link/p?mashu/6/6/000000000000\n" +
                           "{\"source\": \"" + a + "\", \"file\": \"" + a + "\", \"solutions\": 0}\n" +
                           "not a puzzle at all\n";
  const auto r = CheckWithInput(list, {"--list", "-", "--jobs", "2"});
  EXPECT_EQ(r.status, 1) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 5u) << r.out;
  EXPECT_EQ(Field(lines[0], "line"), "2");
  EXPECT_EQ(Field(lines[0], "solutions"), "0");
  EXPECT_EQ(Field(lines[1], "line"), "5");
  EXPECT_EQ(Field(lines[1], "solutions"), "1");
  EXPECT_EQ(Field(lines[2], "line"), "6");
  // The report stops at 2 for any puzzle with more than one solution; the empty board has far more
  // loops than that.
  EXPECT_EQ(Field(lines[2], "solutions"), "2");
  // The source shown is the path named inside the JSON line, not the JSON text.
  EXPECT_EQ(Field(lines[3], "source"), "\"" + a + "\"");
  EXPECT_EQ(Field(lines[3], "line"), "7");
  EXPECT_EQ(Field(lines[4], "line"), "8");
  EXPECT_NE(Field(lines[4], "error"), "");
}

TEST_F(Batch, FieldsOfEachLineAndTheTable) {
  const std::string a = Write("a.txt", kOneSolution);
  const std::string b = Write("b.txt", kSeveral);
  auto r = Check({a, b, "--grade"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].front(), '{');
  EXPECT_EQ(lines[0].back(), '}');
  EXPECT_EQ(Field(lines[0], "file"), "\"" + a + "\"");
  EXPECT_EQ(Field(lines[0], "decided"), "true");
  EXPECT_EQ(Field(lines[0], "width"), "6");
  EXPECT_EQ(Field(lines[0], "height"), "6");
  EXPECT_NE(Field(lines[0], "grade"), "");
  EXPECT_NE(Field(lines[0], "milliseconds"), "");
  // The boards are a nested array, which Field would cut short.
  EXPECT_NE(lines[0].find("\"boards\": [{\"rows\": [\""), std::string::npos);
  EXPECT_EQ(Field(lines[1], "solutions"), "2");

  r = Check({a, b, "--csv"});
  lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "source,line,solutions,decided,grade,width,height,milliseconds,error");
  // rfind with position 0 tests only for a prefix, which leaves out the varying milliseconds. The
  // line cell is empty because the puzzle came from an argument, not a list, and the grade cell
  // because --grade was not given.
  EXPECT_EQ(lines[1].rfind(a + ",,1,true,,6,6,", 0), 0u) << lines[1];

  r = Check({a, b, "--text"});
  // Names quoted, as in every message, so that none drives the terminal.
  EXPECT_EQ(r.out.rfind("==> '" + a + "' <==\n'" + a + "': 6 x 6\nexactly one solution\n", 0), 0u)
      << r.out;
  EXPECT_NE(r.out.find("==> '" + b + "' <==\n"), std::string::npos);
}

TEST(BatchHelpers, CsvAndJsonQuoting) {
  EXPECT_EQ(CsvCell("plain"), "plain");
  EXPECT_EQ(CsvCell("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvCell("say \"x\""), "\"say \"\"x\"\"\"");
  EXPECT_EQ(JsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
}

}  // namespace
}  // namespace tobira::cli

namespace tobira::cli {
namespace {

// The unnamed namespace reopened here is the same one as above, so the fixture and the helpers are
// still in reach.
TEST_F(Batch, SolveExportAndConvertTakeManyToo) {
  const std::string a = Write("a.txt", kOneSolution);
  const std::string b = Write("b.txt", kNoSolution);
  std::filesystem::create_directory(dir_ / "other");
  const std::string sameName = Write("other/a.txt", kSeveral);

  auto r = RunCommand(RunSolve, "solve", {a, b, "--stats"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Field(lines[0], "status"), "0");  // solved
  EXPECT_NE(lines[0].find("\"stats\": {\"localRulePasses\""), std::string::npos) << lines[0];

  r = RunCommand(RunExplain, "explain", {a, b, "--csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "source,line,solutions,solved,hardest,level,steps,error");
  EXPECT_EQ(lines[1].rfind(a + ",,1,", 0), 0u) << lines[1];
  // With no solution the whole row is fixed: 0 solutions, not solved, empty hardest and level, 0
  // steps and an empty error. For the solved puzzle above only the start is compared.
  EXPECT_EQ(lines[2], b + ",,0,false,,,0,");

  // The URLs written are read back by check to the same verdicts.
  r = RunCommand(
      [](int argc, char** argv, std::ostream& out, std::ostream& err) {
        // RunExport takes a fifth argument, so the lambda fills it with a default value and offers
        // RunCommand the four-parameter form.
        return RunExport(argc, argv, out, err, {});
      },
      "export", {a, b, "--to", "url"});
  ASSERT_EQ(r.status, 0) << r.err;
  lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  std::vector<std::string> urls;
  for (const auto& line : lines) {
    const std::string quoted = Field(line, "output");
    // Without this guard a missing output field would give an empty string, and substr(1) on that
    // throws.
    ASSERT_GE(quoted.size(), 2u);
    urls.push_back(quoted.substr(1, quoted.size() - 2));
    EXPECT_EQ(urls.back().rfind("https://puzz.link/p?mashu/6/6/", 0), 0u) << line;
  }
  r = Check(urls);
  lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Field(lines[0], "solutions"), "1");
  EXPECT_EQ(Field(lines[1], "solutions"), "0");

  // Into a folder, each under its file's name; a second puzzle of the same
  // name fails rather than replace the first.
  std::filesystem::create_directory(dir_ / "out");
  r = RunCommand(RunConvert, "convert", {a, b, sameName, PathOf("out"), "--to", "tbr"});
  EXPECT_EQ(r.status, 1);
  lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Field(lines[0], "output"), "\"" + PathOf("out/a.tbr") + "\"");
  EXPECT_NE(Field(lines[2], "error").find("another puzzle"), std::string::npos) << lines[2];
  // The first file still has exactly one solution. Had the second a.txt replaced it, the verdict
  // would be 2.
  r = Check({PathOf("out/a.tbr"), PathOf("out/b.tbr")});
  lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Field(lines[0], "solutions"), "1");
  EXPECT_EQ(Field(lines[1], "solutions"), "0");
  // The binary kinds need the folder.
  EXPECT_EQ(RunCommand(RunConvert, "convert", {a, b, PathOf("out")}).status, 2);
}

}  // namespace
}  // namespace tobira::cli
