// Many puzzles in one run of a command: the puzzles named by its operands
// (files, folders, URLs, Pearl game IDs) and by a list, handled in parallel
// and reported in the order given, as JSON Lines, a CSV table or text, with
// progress and a summary on standard error.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/puzzle_state.h"

namespace tobira::cli {

// Where one puzzle of a run comes from: an operand (or a file of a folder
// operand), or a line of a list.
struct PuzzleSource {
  std::string name;   // as given: a path, a URL or a Pearl game ID
  long line = 0;      // its line in the list; 0 for an operand
  bool file = false;  // name is a path (not a URL or ID read as the puzzle)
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
};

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

// Text as a JSON string, quotes included.
std::string JsonString(const std::string& text);
// Text as one CSV cell (quoted where it needs to be).
std::string CsvCell(const std::string& text);

}  // namespace tobira::cli
