// tobira-cli convert: between text grids and the program's puzzle files.
#include <getopt.h>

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
        "A text grid IN becomes a puzzle file OUT as the program saves a puzzle\n"
        "whose circles were just placed: creation mode, no lines, no moves.\n"
        "A puzzle file IN (a name ending in .tbr, or any file the program saved)\n"
        "becomes a text grid OUT of its circles; its lines and moves are left out.\n"
        "OUT '-' writes to standard output. An existing OUT is replaced only once\n"
        "the new contents are complete.\n\n"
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

  PuzzleState state;
  std::string message;
  PuzzleForm form;
  if (!LoadPuzzle(inPath, state, message, form)) {
    err << "tobira-cli: " << message << "\n";
    return kExitUsage;
  }

  std::vector<std::uint8_t> bytes;
  if (form == PuzzleForm::TextGrid) {
    // As the window saves it once the circles are placed and painted.
    state.mode = MODE_CREATE;
    state.layoutState = 2;
    state.openCells = 0;
    state.historyLength = 0;
    state.history = MoveHistory{};
    bytes = EncodePuzzleFile(state);
  } else {
    const std::string text = textgrid::FormatTextGrid(state);
    bytes.assign(text.begin(), text.end());
  }

  if (outPath == "-") {
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return out ? kExitOk : kExitUsage;
  }
  const SaveResult saved = ReplaceFileContents(outPath, bytes);
  if (!saved.ok) {
    err << "tobira-cli: cannot write " << outPath << ": " << saved.Describe() << "\n";
    return kExitUsage;
  }
  return kExitOk;
}

}  // namespace tobira::cli
