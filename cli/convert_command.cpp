// tobira-cli convert: between text grids and the program's puzzle files.
#include <getopt.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_file_io.h"
#include "formats/text_grid.h"

namespace tobira::cli {
namespace {

void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli convert [OPTION]... IN OUT\n"
        "Convert a puzzle between a text grid and a puzzle file (.tbr).\n\n"
        "The name of OUT chooses what is written: a name ending in .tbr a puzzle\n"
        "file, one ending in .txt a text grid; other names are refused. OUT '-'\n"
        "writes to standard output the other kind than IN.\n"
        "A text grid IN becomes a puzzle file as the program saves a puzzle whose\n"
        "circles were just placed: creation mode, no lines, no moves. A puzzle\n"
        "file IN (a name ending in .tbr, or any file the program saved) becomes a\n"
        "text grid of its circles, its lines and moves left out, or a puzzle file\n"
        "holding all of it. IN '-' reads standard input.\n\n"
        "An existing OUT is replaced only once the new contents are complete; OUT\n"
        "may not be IN itself, nor a file without write permission, a pipe or a\n"
        "device.\n\n"
        "Options:\n"
        "  -h, --help   show this help and exit\n\n"
        "Exit status: 0 when OUT was written; 2 when the arguments or IN could\n"
        "not be used, or OUT could not be written.\n";
}

}  // namespace

int RunConvert(int argc, char** argv, std::ostream& out, std::ostream& err) {
  static const option kOptions[] = {
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  optind = 0;
  opterr = 0;
  for (;;) {
    const int c = getopt_long(argc, argv, "h", kOptions, nullptr);
    if (c == -1) break;
    if (c == 'h') {
      PrintHelp(out);
      return kExitOk;
    }
    return ReportUnknownOption("convert", argv, err);
  }
  if (argc - optind != 2) {
    err << "tobira-cli convert: " << (argc - optind < 2 ? "needs IN and OUT" : "only IN and OUT")
        << "\nTry 'tobira-cli convert --help'.\n";
    return kExitUsage;
  }
  const std::string inPath = argv[optind];
  const std::string outPath = argv[optind + 1];

  // The kind to write, from OUT's name; "-" has none and gets the other kind.
  std::string lower = outPath;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto endsWith = [&](const char* ext) {
    const std::size_t n = std::strlen(ext);
    return lower.size() > n && lower.compare(lower.size() - n, n, ext) == 0;
  };
  std::optional<PuzzleForm> outForm;
  if (endsWith(".tbr")) {
    outForm = PuzzleForm::PuzzleFile;
  } else if (endsWith(".txt")) {
    outForm = PuzzleForm::TextGrid;
  } else if (outPath != "-") {
    err << "tobira-cli convert: cannot tell what to write to " << QuotedName(outPath)
        << ": OUT ends in .tbr for a puzzle file or .txt for a text grid, or is '-'\n";
    return kExitUsage;
  }
  if (SameFile(inPath, outPath)) {
    err << "tobira-cli convert: " << QuotedName(outPath) << " is IN itself\n";
    return kExitUsage;
  }

  PuzzleState state;
  std::string message;
  PuzzleForm form;
  if (!LoadPuzzle(inPath, state, message, form)) {
    err << "tobira-cli: " << message << "\n";
    return kExitUsage;
  }
  if (!outForm) {
    outForm = form == PuzzleForm::TextGrid ? PuzzleForm::PuzzleFile : PuzzleForm::TextGrid;
  }

  std::vector<std::uint8_t> bytes;
  if (*outForm == PuzzleForm::PuzzleFile) {
    if (form == PuzzleForm::TextGrid) {
      // As the window saves it once the circles are placed and painted.
      state.mode = MODE_CREATE;
      state.layoutState = 2;
      state.openCells = 0;
      state.historyLength = 0;
      state.history = MoveHistory{};
    }
    bytes = EncodePuzzleFile(state);
  } else {
    const std::string text = textgrid::FormatTextGrid(state);
    bytes.assign(text.begin(), text.end());
  }
  return WriteOutput("convert", outPath, bytes, out, err);
}

}  // namespace tobira::cli
