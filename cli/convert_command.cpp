// tobira-cli convert: between text grids and the program's puzzle files.
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_file_io.h"
#include "formats/text_grid.h"
#include "render/board_picture.h"

namespace tobira::cli {
namespace {

// The 27 pixels in this text are written out, while the drawing uses render::kDefaultPictureCell,
// so a change to that constant needs a change here too. The passages on many puzzles and on IN
// come from shared texts.
void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli convert [OPTION]... IN OUT\n"
        "  or:  tobira-cli convert [OPTION]... IN... FOLDER --to KIND\n"
        "Convert a puzzle to the kind the name of OUT ends in: one of five.\n\n"
        "OUT is one of\n"
        "  NAME.tbr     a puzzle file, as the program saves it\n"
        "  NAME.txt     a text grid of the circles\n"
        "  NAME.pzprv3  a pzprv3 file, as puzz.link reads it (circles and lines)\n"
        "  NAME.png     a picture of the board, 27 pixels a cell ('tobira-cli\n"
        "  NAME.svg     export' draws other sizes)\n"
        "  -            standard output: a puzzle file for a text IN, a text grid\n"
        "               for a puzzle file IN\n"
        "Other names are refused.\n\n"
     << PuzzleArgumentHelp("IN")
     << "A text IN becomes a puzzle file as the program saves a puzzle whose\n"
        "circles were just placed: creation mode, no lines, no moves (a pzprv3\n"
        "file's lines become moves recorded in solving mode). A puzzle file IN\n"
        "becomes a text grid of its circles, its lines and moves left out, or a\n"
        "puzzle file holding all of it.\n\n"
        "An existing OUT is replaced only once the new contents are complete; OUT\n"
        "may not be IN itself, nor a file without write permission, a pipe or a\n"
        "device.\n\n"
        "Many puzzles (several INs, a folder IN, or --list) are converted into\n"
        "the FOLDER named last, each under its file's name with the extension of\n"
        "the kind --to chooses (puzzle-N for a URL or an ID).\n"
     << kManyPuzzlesText
     << "Options:\n"
        "      --to tbr|text|pzprv3|png|svg\n"
        "               with many puzzles, the kind to write\n"
     << kManyPuzzlesHelp
     << "  -h, --help   show this help and exit\n\n"
        "Exit status: 0 when OUT was written; 2 when the arguments or IN could\n"
        "not be used, or OUT could not be written.\n";
}

}  // namespace

// A run of many is handed to RunManyOutputs; a single conversion goes on here. For that one the
// kind is settled from OUT's name before IN is read, and OUT is written last, so a bad name, an
// unreadable IN or a failed encoding ends the command with OUT untouched.
int RunConvert(int argc, char** argv, std::ostream& out, std::ostream& err,
               const PictureEncoder& pictures) {
  Arguments args;
  // A status of 0 or more means the command is already over and is its exit status; a negative one
  // means args is filled and the work goes on.
  if (const int status = ReadCommandLine("convert",
                                         {{"to", 0, "a value"}, kListOption, kRecursiveOption,
                                          kJobsOption, kCsvOption, kTextOption, kProgressOption},
                                         PrintHelp, argc, argv, out, err, args);
      status >= 0)
    return status;
  const std::vector<std::string>& operands = args.Operands();
  ManyPuzzles many;
  if (!ReadManyPuzzles("convert", args, many, err)) return kExitUsage;
  // Many puzzles: IN... FOLDER, or --list with FOLDER alone, the kind by --to.
  std::error_code ec;
  // Two operands alone are ambiguous: "a.txt b.txt" is one conversion, but "a.txt dir" is a run of
  // many when dir is an existing folder. Three or more operands, or a list, always mean many.
  // Passing ec keeps is_directory from throwing; a path that is not there simply counts as no
  // folder.
  if (!many.list.empty() || operands.size() > 2 ||
      (operands.size() == 2 && std::filesystem::is_directory(operands[1], ec))) {
    const std::string kind = args.Value("to").value_or("");
    // IsOutputKind also accepts url and pearl, which convert does not write, so they are turned
    // away by name. A missing --to arrives here as the empty kind.
    if (kind.empty() || !IsOutputKind(kind) || kind == "url" || kind == "pearl") {
      return ReportUsage("convert",
                         "with many puzzles, --to tbr, text, pzprv3, png or svg chooses the kind",
                         err);
    }
    // Only a list gets here without operands, since the other two conditions need at least two.
    // The check must stay ahead of end() - 1 and back(), which are undefined on an empty vector.
    if (operands.empty()) return ReportUsage("convert", "needs the FOLDER to write to", err);
    // The last operand is the folder and the rest are inputs: "a.txt b.txt dir" gives {a.txt,
    // b.txt} and dir. With a list and the folder alone, ins is empty. RunManyOutputs checks that
    // the last operand really is a folder.
    const std::vector<std::string> ins(operands.begin(), operands.end() - 1);
    return RunManyOutputs("convert", ins, many, kind, render::kDefaultPictureCell, pictures,
                          operands.back(), out, err);
  }
  // "a.txt dir --to png" also ends here when dir does not exist, because two operands count as
  // many only with an existing folder.
  if (args.Has("to")) return ReportUsage("convert", "--to is for many puzzles; OUT's name chooses", err);
  if (operands.size() != 2) {
    return ReportUsage("convert", operands.size() < 2 ? "needs IN and OUT" : "only IN and OUT",
                       err);
  }
  const std::string inPath = operands[0];
  const std::string outPath = operands[1];

  // The kind to write, from OUT's name; "-" has none and gets the other kind.
  std::string lower = outPath;
  // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence the cast. Only this copy is lowered; outPath keeps its case for the file itself.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto endsWith = [&](const char* ext) {
    const std::size_t n = std::strlen(ext);
    // The strict comparison refuses a name that is nothing but the extension (".tbr" has size 4,
    // not more than 4) and keeps the subtraction from wrapping on shorter names.
    return lower.size() > n && lower.compare(lower.size() - n, n, ext) == 0;
  };
  std::string kind;
  // No extension here is the ending of another, so at most one matches and the loop needs no
  // break. "Board.PNG" is compared as "board.png" and gives png.
  for (const auto& [ext, k] : {std::pair{".tbr", "tbr"}, std::pair{".txt", "text"},
                               std::pair{".pzprv3", "pzprv3"}, std::pair{".png", "png"},
                               std::pair{".svg", "svg"}}) {
    if (endsWith(ext)) kind = k;
  }
  if (kind.empty() && outPath != "-") {
    err << "tobira-cli convert: cannot tell what to write to " << QuotedName(outPath)
        << ": OUT ends in .tbr for a puzzle file, .txt for a text grid, .pzprv3 for a "
           "pzprv3 file, .png or .svg for a picture, or is '-'\n";
    return kExitUsage;
  }
  if (OutputIsInput("convert", outPath, inPath, "IN", err)) return kExitUsage;

  PuzzleState state;
  PuzzleForm form;
  if (!LoadPuzzleArgument(inPath, state, err, &form)) return kExitUsage;
  // Only "-" still has no kind at this point. The choice has to wait for the load, which reports
  // in form whether IN was text.
  if (kind.empty()) kind = form == PuzzleForm::TextGrid ? "tbr" : "text";
  // A text read becomes the puzzle the window saves once its circles are
  // placed and painted (a pzprv3 file's lines as recorded moves); a puzzle
  // file keeps all it holds.
  if (form == PuzzleForm::TextGrid) state.layoutState = LAYOUT_PAINTED;

  std::vector<std::uint8_t> bytes;
  std::string message;
  if (!EncodeOutput(state, kind, render::kDefaultPictureCell, pictures, bytes, message)) {
    err << "tobira-cli convert: " << message << "\n";
    return kExitUsage;
  }
  return WriteOutput("convert", outPath, bytes, out, err);
}

// The empty encoder makes EncodeOutput refuse png and svg with a message; the other kinds work as
// usual.
int RunConvert(int argc, char** argv, std::ostream& out, std::ostream& err) {
  return RunConvert(argc, argv, out, err, {});
}

}  // namespace tobira::cli
