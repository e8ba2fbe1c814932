// Reading and writing puzzle files on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "board/puzzle_state.h"
#include "formats/puzzle_file.h"

namespace tobira {

struct LoadResult {
  enum class Status { Ok, CannotRead, Refused };
  Status status = Status::Ok;
  int error = 0;               // errno, when the file could not be read
  PuzzleFileProblem problem;   // when the contents were refused

  bool ok() const { return status == Status::Ok; }
  // One line in English, e.g. "byte 2: board width 40 is outside 6..31".
  std::string Describe() const;
};

// Reads the file at path into out as DecodePuzzleFile does: out changes only
// when the whole file was read and valid.
LoadResult LoadPuzzleFile(const std::string& path, PuzzleState& out);

struct SaveResult {
  bool ok = true;
  int error = 0;     // errno of the step that failed
  std::string step;  // what was being done, in English

  // One line in English, e.g. "cannot write the temporary file: No space left".
  std::string Describe() const;
};

// Creates the temporary file beside the target: fills in the template's
// trailing XXXXXX like mkstemp and returns the open descriptor, or -1 with
// errno set.
using TemporaryFileMaker = std::function<int(std::string& pathTemplate)>;

// Replaces the contents of the file at path with bytes so that a failed or
// interrupted save leaves an existing file as it was: the bytes go to a
// temporary file in the same folder, which is flushed to disk and then
// renamed over the target. A symlink is followed and the file it points to
// is replaced; an existing file keeps its permission bits, a new one gets
// the usual 0666 less the umask. When the folder cannot hold a temporary
// file but the target exists and is writable, or the target is not a
// regular file (a device, a pipe), the bytes are written in place instead.
SaveResult ReplaceFileContents(const std::string& path,
                               std::span<const std::uint8_t> bytes,
                               const TemporaryFileMaker& makeTemporary = {});

// Writes the state as a puzzle file at path.
SaveResult SavePuzzleFile(const std::string& path, const PuzzleState& state);

}  // namespace tobira
