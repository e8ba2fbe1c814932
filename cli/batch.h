// Many puzzles in one run of a command: the puzzles named by its operands
// (files, folders, URLs, Pearl game IDs) and by a list, handled in parallel
// and reported in the order given, as JSON Lines, a CSV table or text, with
// progress and a summary on standard error.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "cli/command_line.h"

namespace tobira::cli {

// The help of the options every command that takes many puzzles shares,
// after its own options.
inline constexpr const char* kManyPuzzlesHelp =
    "      --list FILE\n"
    "               also take the puzzles named in FILE, one a line: a path, a\n"
    "               URL, a Pearl game ID, or a JSON object with a \"source\" as\n"
    "               a run of many writes them (blank lines and lines starting\n"
    "               with '#' are skipped); FILE '-' reads standard input\n"
    "  -r, --recursive\n"
    "               take the puzzle files of a folder's subfolders too\n"
    "  -j, --jobs N handle N puzzles at once (default: every processor the\n"
    "               process may use); the output keeps their order\n"
    "      --csv    with many puzzles, print a table (source, line, the fields\n"
    "               of the command, error) instead of JSON Lines\n"
    "      --text   with many puzzles, print the text of each under its name\n"
    "      --progress\n"
    "               with many puzzles, report the count, the rate and the time\n"
    "               left on standard error every few seconds (a terminal shows\n"
    "               a bar anyway)\n";

// What the help of such a command says about many puzzles.
inline constexpr const char* kManyPuzzlesText =
    "Several PUZZLEs, a folder (every .tbr, .txt and .pzprv3 file in it,\n"
    "sorted by name) or --list make a run of many puzzles, handled in\n"
    "parallel: one JSON object a line for each, in the order given (JSON\n"
    "Lines: \"source\", its \"line\" in the list or its \"file\", then the\n"
    "fields of --json, or an \"error\" when it could not be read; the run\n"
    "goes on), a table with --csv, or the text with --text; a summary of\n"
    "how many were done and failed goes to standard error. The run's exit\n"
    "status is 0 when every puzzle was done, 1 when some failed, 2 when an\n"
    "argument could not be used.\n\n";

// Where one puzzle of a run comes from: an operand (or a file of a folder
// operand), or a line of a list.
struct PuzzleSource {
  std::string name;   // as given: a path, a URL or a Pearl game ID
  long line = 0;      // its line in the list; 0 for an operand
  bool file = false;  // name is a path (not a URL or ID read as the puzzle)
  long number = 0;    // its place in the run, from 1
  // The file a run that writes one for each puzzle writes this one to, as
  // BatchSettings::prepare chose it.
  std::string output;
};

// What a command reports about one puzzle.
struct PuzzleReport {
  // The puzzle could not be read or handled; error says why in one line.
  bool failed = false;
  std::string error;
  // The object's members after "source" and "line"/"file", each written
  // as `, "name": value` (JSON), without a line end.
  std::string json;
  // The CSV cells after the source, one per column of the command's table.
  std::vector<std::string> csv;
  // The text form, as the command prints one puzzle, ending in a line end.
  std::string text;
};

// The puzzles of a run, read as they are needed: the operands first (a
// folder gives every puzzle file inside it, sorted by name, and those of
// its subfolders with recursive), then the list's lines (a path, a URL or a
// Pearl game ID a line, or a JSON object with a "source", as a run writes
// them; blank lines and those starting with '#' are skipped).
class PuzzleSources {
 public:
  // list is the --list argument ("-" standard input), or empty.
  PuzzleSources(std::vector<std::string> operands, std::string list, bool recursive);
  ~PuzzleSources();
  PuzzleSources(const PuzzleSources&) = delete;
  PuzzleSources& operator=(const PuzzleSources&) = delete;

  // Reads the folders and opens the list; false with message when one of
  // them cannot be used.
  bool Open(std::string& message);
  // The next puzzle; false at the end. A list line that names no puzzle
  // comes with error set.
  bool Next(PuzzleSource& source, std::string& error);
  // How many there are, when known before the end (a list on a pipe is
  // not).
  std::optional<long> Total() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whether these operands and list make a run of several puzzles (more than
// one operand, a folder, or a list) rather than the command's one puzzle.
bool IsManyPuzzles(const std::vector<std::string>& operands, const std::string& list);

// How a run goes.
struct BatchSettings {
  int jobs = 1;           // puzzles handled at once
  bool csv = false;       // a CSV table instead of JSON Lines
  bool text = false;      // the text form, each puzzle under its name
  bool progress = false;  // progress lines on standard error when it is no terminal
  // The CSV table's columns after "source" and "line".
  std::vector<std::string> columns;
  // Run on each puzzle as it is read, in the order given (so that what it
  // decides, such as the file each is written to, does not depend on the
  // jobs); a text returned is the puzzle's error.
  std::function<std::string(PuzzleSource&)> prepare;
};

// The options of a run of many puzzles, for a command's list of options.
inline constexpr OptionSpec kListOption{"list", 0, "a FILE"};
inline constexpr OptionSpec kRecursiveOption{"recursive", 'r'};
inline constexpr OptionSpec kJobsOption{"jobs", 'j', "a number"};
inline constexpr OptionSpec kCsvOption{"csv"};
inline constexpr OptionSpec kTextOption{"text"};
inline constexpr OptionSpec kProgressOption{"progress"};

// What those options ask for.
struct ManyPuzzles {
  std::string list;  // --list, or empty
  bool recursive = false;
  BatchSettings settings;
};

// Reads the options of a run of many puzzles from args: false after telling
// err when --jobs is not a number it takes.
bool ReadManyPuzzles(const char* command, const Arguments& args, ManyPuzzles& many,
                     std::ostream& err);

// Every processor the process may run on (its affinity), at least 1.
int AvailableProcessors();

// Reads --jobs' value: 1 to 1024; false with message otherwise.
bool ParseJobs(const std::string& text, int& jobs, std::string& message);

// The work on one puzzle, read from source into puzzle; runs on a worker
// thread, several at once.
using PuzzleWork = std::function<PuzzleReport(const PuzzleSource& source, const PuzzleState& puzzle)>;

// Runs work on every puzzle of sources, settings.jobs at a time, writing
// each report to out in the order of the sources as soon as it and those
// before it are in (so that memory stays bounded by the jobs, however long
// the list), with progress on err: a bar when err is a terminal, a line
// every few seconds with settings.progress. Ends with the summary on err.
// Returns 0 when every puzzle was handled, 1 when some failed.
int RunBatch(const char* command, PuzzleSources& sources, const BatchSettings& settings,
             const PuzzleWork& work, std::ostream& out, std::ostream& err);

// RunBatch over the puzzles of operands and the list (PuzzleSources), as a
// command runs it: exit status 2 after telling err when a folder or the list
// cannot be used, or standard input is asked for twice.
int RunMany(const char* command, const std::vector<std::string>& operands,
            const ManyPuzzles& many, const PuzzleWork& work, std::ostream& out, std::ostream& err);

// The members of a JSON object as a command's --json writes it, spread over
// lines, for PuzzleReport::json: each after ", ", on one line.
std::string JsonLineMembers(const std::string& object);

// Where a run of many that writes a file for each puzzle writes this one's:
// in folder, named after the puzzle's file with extension ext (".tbr"), or
// "puzzle-N" for a puzzle named by a URL or an ID. Empty, with message,
// when an earlier puzzle of the run took that name (ask in the order of the
// puzzles: BatchSettings::prepare).
class OutputNames {
 public:
  explicit OutputNames(std::string folder) : folder_(std::move(folder)) {}
  std::string For(const PuzzleSource& source, const std::string& ext, std::string& message);

 private:
  std::string folder_;
  std::set<std::string> taken_;
};

// Text as a JSON string, quotes included.
std::string JsonString(const std::string& text);
// Text as one CSV cell (quoted where it needs to be).
std::string CsvCell(const std::string& text);

}  // namespace tobira::cli
