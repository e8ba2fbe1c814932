// tobira-cli print: the PDF it writes is the page the print command prints.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "cli/print_command.h"
#include "cli/puzzle_input.h"
#include "formats/puzzle_file_io.h"
#include "render/qt/qt_print_page.h"
#include "solver/solver.h"
#include "tests/support/published_puzzles.h"

namespace tobira::cli {
namespace {

// Puzzle names are appended to this folder after a slash. The tests that read from it open with
// the skip macro; the others do without it.
const std::string kPuzzles = testing::PublishedPuzzleDir();

// Gives one pixel per 0.1 mm (254 dpi), so an A4 page is 2100 pixels wide. With antialiasing off,
// pages can be compared pixel for pixel. -singlefile makes pdftoppm write exactly base.png, with
// no page number in the name. A timeout, a non-zero exit code or an unreadable PNG gives a null
// image. Two null images compare equal, so check for null before expecting equality.
QImage Rasterise(const QString& pdf) {
  const QString base = pdf + "-page";
  QProcess process;
  process.start(QStringLiteral(TOBIRA_PDFTOPPM), {"-r", "254", "-aa", "no", "-aaVector", "no",
                                                  "-png", "-singlefile", pdf, base});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QImage();
  return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

// What one run of the command leaves behind. With "-" as the output, out holds the PDF's raw
// bytes, so go by its size and not by a terminating zero.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Calls RunPrint inside the test process with string streams in place of the standard ones. The
// word "print" takes the place of argv[0], so a call with no arguments still passes an argc of 1.
Result RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), "print");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not change from here until RunPrint
  // returns. The closing null is not counted: two arguments give an argc of 3 and four entries in
  // argv.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  const int status = RunPrint(static_cast<int>(args.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

PuzzleState Board20x20Circles() {
  PuzzleState state;
  std::string message;
  // An ASSERT macro returns without a value and would not compile in a function that returns a
  // state, so a failed load is recorded and the caller carries on.
  EXPECT_TRUE(LoadPuzzle(kPuzzles + "/p053-20x20.txt", state, message)) << message;
  return state;
}

// Each test gets a new fixture and with it a new temporary folder, so file names may repeat
// between tests. The expected page comes from PaintPrintedPage directly, without RunPrint, and
// both PDFs go through the same Rasterise.
class PrintCliTest : public ::testing::Test {
 protected:
  // A skip here keeps the test body from running, so without pdftoppm even the tests that
  // rasterise nothing are skipped.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    if (QStringLiteral(TOBIRA_PDFTOPPM).isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  }
  std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }

  // The page the print command puts on the program's printer (A4, PDF).
  QImage PrintedByTheProgram(const PuzzleState& state, const char* name) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(QString::fromStdString(Path(name)));
    EXPECT_TRUE(render::PaintPrintedPage(state, printer));
    // The printer still exists at this point, so the PDF has to be complete once PaintPrintedPage
    // returns.
    return Rasterise(QString::fromStdString(Path(name)));
  }

  // Deletes the folder and the files in it when the fixture is destroyed.
  QTemporaryDir dir_;
};

TEST_F(PrintCliTest, TextGridPrintsAsTheProgramPrintsIt) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  for (const char* puzzle : {"p035-6x6.txt", "p053-20x20.txt", "p108-31x45.txt"}) {
    SCOPED_TRACE(puzzle);
    const std::string path = kPuzzles + "/" + puzzle;
    const Result r = RunCli({path, Path("cli.pdf")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    PuzzleState state;
    std::string message;
    ASSERT_TRUE(LoadPuzzle(path, state, message)) << message;
    const QImage cli = Rasterise(QString::fromStdString(Path("cli.pdf")));
    ASSERT_FALSE(cli.isNull());
    // Compares size and every pixel, with no tolerance.
    EXPECT_EQ(cli, PrintedByTheProgram(state, "program.pdf"));
  }
}

TEST_F(PrintCliTest, SolvePrintsTheSolversLoop) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  const std::string path = kPuzzles + "/p035-6x6.txt";
  ASSERT_EQ(RunCli({"--solve", path, Path("solved.pdf")}).status, 0);
  // The option counts after the operands as well.
  ASSERT_EQ(RunCli({path, Path("after.pdf"), "--solve"}).status, 0);
  ASSERT_EQ(RunCli({path, Path("plain.pdf")}).status, 0);
  PuzzleState state;
  std::string message;
  ASSERT_TRUE(LoadPuzzle(path, state, message)) << message;
  SolvePuzzle(state);
  // Without lines the solved and the plain page would be the same, and the comparisons below would
  // prove nothing.
  ASSERT_GT(state.lineCount, 0);
  const QImage solved = Rasterise(QString::fromStdString(Path("solved.pdf")));
  ASSERT_FALSE(solved.isNull());
  EXPECT_EQ(solved, PrintedByTheProgram(state, "program.pdf"));
  // If the drawing left out lines altogether, the check above would still hold; this one shows
  // that they reach the page.
  EXPECT_NE(solved, Rasterise(QString::fromStdString(Path("plain.pdf"))));
  EXPECT_EQ(solved, Rasterise(QString::fromStdString(Path("after.pdf"))));
}

TEST_F(PrintCliTest, PuzzleFilePrintsWithTheLinesItHolds) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  // A puzzle saved part-way: the circles and the lines drawn so far.
  PuzzleState state;
  std::string message;
  ASSERT_TRUE(LoadPuzzle(kPuzzles + "/p053-20x20.txt", state, message)) << message;
  SolvePuzzle(state);
  ASSERT_GT(state.lineCount, 0);
  state.mode = MODE_AUTO_SOLVED;
  ASSERT_TRUE(SavePuzzleFile(Path("solved.tbr"), state).ok);

  const Result r = RunCli({Path("solved.tbr"), Path("tbr.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  // The expected page is drawn from the file read back, not from the state in memory, so it shows
  // what the file really holds.
  PuzzleState read;
  ASSERT_TRUE(LoadPuzzle(Path("solved.tbr"), read, message)) << message;
  const QImage printed = Rasterise(QString::fromStdString(Path("tbr.pdf")));
  ASSERT_FALSE(printed.isNull());
  EXPECT_EQ(printed, PrintedByTheProgram(read, "program.pdf"));
  // Lines lost in saving would be missing from both pages compared above. Differing from the board
  // with circles alone shows that they survived.
  EXPECT_NE(printed, PrintedByTheProgram(Board20x20Circles(), "circles.pdf"));
}

TEST_F(PrintCliTest, RefusedPuzzleFileIsReportedAndNothingWritten) {
  QFile bad(QString::fromStdString(Path("bad.tbr")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // The explicit length is needed because the first byte is zero: taken as a C string, the data
  // would be empty.
  bad.write(QByteArray("\x00\x28\x0a\x0a", 4));  // a width of 40 columns
  bad.close();
  const Result r = RunCli({Path("bad.tbr"), Path("bad.pdf")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("bad.tbr"), std::string::npos) << r.err;
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("bad.pdf"))));
}

TEST_F(PrintCliTest, FailedWriteKeepsTheOldPdfAndDashIsStandardOutput) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  const std::string puzzle = kPuzzles + "/p035-6x6.txt";
  const std::string pdf = Path("kept.pdf");
  ASSERT_EQ(RunCli({puzzle, pdf}).status, 0);
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // These bytes are the reference for the rest of the test, both for the file that must survive
  // and for the length of the PDF sent to standard output.
  const QByteArray complete = file.readAll();
  file.close();
  ASSERT_TRUE(complete.startsWith("%PDF"));
  ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  // Adding --solve asks for a different page, so a file that was overwritten after all would not
  // match the bytes kept above.
  const Result r = RunCli({"--solve", puzzle, pdf});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("write-protected"), std::string::npos) << r.err;
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), complete);

  const Result out = RunCli({puzzle, "-"});
  EXPECT_EQ(out.status, 0) << out.err;
  // Searching backwards from position 0 can only match at the very start, so nothing may come
  // before the PDF in the stream.
  EXPECT_EQ(out.out.rfind("%PDF", 0), 0u);
  EXPECT_EQ(out.out.size(), static_cast<std::size_t>(complete.size()));
}

TEST_F(PrintCliTest, BadArgumentsAndInputsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errContains;
  };
  const std::string puzzle = Path("empty.txt");
  QFile grid(QString::fromStdString(puzzle));
  ASSERT_TRUE(grid.open(QIODevice::WriteOnly));
  // Six rows of six dots, written here so that the cases with a puzzle need no published one.
  grid.write(QByteArray("......\n").repeated(6));
  grid.close();
  const Case cases[] = {
      {{}, 2, "needs PUZZLE and OUT.pdf"},
      {{puzzle}, 2, "needs PUZZLE and OUT.pdf"},
      {{puzzle, Path("a.pdf"), Path("b.pdf")}, 2, "too many arguments"},
      {{"--bogus", puzzle, Path("a.pdf")}, 2, "unknown option '--bogus'"},
      {{Path("missing.txt"), Path("a.pdf")}, 2, "missing.txt"},
      {{puzzle, Path("no/such/folder/a.pdf")}, 2, "cannot write"},
      {{puzzle, ""}, 2, "OUT.pdf needs a name"},
  };
  // Every case also expects an empty standard output, so messages must go to the error stream
  // alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errContains);
    const Result r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // Three of the cases name this file: the one with too many arguments, the unknown option and the
  // missing puzzle. It is checked once, after all of them have run.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("a.pdf"))));
}

// The puzzle has to be read before the output is opened for writing; opening it first would
// truncate the three bytes that must still be there.
TEST_F(PrintCliTest, UnreadablePuzzleLeavesAnExistingOutputAlone) {
  QFile existing(QString::fromStdString(Path("keep.pdf")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("old");
  existing.close();
  EXPECT_EQ(RunCli({Path("missing.txt"), Path("keep.pdf")}).status, 2);
  ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
  EXPECT_EQ(existing.readAll(), QByteArray("old"));
}

// Help needs no operands and counts as success, unlike an empty command line, which gives status
// 2.
TEST_F(PrintCliTest, HelpGoesToStandardOutput) {
  const Result r = RunCli({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: tobira-cli print"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace tobira::cli
