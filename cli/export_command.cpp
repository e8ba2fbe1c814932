// tobira-cli export: a puzzle in any of the forms the program writes.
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
#include "formats/exchange_puzzle.h"
#include "formats/input_bytes.h"
#include "formats/pearl_id.h"
#include "formats/puzz_link.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_file_io.h"
#include "formats/puzzle_text.h"
#include "formats/pzprv3.h"
#include "render/board_picture.h"

namespace tobira::cli {
namespace {

void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli export [OPTION]... PUZZLE... --to KIND\n"
        "Write the puzzle PUZZLE in another form.\n\n"
     << PuzzleArgumentHelp("PUZZLE")
     << "KIND is one of\n"
        "  url     a puzz.link URL of the circles (https://puzz.link/p?mashu/W/H/...)\n"
        "  pearl   a Pearl game ID of the circles (WxH:DESCRIPTION)\n"
        "  pzprv3  a pzprv3 file of the circles and the lines drawn\n"
        "  text    a text grid of the circles\n"
        "  tbr     the program's puzzle file (needs -o)\n"
        "  png     a PNG picture of the board (needs -o)\n"
        "  svg     an SVG picture of the board (needs -o)\n\n"
     << kManyPuzzlesText
     << "With many puzzles, -o names a folder, where each is written under its\n"
        "file's name with the kind's extension (puzzle-N for a URL or an ID); the\n"
        "text kinds may also go into the lines themselves (\"output\").\n\n"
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
     << kManyPuzzlesHelp
     << "  -h, --help          show this help and exit\n\n"
        "Exit status: 0 when the puzzle was written; 2 when the arguments or PUZZLE\n"
        "could not be used, or OUT could not be written.\n";
}

// IsOutputKind accepts exactly these names. EncodeOutput does not reject a name it has no branch
// for, so a kind added here needs its branch there too.
constexpr const char* kKinds[] = {"url", "pearl", "pzprv3", "text", "tbr", "png", "svg"};

// The extension of a file of each kind, as a run of many names it.
const char* ExtensionOf(const std::string& kind) {
  if (kind == "text") return ".txt";
  if (kind == "url") return ".url";
  if (kind == "pearl") return ".pearl";
  // For the remaining kinds the extension is the kind's own name, and RunManyOutputs builds it:
  // png gives ".png", while text is mapped to ".txt" above.
  return nullptr;
}

int Usage(std::ostream& err, const std::string& problem) {
  return ReportUsage("export", problem, err);
}

}  // namespace

// Serves both export and convert. It sets up the run's columns, a prepare step that gives each
// source its output file, and the callback that encodes and writes one puzzle; RunMany then drives
// them.
int RunManyOutputs(const char* command, const std::vector<std::string>& operands,
                   ManyPuzzles& many, const std::string& kind, int cell,
                   const PictureEncoder& pictures, const std::optional<std::string>& folder,
                   std::ostream& out, std::ostream& err) {
  // These kinds are not text and cannot go into a line of the report, so without a folder they are
  // refused before any puzzle is read.
  const bool binary = kind == "tbr" || kind == "png" || kind == "svg";
  std::error_code ec;
  // The folder must already exist; it is not created here. With ec, a path that cannot be examined
  // counts as no folder instead of throwing.
  if (folder && !std::filesystem::is_directory(*folder, ec)) {
    return ReportUsage(command, "with many puzzles, " + QuotedName(*folder) + " must be a folder",
                       err);
  }
  if (binary && !folder) {
    return ReportUsage(command, "with many puzzles, --to " + kind + " needs a folder to write to",
                       err);
  }
  // The order matches the cells of report.csv in ExportForReport: the kind, then the path or text.
  many.settings.columns = {"to", "output"};
  // Declared outside the block below because the prepare step refers to it while RunMany is at
  // work. One OutputNames serves the whole run.
  std::optional<OutputNames> names;
  if (folder) {
    names.emplace(*folder);
    const char* known = ExtensionOf(kind);
    const std::string ext = known ? known : "." + kind;
    // The extension is copied, since it ends with this block, while names is shared by reference.
    // The path lands in source.output, where ExportForReport looks for it; the message from For is
    // passed back to the run.
    many.settings.prepare = [&names, ext](PuzzleSource& source) {
      std::string message;
      source.output = names->For(source, ext, message);
      return message;
    };
  }
  return RunMany(command, operands, many,
                 [&](const PuzzleSource& source, const PuzzleState& puzzle) {
                   // The callback gets the puzzle as const, so the layout state is changed on a
                   // copy.
                   PuzzleState state = puzzle;
                   // As the window saves a puzzle it has painted.
                   state.layoutState = LAYOUT_PAINTED;
                   return ExportForReport(state, source, kind, cell, pictures);
                 },
                 out, err);
}

// The match is exact and case matters: "PNG" is not a kind, and neither is the empty string of a
// missing --to.
bool IsOutputKind(const std::string& kind) {
  for (const char* k : kKinds)
    if (kind == k) return true;
  return false;
}

// Failures are recorded in the report instead of being printed or thrown, so one puzzle that
// cannot be written does not itself end a run of many.
PuzzleReport ExportForReport(const PuzzleState& state, const PuzzleSource& source,
                             const std::string& kind, int cell, const PictureEncoder& pictures) {
  PuzzleReport report;
  std::vector<std::uint8_t> bytes;
  if (!EncodeOutput(state, kind, cell, pictures, bytes, report.error)) {
    report.failed = true;
    return report;
  }
  // This variable has two roles: it is the file's path when the source has one, and otherwise
  // becomes the encoded text. Either way it ends up as "output" in the JSON and the table.
  std::string output = source.output;
  if (!output.empty()) {
    const SaveResult saved = ReplaceFileContents(output, bytes);
    if (!saved.ok) {
      report.failed = true;
      report.error = "cannot write " + QuotedName(output) + ": " + saved.Describe();
      return report;
    }
    report.text = source.name + " -> " + output + "\n";
  } else {
    // report.text keeps the text as encoded, while the copy for JSON and the table loses its
    // trailing line ends: "abc\n" becomes "abc". Line ends inside it stay, so a grid still has its
    // rows.
    output.assign(bytes.begin(), bytes.end());
    report.text = output;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  }
  // The leading comma makes this a continuation of an object whose first members are written
  // elsewhere.
  report.json = ", \"to\": " + JsonString(kind) + ", \"output\": " + JsonString(output);
  report.csv = {kind, CsvCell(output)};
  return report;
}

// The text kinds fill text and share the conversion to bytes at the end; tbr and the pictures work
// from the state itself and return early. On false only message is to be used.
bool EncodeOutput(const PuzzleState& state, const std::string& kind, int cell,
                  const PictureEncoder& pictures, std::vector<std::uint8_t>& bytes,
                  std::string& message) {
  std::string text;
  const formats::ExchangePuzzle puzzle = formats::ExchangeFromState(state);
  if (kind == "url") {
    // The URL and the ID get their line end here; the pzprv3 and text encoders' results are taken
    // as they come.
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
    // Calling an empty std::function would throw std::bad_function_call, so its absence is turned
    // into a message first.
    if (!pictures) {
      message = "this tobira-cli was built without Qt and cannot draw pictures";
      return false;
    }
    return pictures(state, kind, cell, bytes, message);
  }
  bytes.assign(text.begin(), text.end());
  return true;
}

// Arguments are checked before the puzzle is loaded, and the bytes are complete before anything is
// written, so a failure in either leaves an existing OUT as it was.
int RunExport(int argc, char** argv, std::ostream& out, std::ostream& err,
              const PictureEncoder& pictures) {
  Arguments args;
  if (const int status =
          ReadCommandLine("export",
                          {{"to", 0, "a value"}, kOutputOption, {"cell", 0, "a value"},
                           kListOption, kRecursiveOption, kJobsOption, kCsvOption, kTextOption,
                           kProgressOption},
                          PrintHelp, argc, argv, out, err, args);
      status >= 0)
    return status;
  const std::string kind = args.Value("to").value_or("");
  // Only a kind that was given is judged here; a missing --to is reported further down as "needs
  // --to KIND".
  if (args.Has("to") && !IsOutputKind(kind)) {
    return Usage(
        err, "unknown kind " + Quoted(kind) + " for --to (url, pearl, pzprv3, text, tbr, png or svg)");
  }
  const std::optional<std::string> output = args.Value(kOutputOption.name);
  if (output && output->empty()) return Usage(err, "the output name is empty");
  // A missing -o and "-o -" both give the path "-", but a run of many must tell them apart:
  // without -o the results go into the lines, while a given name is taken as a folder, even "-".
  const bool haveOut = output.has_value();
  std::string outPath = output.value_or("-");
  int cell = render::kDefaultPictureCell;
  if (const std::optional<std::string> text = args.Value("cell")) {
    long long value = 0;
    // ParseCount keeps the value within the picture limits, so the narrowing to int below loses
    // nothing.
    if (!ParseCount(*text, render::kMinPictureCell, render::kMaxPictureCell, value)) {
      return Usage(err, "--cell " + Quoted(*text) + " is not a number of pixels from " +
                            std::to_string(render::kMinPictureCell) + " to " +
                            std::to_string(render::kMaxPictureCell));
    }
    cell = static_cast<int>(value);
  }
  ManyPuzzles many;
  if (!ReadManyPuzzles("export", args, many, err)) return kExitUsage;
  const bool binary = kind == "tbr" || kind == "png" || kind == "svg";
  if (IsManyPuzzles(args.Operands(), many.list)) {
    if (kind.empty()) return Usage(err, "needs --to KIND");
    return RunManyOutputs("export", args.Operands(), many, kind, cell, pictures,
                          haveOut ? std::optional<std::string>(outPath) : std::nullopt, out, err);
  }
  if (args.Operands().empty()) return Usage(err, "needs PUZZLE");
  const std::string puzzlePath = args.Operands()[0];
  if (kind.empty()) return Usage(err, "needs --to KIND");
  // Standard output is refused for these kinds whether it was named as "-" or is merely the
  // default.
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
