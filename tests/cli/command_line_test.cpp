// The one option parser of the commands. The expected readings are those of
// GNU getopt_long with argument permutation (glibc's manual, "Getopt Long
// Options"), which every command used before; "takes no value" is new, where
// getopt_long gave only '?'.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace tobira::cli {
namespace {

// A fixed text, so a test can compare the whole of standard output and see that the help was
// printed once and nothing else with it.
void Help(std::ostream& os) { os << "HELP\n"; }

// What one reading left behind. A status of -1 means the words were accepted and the command may
// go on; any other value is the exit status to end with, as after help or a fault.
struct Read {
  int status;
  Arguments args;
  std::string out;
  std::string err;
};

Read ReadAll(std::vector<std::string> words) {
  // The first word stands where argv[0] does and is not read as an operand. It goes in before any
  // pointer is taken, because inserting moves the strings and would leave earlier pointers stale.
  words.insert(words.begin(), "test");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  // argv ends with a null pointer as main's does; the count passed below comes from words and
  // leaves it out.
  argv.push_back(nullptr);
  std::ostringstream out, err;
  Read r;
  // Help is not among the options listed here, yet -h and --help work in the tests below, so the
  // parser knows them by itself.
  r.status = ReadCommandLine("test", {kJsonOption, kTimeoutOption, kThreadsOption, kOutputOption},
                             Help, static_cast<int>(words.size()), argv.data(), out, err, r.args);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The full text of a fault: the problem, then the hint at the command's help. Tests compare it
// whole, so a second message or a changed hint fails them.
std::string Problem(const std::string& problem) {
  return "tobira-cli test: " + problem + "\nTry 'tobira-cli test --help'.\n";
}

// The word o.txt is taken as the value of --output and so is missing from the operands, while a
// lone "-" is an operand and keeps its place.
TEST(CommandLine, OptionsBeforeBetweenAndAfterOperands) {
  const Read r = ReadAll({"a", "--json", "b", "--output", "o.txt", "-", "--timeout=2"});
  ASSERT_EQ(r.status, -1) << r.err;
  EXPECT_EQ(r.args.Operands(), (std::vector<std::string>{"a", "b", "-"}));
  EXPECT_TRUE(r.args.Has("json"));
  EXPECT_EQ(r.args.Value("output"), "o.txt");
  EXPECT_EQ(r.args.Value("timeout"), "2");
  EXPECT_FALSE(r.args.Has("threads"));
  // An option that was not given has no value at all, which differs from the empty value that
  // "--output=" gives below.
  EXPECT_EQ(r.args.Value("threads"), std::nullopt);
}

TEST(CommandLine, ValuesInEveryWrittenForm) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> outputs;
  };
  const Case cases[] = {
      {{"-o", "x"}, {"x"}},
      {{"-ox"}, {"x"}},
      {{"--output", "x"}, {"x"}},
      {{"--output=x"}, {"x"}},
      {{"--out", "x"}, {"x"}},     // a prefix that names one option
      {{"--output="}, {""}},       // an empty value is a value
      {{"--output", "-"}, {"-"}},  // the next word, whatever it looks like
      {{"--output", "--json"}, {"--json"}},
      {{"-o", "a", "--output=b", "-oc"}, {"a", "b", "c"}},  // repeated, in order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    const Read r = ReadAll(c.words);
    ASSERT_EQ(r.status, -1) << r.err;
    EXPECT_EQ(r.args.Values("output"), c.outputs);
    // Value gives the last of the repeated values: for a, b, c it is "c", while Values keeps all
    // three in order.
    EXPECT_EQ(r.args.Value("output"), c.outputs.back());
    EXPECT_TRUE(r.args.Operands().empty());
  }
}

TEST(CommandLine, DoubleDashMakesTheRestOperands) {
  const Read r = ReadAll({"--json", "--", "--json", "-h", "-"});
  ASSERT_EQ(r.status, -1) << r.err;
  EXPECT_EQ(r.args.Operands(), (std::vector<std::string>{"--json", "-h", "-"}));
  // Only the --json before the double dash counts, so there is one entry; the -h after it asks for
  // no help, as the status -1 shows.
  EXPECT_EQ(r.args.Values("json").size(), 1u);
  const Read empty = ReadAll({"", "x"});
  EXPECT_EQ(empty.args.Operands(), (std::vector<std::string>{"", "x"}));
}

TEST(CommandLine, FaultsAreNamedAsWritten) {
  struct Case {
    std::vector<std::string> words;
    std::string err;
  };
  // The option is quoted as typed, so the prefix --time is not spelled out as --timeout. In a
  // cluster such as -jz the first unknown letter is named. Reading stops at the first fault: the
  // -h after --bogus no longer brings the help.
  const Case cases[] = {
      {{"--bogus"}, Problem("unknown option '--bogus'")},
      {{"--bogus=1"}, Problem("unknown option '--bogus=1'")},
      {{"-z"}, Problem("unknown option '-z'")},
      {{"-jz"}, Problem("unknown option '-j'")},
      {{"--t", "1"}, Problem("unknown option '--t'")},  // --timeout or --threads
      {{"p", "--timeout"}, Problem("option '--timeout' needs SECONDS")},
      {{"--time"}, Problem("option '--time' needs SECONDS")},
      {{"-o"}, Problem("option '-o' needs a value")},
      {{"--json=yes"}, Problem("option '--json' takes no value")},
      {{"--bogus", "-h"}, Problem("unknown option '--bogus'")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    const Read r = ReadAll(c.words);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST(CommandLine, HelpBeforeAnyFaultWins) {
  // Words after the request for help are not judged, so the -o without a value in the last row
  // does no harm. In "-oh" the h is the value of -o, and only the next word asks for help.
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"-h"},
                                             {"--help"},
                                             {"--he"},
                                             {"p", "-h", "--bogus"},
                                             {"-oh", "-h"},
                                             {"--json", "-h", "-o"}}) {
    SCOPED_TRACE(words.front());
    const Read r = ReadAll(words);
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.out, "HELP\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST(CommandLine, SharedValuesAreChecked) {
  std::optional<double> seconds;
  std::ostringstream err;
  EXPECT_TRUE(ReadTimeout("test", ReadAll({"--timeout", "0.5"}).args, seconds, err));
  EXPECT_EQ(seconds, 0.5);
  for (const char* bad : {"0", "-1", "inf", "nan", "2s", "", "0x10", " 1", "+1", "1e3", ".",
                          "1.2.3", "1 "}) {
    SCOPED_TRACE(bad);
    // A fresh optional for each bad value shows that a refused timeout leaves the caller's
    // variable as it was.
    std::optional<double> untouched;
    std::ostringstream e;
    EXPECT_FALSE(ReadTimeout("test", ReadAll({"--timeout", bad}).args, untouched, e));
    EXPECT_EQ(untouched, std::nullopt);
    EXPECT_EQ(e.str(), Problem(std::string("--timeout needs a positive number of seconds, not '") +
                               bad + "'"));
  }
  // Without --threads the reading succeeds and the caller's default, here 7, stays.
  long long threads = 7;
  EXPECT_TRUE(ReadThreads("test", ReadAll({}).args, threads, err));
  EXPECT_EQ(threads, 7);
  EXPECT_TRUE(ReadThreads("test", ReadAll({"--threads", "1024"}).args, threads, err));
  EXPECT_EQ(threads, 1024);
  // 1025 is one past the upper bound accepted just above. After each refusal threads must still
  // hold the 1024 read there.
  for (const char* bad : {"0", "1025", "x", "", "+5", " 5", "5 ", "0x10", "-0"}) {
    SCOPED_TRACE(bad);
    std::ostringstream e;
    EXPECT_FALSE(ReadThreads("test", ReadAll({"--threads", bad}).args, threads, e));
    EXPECT_EQ(threads, 1024);
    EXPECT_EQ(e.str(),
              Problem(std::string("--threads '") + bad + "' is not a number from 1 to 1024"));
  }
}

TEST(CommandLine, NumbersArePlainDecimalOnly) {
  // What strtoll and strtoull take besides digits (a sign, blanks before,
  // a hexadecimal or octal prefix through base 0) is refused; the largest
  // values are exact.
  struct Case {
    const char* text;
    // The largest value accepted, itself included: with 10, "10" is read and "11" refused. The
    // largest 64-bit value passes, and the number one above it must be refused, not wrapped round
    // to 0.
    unsigned long long high;
    bool ok;
    unsigned long long value;
  };
  const Case cases[] = {
      {"0", 10, true, 0},
      {"007", 10, true, 7},
      {"10", 10, true, 10},
      {"11", 10, false, 0},
      {"18446744073709551615", ~0ULL, true, ~0ULL},
      {"18446744073709551616", ~0ULL, false, 0},
      {"99999999999999999999", ~0ULL, false, 0},
      {"9", 5, false, 0},
      {"+6", 100, false, 0},
      {"-6", 100, false, 0},
      {" 6", 100, false, 0},
      {"6 ", 100, false, 0},
      {"0x10", 100, false, 0},
      {"\xEF\xBC\x96", 100, false, 0},  // a full-width 6
      {"", 100, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A value that no case expects, so a write on failure would show.
    unsigned long long value = 12345;
    EXPECT_EQ(ParseDecimal(c.text, c.high, value), c.ok);
    EXPECT_EQ(value, c.ok ? c.value : 12345u);
  }
  // The lower bound is inclusive too: with the range 4 to 9, "3" is refused and "4" accepted.
  long long count = 0;
  EXPECT_FALSE(ParseCount("3", 4, 9, count));
  EXPECT_TRUE(ParseCount("4", 4, 9, count));
  EXPECT_EQ(count, 4);
}

}  // namespace
}  // namespace tobira::cli
