// tobira-cli export, called directly (texts and puzzle files) and as the
// program (pictures, which need the part of the tool that has Qt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/commands.h"
#include "formats/puzzle_file.h"
#include "formats/text_grid.h"
#include "tests/cli/run_command.h"
#include "tests/support/temp_files.h"

namespace tobira::cli {
namespace {

using Result = tobira::testing::CommandResult;

// RunCommand is given a function of four parameters, while RunExport takes a fifth for drawing
// pictures. Passing an empty one makes png and svg requests end in the "built without Qt" message,
// so these tests run the same in every build.
int ExportWithoutPictures(int argc, char** argv, std::ostream& out, std::ostream& err) {
  return RunExport(argc, argv, out, err, {});
}
Result Export(std::vector<std::string> args) {
  return tobira::testing::RunCommand(ExportWithoutPictures, "export", std::move(args));
}
Result Convert(std::vector<std::string> args) {
  return tobira::testing::RunCommand(RunConvert, "convert", std::move(args));
}

std::string ReadAll(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The worked example of the formats, in each of its forms.
const std::string kUrl = "https://puzz.link/p?mashu/6/6/120ai91fa010";
// A lower-case letter stands for a run of blank cells, a = 1, b = 2 and so on; W and B are
// circles. "bWbB" gives the top row "..o..x", and a run may cross a row end: the d after the third
// row's W covers two cells there and two in the next row.
const std::string kPearl = "6x6:bWbBcWaWBbWdWWBaWaWeWc";
// The URL body packs three cells into a character as base-3 digits, 0 blank, 1 white, 2 black. Its
// 'a' is 10 = 1 * 9 + 0 * 3 + 1, which is "o.o", the right half of the second row.
const std::string kGrid = "..o..x\n...o.o\nx..o..\n..oox.\no.o...\n..o...\n";

class ExportCommand : public tobira::testing::TempDir {};

TEST_F(ExportCommand, EveryTextKindFromEveryInputForm) {
  const std::string gridFile = Write("p.txt", kGrid);
  const std::string urlFile = Write("url.txt", kUrl + "\n");
  // All four inputs describe one puzzle, so every output kind has a single expected text whichever
  // form came in. The URL file also shows that a file may hold something other than a grid.
  for (const std::string& in : {kUrl, kPearl, gridFile, urlFile}) {
    SCOPED_TRACE(in);
    const Result url = Export({in, "--to", "url"});
    ASSERT_EQ(url.status, kExitOk) << url.err;
    EXPECT_EQ(url.out, kUrl + "\n");
    EXPECT_EQ(url.err, "");
    EXPECT_EQ(Export({in, "--to", "pearl"}).out, kPearl + "\n");
    // Covers the joined form --to=text and an option placed before the puzzle.
    EXPECT_EQ(Export({"--to=text", in}).out, kGrid);
    // The 32 characters are the four header lines (17), the first row with its newline (13) and
    // the start of the second row (2). White is written as 1 and black as 2.
    EXPECT_EQ(Export({in, "--to", "pzprv3", "-o", "-"}).out.substr(0, 32),
              "pzprv3\nmashu\n6\n6\n. . 1 . . 2 \n. ");
  }
}

TEST_F(ExportCommand, PuzzleFileOfAUrlIsWhatConvertWrites) {
  const Result r = Export({kUrl, "--to", "tbr", "-o", PathOf("e.tbr")});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // The URL and the grid are the same puzzle, so two commands starting from different forms must
  // write identical files.
  ASSERT_EQ(Convert({Write("p.txt", kGrid), PathOf("c.tbr")}).status, kExitOk);
  EXPECT_EQ(ReadAll(PathOf("e.tbr")), ReadAll(PathOf("c.tbr")));
  // Creation mode, painted, no moves: "\0\2\6\6" then "0000".
  EXPECT_EQ(ReadAll(PathOf("e.tbr")).substr(0, 8), std::string("\0\2\6\6" "0000", 8));
}

TEST_F(ExportCommand, Pzprv3LinesSurviveAsRecordedMovesAndComeBack) {
  // Black circles in the corners and a loop around the rim. After the six circle rows come six
  // rows of 5 horizontal edges, then five rows of 6 vertical edges, where 1 is a line.
  const std::string ring =
      "pzprv3\nmashu\n6\n6\n"
      "2 . . . . 2 \n. . . . . . \n. . . . . . \n. . . . . . \n. . . . . . \n2 . . . . 2 \n"
      "1 1 1 1 1 \n0 0 0 0 0 \n0 0 0 0 0 \n0 0 0 0 0 \n0 0 0 0 0 \n1 1 1 1 1 \n"
      "1 0 0 0 0 1 \n1 0 0 0 0 1 \n1 0 0 0 0 1 \n1 0 0 0 0 1 \n1 0 0 0 0 1 \n";
  const std::string in = Write("ring.pzprv3", ring);
  ASSERT_EQ(Convert({in, PathOf("ring.tbr")}).status, kExitOk);
  const std::string tbr = ReadAll(PathOf("ring.tbr"));
  // The top and bottom rows hold 5 lines each and the two sides 5 each, 20 in all. Text with lines
  // becomes a file in a solving mode, with one recorded move for each line.
  EXPECT_EQ(tbr[0], 2);                // mode 2
  EXPECT_EQ(tbr.substr(6, 2), "0D");  // 20 recorded moves: 48 + 0, 48 + 20
  const Result back = Export({PathOf("ring.tbr"), "--to", "pzprv3"});
  ASSERT_EQ(back.status, kExitOk) << back.err;
  // The lines must come back from the puzzle file with exactly the text that went in, trailing
  // spaces included.
  EXPECT_EQ(back.out, ring);
}

TEST_F(ExportCommand, ConvertWritesTheKindOfItsOutputsExtension) {
  ASSERT_EQ(Convert({kPearl, PathOf("p.pzprv3")}).status, kExitOk);
  // The input was the Pearl ID and the comparison uses the URL, so this checks that the output
  // depends on the puzzle and not on its source.
  EXPECT_EQ(ReadAll(PathOf("p.pzprv3")), Export({kUrl, "--to", "pzprv3"}).out);
  ASSERT_EQ(Convert({PathOf("p.pzprv3"), PathOf("p.txt")}).status, kExitOk);
  EXPECT_EQ(ReadAll(PathOf("p.txt")), kGrid);
  // A picture extension is recognised and then refused, since RunConvert is called here without
  // anything to draw with.
  const Result picture = Convert({kUrl, PathOf("p.png")});
  EXPECT_EQ(picture.status, kExitUsage);
  EXPECT_EQ(picture.err,
            "tobira-cli convert: this tobira-cli was built without Qt and cannot draw pictures\n");
  EXPECT_FALSE(std::filesystem::exists(PathOf("p.png")));
}

TEST_F(ExportCommand, RefusalsAreOneLineWithNothingWritten) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // One path serves the whole table; as no case may create it, finding it after a round points to
  // the case just run.
  const std::string out = PathOf("out.txt");
  const Case cases[] = {
      {{"mashu/f/6/6/120ai91fa010", "--to", "url", "-o", out},
       "tobira-cli: the URL asks for a loop through every cell (flag 'f'), a rule Tobira does not "
       "have\n"},
      {{"6x6de#99", "--to", "text", "-o", out},
       "tobira-cli: the Pearl game ID names a random seed ('#'), which only Pearl's generator "
       "turns into a puzzle; a game ID with ':' and a description is needed\n"},
      {{"mashu/6/6/120ai91fa01", "--to", "text", "-o", out},
       "tobira-cli: URL body has 11 characters; a 6 x 6 board needs 12\n"},
      {{Write("bad.txt", "......\n..z...\n"), "--to", "url", "-o", out},
       "tobira-cli: '" + PathOf("bad.txt") +
           "':2:3: unexpected 'z' (a cell is '.', 'o' or 'w' for white, 'x' or 'b' for black)\n"},
      {{Write("bad.pzprv3", "pzprv3\nmashu\n6\n6\nf\n"), "--to", "url", "-o", out},
       "tobira-cli: '" + PathOf("bad.pzprv3") +
           "': pzprv3 line 5: the puzzle asks for a loop through every cell (flag 'f'), a rule "
           "Tobira does not have\n"},
      {{kUrl, "--to", "gif"},
       "tobira-cli export: unknown kind 'gif' for --to (url, pearl, pzprv3, text, tbr, png or "
       "svg)\nTry 'tobira-cli export --help'.\n"},
      {{kUrl}, "tobira-cli export: needs --to KIND\nTry 'tobira-cli export --help'.\n"},
      {{"--to", "url"}, "tobira-cli export: needs PUZZLE\nTry 'tobira-cli export --help'.\n"},
      {{kUrl, "--to", "tbr"},
       "tobira-cli export: --to tbr needs -o OUT, a file\nTry 'tobira-cli export --help'.\n"},
      {{kUrl, "--to", "png", "-o", "-"},
       "tobira-cli export: --to png needs -o OUT, a file\nTry 'tobira-cli export --help'.\n"},
      {{kUrl, "--to", "png", "--cell", "7", "-o", out},
       "tobira-cli export: --cell '7' is not a number of pixels from 8 to 64\nTry 'tobira-cli "
       "export --help'.\n"},
      {{kUrl, "--to", "svg", "--cell", "65x", "-o", out},
       "tobira-cli export: --cell '65x' is not a number of pixels from 8 to 64\nTry 'tobira-cli "
       "export --help'.\n"},
      {{kUrl, "--to", "url", "-o", ""},
       "tobira-cli export: the output name is empty\nTry 'tobira-cli export --help'.\n"},
      {{kUrl, "--to"},
       "tobira-cli export: option '--to' needs a value\nTry 'tobira-cli export --help'.\n"},
      {{kUrl, "--to", "png", "-o", out},
       "tobira-cli export: this tobira-cli was built without Qt and cannot draw pictures\n"},
  };
  // The wording varies, but every case must exit with the usage status, print nothing to standard
  // output and leave no file.
  for (const Case& c : cases) {
    const Result r = Export(c.args);
    EXPECT_EQ(r.status, kExitUsage) << c.args[0];
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // A missing file that has no shape of a puzzle is a file all the same.
  const Result missing = Export({PathOf("none.txt"), "--to", "url"});
  EXPECT_EQ(missing.err,
            "tobira-cli: '" + PathOf("none.txt") + "': cannot open: No such file or directory\n");
  EXPECT_EQ(Export({"--help"}).status, kExitOk);
}

TEST_F(ExportCommand, AnExistingFileIsAFileWhateverItsShape) {
  // A file named like a Pearl game ID, holding a text grid.
  const std::filesystem::path before = std::filesystem::current_path();
  // The name has to be given without a directory to look like a game ID, so the test moves into
  // the temporary directory for the call.
  std::filesystem::current_path(dir_);
  Write("6x6:z", kGrid);
  const Result r = Export({"6x6:z", "--to", "url"});
  // Restored before the checks, because the working directory belongs to the whole process and
  // later tests would inherit it.
  std::filesystem::current_path(before);
  EXPECT_EQ(r.status, kExitOk) << r.err;
  // Read as a game ID, 'z' would only be a run of blank cells, so getting the circles of the grid
  // proves that the file was opened.
  EXPECT_EQ(r.out, kUrl + "\n");
}

#ifdef TOBIRA_CLI_PICTURES
// The program itself, with no display: export and convert write pictures
// whose files start with their formats' signatures, an SVG naming its size
// in pixels.
TEST_F(ExportCommand, PicturesWithoutADisplay) {
  const std::string png = PathOf("p.png");
  const std::string svg = PathOf("p.svg");
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") +
                              TOBIRA_CLI + " export " + kUrl + " --to png --cell 8 -o " + png +
                              " && " + TOBIRA_CLI + " convert " + kUrl + " " + svg;
  // Joined by &&, the commands give status 0 only if both succeed.
  ASSERT_EQ(std::system(command.c_str()), 0);
  // These eight bytes are the PNG signature.
  EXPECT_EQ(ReadAll(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
  const std::string text = ReadAll(svg);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  // No --cell is passed to convert, so the 169 pixels follow from the size it uses by default.
  EXPECT_NE(text.find("viewBox=\"0 0 169 169\""), std::string::npos);
}
#endif

}  // namespace
}  // namespace tobira::cli
