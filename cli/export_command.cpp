// tobira-cli export: a puzzle in any of the forms the program writes.
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "formats/exchange_puzzle.h"
#include "formats/input_bytes.h"
#include "formats/pearl_id.h"
#include "formats/puzz_link.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_text.h"
#include "formats/pzprv3.h"
#include "render/board_picture.h"

namespace tobira::cli {
namespace {

void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli export [OPTION]... PUZZLE --to KIND\n"
        "Write the puzzle PUZZLE in another form.\n\n"
     << PuzzleArgumentHelp("PUZZLE") << "\n"
        "KIND is one of\n"
        "  url     a puzz.link URL of the circles (https://puzz.link/p?mashu/W/H/...)\n"
        "  pearl   a Pearl game ID of the circles (WxH:DESCRIPTION)\n"
        "  pzprv3  a pzprv3 file of the circles and the lines drawn\n"
        "  text    a text grid of the circles\n"
        "  tbr     the program's puzzle file (needs -o)\n"
        "  png     a PNG picture of the board (needs -o)\n"
        "  svg     an SVG picture of the board (needs -o)\n\n"
        "Options:\n"
        "      --to url|pearl|pzprv3|text|tbr|png|svg\n"
        "                      the form to write\n"
        "  -o, --output OUT    write to the file OUT instead of standard output; an\n"
        "                      existing OUT is replaced only once the new contents\n"
        "                      are complete\n"
        "      --cell PIXELS   side of a cell in a picture, "
     << render::kMinPictureCell << " to " << render::kMaxPictureCell << " (default "
     << render::kDefaultPictureCell
     << ")\n"
        "  -h, --help          show this help and exit\n\n"
        "Exit status: 0 when the puzzle was written; 2 when the arguments or PUZZLE\n"
        "could not be used, or OUT could not be written.\n";
}

constexpr const char* kKinds[] = {"url", "pearl", "pzprv3", "text", "tbr", "png", "svg"};

bool IsKind(const std::string& kind) {
  for (const char* k : kKinds)
    if (kind == k) return true;
  return false;
}

int Usage(std::ostream& err, const std::string& problem) {
  return ReportUsage("export", problem, err);
}

}  // namespace

bool EncodeOutput(const PuzzleState& state, const std::string& kind, int cell,
                  const PictureEncoder& pictures, std::vector<std::uint8_t>& bytes,
                  std::string& message) {
  std::string text;
  const formats::ExchangePuzzle puzzle = formats::ExchangeFromState(state);
  if (kind == "url") {
    text = formats::EncodePuzzLink(puzzle) + "\n";
  } else if (kind == "pearl") {
    text = formats::EncodePearlId(puzzle) + "\n";
  } else if (kind == "pzprv3") {
    text = formats::EncodePzprv3(puzzle);
  } else if (kind == "text") {
    text = formats::EncodeTextGrid(puzzle);
  } else if (kind == "tbr") {
    bytes = EncodePuzzleFile(state);
    return true;
  } else if (kind == "png" || kind == "svg") {
    if (!pictures) {
      message = "this tobira-cli was built without Qt and cannot draw pictures";
      return false;
    }
    return pictures(state, kind, cell, bytes, message);
  }
  bytes.assign(text.begin(), text.end());
  return true;
}

int RunExport(int argc, char** argv, std::ostream& out, std::ostream& err,
              const PictureEncoder& pictures) {
  Arguments args;
  if (const int status =
          ReadCommandLine("export", {{"to", 0, "a value"}, kOutputOption, {"cell", 0, "a value"}},
                          PrintHelp, argc, argv, out, err, args);
      status >= 0)
    return status;
  const std::string kind = args.Value("to").value_or("");
  if (args.Has("to") && !IsKind(kind)) {
    return Usage(
        err, "unknown kind " + Quoted(kind) + " for --to (url, pearl, pzprv3, text, tbr, png or svg)");
  }
  const std::optional<std::string> output = args.Value(kOutputOption.name);
  if (output && output->empty()) return Usage(err, "the output name is empty");
  const bool haveOut = output.has_value();
  std::string outPath = output.value_or("-");
  int cell = render::kDefaultPictureCell;
  if (const std::optional<std::string> text = args.Value("cell")) {
    long long value = 0;
    if (!ParseCount(*text, render::kMinPictureCell, render::kMaxPictureCell, value)) {
      return Usage(err, "--cell " + Quoted(*text) + " is not a number of pixels from " +
                            std::to_string(render::kMinPictureCell) + " to " +
                            std::to_string(render::kMaxPictureCell));
    }
    cell = static_cast<int>(value);
  }
  if (args.Operands().size() != 1) {
    return Usage(err, args.Operands().empty() ? "needs PUZZLE" : "only one PUZZLE");
  }
  const std::string puzzlePath = args.Operands()[0];
  if (kind.empty()) return Usage(err, "needs --to KIND");
  const bool binary = kind == "tbr" || kind == "png" || kind == "svg";
  if (binary && (!haveOut || outPath == "-")) {
    return Usage(err, "--to " + kind + " needs -o OUT, a file");
  }

  if (OutputIsInput("export", outPath, puzzlePath, "PUZZLE", err)) return kExitUsage;
  PuzzleState state;
  if (!LoadPuzzleArgument(puzzlePath, state, err)) return kExitUsage;
  // As the window saves a puzzle it has painted.
  state.layoutState = LAYOUT_PAINTED;

  std::vector<std::uint8_t> bytes;
  std::string message;
  if (!EncodeOutput(state, kind, cell, pictures, bytes, message)) {
    err << "tobira-cli export: " << message << "\n";
    return kExitUsage;
  }
  return WriteOutput("export", outPath, bytes, out, err);
}

}  // namespace tobira::cli
