// tobira-cli as a shell user runs it: pipes, standard input and output,
// unusual files and failing outputs, through the real program.
#include <gtest/gtest.h>

#include <sstream>

#include <algorithm>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/input_bytes.h"
#include "tests/support/temp_files.h"

namespace tobira::cli {
namespace {

const char* const kGrid =
    "...oo.\n"
    "...oo.\n"
    "......\n"
    "......\n"
    "......\n"
    "......\n";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramIo : public tobira::testing::TempDir {
 protected:
  struct Run {
    int status;  // exit status, or 128 + signal
    std::string out;
    std::string err;
  };
  // Runs script with bash in the test's folder; $CLI is the program.
  Run Shell(const std::string& script) {
    const std::string file = PathOf("script.sh");
    std::ofstream(file) << "cd '" << dir_.string() << "' || exit 99\n"
                        << "CLI='" << TOBIRA_CLI << "'\n"
                        << script << "\n";
    const std::string command =
        "bash '" + file + "' >'" + PathOf("out") + "' 2>'" + PathOf("err") + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(PathOf("out")), Slurp(PathOf("err"))};
  }
};

// Each script's last command gives the status; where a pipe matters the
// script reports the program's own status from PIPESTATUS.
struct ShellCase {
  const char* name;
  const char* script;
  int status;
  const char* errHas;  // a piece of the message, "" for none expected
  const char* outHas;  // a piece of standard output, "" to skip
};

class ProgramIoCase : public ProgramIo, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(ProgramIoCase, StatusMessageAndOutput) {
  const ShellCase& c = GetParam();
  Write("p.txt", kGrid);
  const Run r = Shell(c.script);
  EXPECT_EQ(r.status, c.status) << r.err;
  if (*c.errHas) {
    // The message is on its first line, whatever the names in it hold.
    EXPECT_NE(r.err.substr(0, r.err.find('\n')).find(c.errHas), std::string::npos) << r.err;
  } else {
    EXPECT_EQ(r.err, "");
  }
  if (*c.outHas) {
    EXPECT_NE(r.out.find(c.outHas), std::string::npos) << r.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramIoCase,
    ::testing::Values(
        // Piped input is read once, then its kind decided.
        ShellCase{"PipedTextGridAsDevStdin", "cat p.txt | $CLI solve /dev/stdin", 0, "",
                  "solved: one loop"},
        ShellCase{"PipedTextGridAsDash", "cat p.txt | $CLI solve -", 0, "", "solved: one loop"},
        ShellCase{"PipedPuzzleFile",
                  "$CLI convert p.txt p.tbr && cat p.tbr | $CLI solve /dev/stdin", 0, "",
                  "solved: one loop"},
        ShellCase{"PipedPuzzleFileThroughConvert",
                  "$CLI convert p.txt p.tbr && $CLI convert - back.txt < p.tbr && cat back.txt", 0,
                  "", "...oo.\n...oo.\n"},
        // Endless and huge inputs are refused at the bound.
        ShellCase{"EndlessInput", "$CLI solve /dev/urandom", 2, "longer than 1048576 bytes", ""},
        ShellCase{"EndlessPipe", "head -c 50000000 /dev/zero | $CLI solve -", 2,
                  "longer than 1048576 bytes", ""},
        ShellCase{"SparseFile", "truncate -s 2G big.txt && $CLI solve big.txt", 2,
                  "longer than 1048576 bytes", ""},
        ShellCase{"EndlessInputUnderAMemoryLimit", "ulimit -v 400000; $CLI solve /dev/urandom", 2,
                  "longer than 1048576 bytes", ""},
        // Output that cannot be written fails with status 2; SIGPIPE never kills.
        ShellCase{"FullDiskOnStandardOutput", "$CLI solve p.txt > /dev/full", 2,
                  "cannot write to standard output", ""},
        // The pipe's reading end is closed before the program starts, so
        // its first write fails whatever the timing (after "| true" it could
        // still fit in the pipe before true had ended).
        ShellCase{"ClosedPipe",
                  "perl -e 'pipe(R, W) or die; close R; open(STDOUT, \">&\", \\*W) or die; "
                  "exec @ARGV' \"$CLI\" solve --json p.txt",
                  2, "cannot write to standard output", ""},
        ShellCase{"ConvertToFullStandardOutput", "$CLI convert p.txt - > /dev/full", 2,
                  "cannot write to standard output", ""},
        // Names in messages are quoted: one line even with a newline in a name.
        ShellCase{"NewlineInAName", "$CLI solve $'no\\nsuch.txt'", 2,
                  "'no\\nsuch.txt': cannot open: No such file or directory", ""},
        ShellCase{"EmptyOutName", "$CLI solve --out '' p.txt", 2, "needs a FILE name", ""},
        ShellCase{"EmptyOutNameAttached", "$CLI solve --out= p.txt", 2, "needs a FILE name", ""},
        // --out - puts the puzzle file on standard output, the report aside.
        ShellCase{"SolvedFileToStandardOutput",
                  "$CLI solve --out - p.txt > s.tbr 2>/dev/null && $CLI convert s.tbr - ", 0, "",
                  "...oo.\n"},
        ShellCase{"OutputIsAFifo", "mkfifo f.tbr && $CLI convert p.txt f.tbr", 2,
                  "not a regular file", ""},
        ShellCase{"OutputIsWriteProtected",
                  "echo keep > ro.tbr && chmod 444 ro.tbr && $CLI convert p.txt ro.tbr; s=$?; "
                  "[ \"$(cat ro.tbr)\" = keep ] || s=77; exit $s",
                  2, "write-protected", ""},
        // convert chooses what to write from OUT's name.
        ShellCase{"ConvertUnknownExtension", "$CLI convert p.txt p.pdf", 2,
                  "ends in .tbr for a puzzle file, .txt for a text grid, .pzprv3 for a pzprv3 file", ""},
        ShellCase{"ConvertOntoItself", "$CLI convert p.txt p.txt", 2, "is IN itself", ""},
        ShellCase{"ConvertOntoItselfByLink", "ln -s p.txt q.txt && $CLI convert p.txt q.txt", 2,
                  "is IN itself", ""},
        // No command that writes replaces one of its inputs, under any name;
        // the input is byte for byte as it was.
        ShellCase{"SolveOutOntoItself",
                  "cp p.txt k && $CLI solve p.txt --out p.txt; s=$?; cmp -s p.txt k || s=77; exit $s",
                  2, "'p.txt' is PUZZLE itself; nothing was written", ""},
        ShellCase{"SolveOutOntoItselfByHardLink",
                  "ln p.txt h.tbr && cp p.txt k && $CLI solve --out h.tbr p.txt; s=$?; "
                  "cmp -s p.txt k || s=77; exit $s",
                  2, "is PUZZLE itself", ""},
        ShellCase{"ExportOntoItselfByLink",
                  "ln -s p.txt q.txt && cp p.txt k && $CLI export p.txt --to tbr -o q.txt; s=$?; "
                  "cmp -s p.txt k || s=77; exit $s",
                  2, "is PUZZLE itself", ""},
        ShellCase{"ConvertManyOntoThemselves",
                  "mkdir d && cp p.txt d/p.txt && cp p.txt k && $CLI convert d/p.txt d --to text; "
                  "s=$?; cmp -s d/p.txt k || s=77; exit $s",
                  1, "'d/p.txt' is the puzzle itself; nothing was written", ""},
        ShellCase{"ConvertPuzzleFileToPuzzleFile",
                  "$CLI convert p.txt a.tbr && $CLI convert a.tbr b.tbr && cmp a.tbr b.tbr && "
                  "$CLI solve b.tbr",
                  0, "", "solved: one loop"}),
    [](const auto& info) { return std::string(info.param.name); });

#ifdef TOBIRA_CLI_PICTURES
// The commands that draw (print and book) refuse the same way.
const ShellCase kDrawingCases[] = {
        ShellCase{"PrintOntoItself",
                  "cp p.txt k && $CLI print p.txt p.txt; s=$?; cmp -s p.txt k || s=77; exit $s", 2,
                  "'p.txt' is PUZZLE itself", ""},
        ShellCase{"PrintOntoItselfByLink",
                  "ln -s p.txt q.pdf && cp p.txt k && $CLI print p.txt q.pdf; s=$?; "
                  "cmp -s p.txt k || s=77; exit $s",
                  2, "'q.pdf' is PUZZLE itself", ""},
        ShellCase{"BookOntoOneOfItsPuzzles",
                  "cp p.txt k && cp p.txt r.txt && $CLI book r.txt p.txt -o p.txt; s=$?; "
                  "cmp -s p.txt k || s=77; exit $s",
                  2, "'p.txt' is the book to write", ""},
        ShellCase{"BookOntoItsList",
                  "echo p.txt > list && cp list k && $CLI book --list list -o list; s=$?; "
                  "cmp -s list k || s=77; exit $s",
                  2, "'list' is the list itself", ""},
};

INSTANTIATE_TEST_SUITE_P(Drawing, ProgramIoCase, ::testing::ValuesIn(kDrawingCases),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

TEST_F(ProgramIo, EveryHelpFitsEightyColumnsAndTellsEveryKindOfPuzzle) {
  // The commands as the program's own help lists them.
  const Run top = Shell("$CLI --help");
  ASSERT_EQ(top.status, 0);
  std::vector<std::string> commands;
  std::istringstream topLines(top.out.substr(top.out.find("Commands:\n") + 10));
  for (std::string line; std::getline(topLines, line) && line.size() > 2;) {
    commands.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  ASSERT_GE(commands.size(), 8u) << top.out;
  commands.push_back("");  // the program's own help
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const Run r = Shell("$CLI " + command + " --help");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      // Columns, not bytes: the help is ASCII apart from a few signs.
      const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      });
      EXPECT_LE(columns, 80) << line;
    }
    if (command.empty() || command == "generate" || command == "book") continue;
    // Each command that reads one puzzle names all that it reads.
    for (const char* kind : {"a text grid", "a puzzle file", "a pzprv3 file", "a URL",
                             "a Pearl game ID", "standard input"}) {
      EXPECT_NE(r.out.find(kind), std::string::npos) << kind << "\n" << r.out;
    }
  }
  const Run convert = Shell("$CLI convert --help");
  for (const char* kind : {".tbr", ".txt", ".pzprv3", ".png", ".svg"}) {
    EXPECT_NE(convert.out.find("  NAME" + std::string(kind)), std::string::npos) << kind;
  }
  EXPECT_EQ(convert.out.find("between a text grid and a puzzle file"), std::string::npos);
}

TEST_F(ProgramIo, ValidGridPaddedWithCommentsPastTheBoundIsRefused) {
  // Independent of the reader: the size is counted here, in the file.
  std::string text = kGrid;
  const std::string comment = "# padding\n";
  while (text.size() + comment.size() <= kMaxInputBytes) text += comment;
  text += std::string(kMaxInputBytes - text.size(), '#');
  ASSERT_EQ(text.size(), kMaxInputBytes);
  Write("fits.txt", text);
  EXPECT_EQ(Shell("$CLI solve fits.txt").status, 0);
  Write("over.txt", text + "\n");
  const Run r = Shell("$CLI solve over.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("'over.txt': longer than 1048576 bytes"), std::string::npos) << r.err;
}

TEST_F(ProgramIo, ConvertWritesTheKindItsOutputNameSays) {
  Write("p.txt", kGrid);
  // A text grid read as a text grid names each row; a puzzle file starts
  // with its mode byte 0.
  const Run r = Shell("$CLI convert p.txt a.tbr && $CLI convert a.tbr b.TXT && $CLI convert p.txt c.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Slurp(PathOf("a.tbr")).substr(0, 4), std::string("\0\2\6\6", 4));
  EXPECT_EQ(Slurp(PathOf("b.TXT")), kGrid);
  EXPECT_EQ(Slurp(PathOf("c.txt")), kGrid);
}

}  // namespace
}  // namespace tobira::cli
