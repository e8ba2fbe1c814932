// Reading and writing puzzle files on disk.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "board/puzzle_state.h"
#include "formats/input_bytes.h"
#include "formats/puzzle_file.h"

namespace tobira {

struct LoadResult {
  enum class Status { Ok, CannotRead, Refused };
  Status status = Status::Ok;
  InputProblem input;          // why the file could not be read
  PuzzleFileProblem problem;   // when the contents were refused

  bool ok() const { return status == Status::Ok; }
  // One line in English, e.g. "byte 2: board width 40 is outside 6..31".
  std::string Describe() const;
};

// Reads the regular file at path (never a pipe or a device, which could
// block the caller) into out as DecodePuzzleFile does: out changes only when
// the whole file was read and valid. A file longer than kMaxInputBytes is
// refused.
LoadResult LoadPuzzleFile(const std::string& path, PuzzleState& out);

struct SaveResult {
  // Saves the program declines before touching anything.
  enum class Refusal {
    None,
    NoName,          // the name is empty
    Folder,          // the name is a folder
    NotRegular,      // a pipe, a device or a socket: writing could block or do harm
    WriteProtected,  // the file has no write permission
    ForeignSymlink,  // another user's symlink in a shared folder such as /tmp
  };
  bool ok = true;
  Refusal refusal = Refusal::None;
  bool existed = false;  // the target was there (and is still as it was after a failure)
  int error = 0;     // errno of the step that failed
  std::string step;  // what was being done or why it was declined, in English

  // One line in English, e.g. "cannot write the temporary file: No space left".
  std::string Describe() const;
};

// The calls of a save that make its temporary file, replaceable by tests to
// stand for a full disk or a file system without unnamed files. Each returns
// an open descriptor for writing, or -1 with errno set; an empty one is the
// real call.
struct SaveHooks {
  // An unnamed file in folder (O_TMPFILE).
  std::function<int(const std::string& folder)> openUnnamed;
  // A named file: fills in the template's trailing XXXXXX like mkstemp.
  std::function<int(std::string& pathTemplate)> openNamed;
};

// Replaces the contents of the file at path with bytes. An existing file is
// never truncated or written in part: the bytes go to a new file in the same
// folder, which is flushed to disk and then renamed over the target, so a
// failed or interrupted save leaves the old file as it was. On Linux the new
// file has no name until it is complete (O_TMPFILE); then it is linked
// through /proc/self/fd straight to the target's name when there is no
// target, or else to a hidden temporary name (".NAME.XXXXXX") and renamed at
// once. Where the file system has no unnamed files, a hidden named one of
// the same pattern is used. When no temporary file can be made or written,
// the save fails. A save holds a lock (flock) on its new file until the
// rename, and removes the unlocked temporaries of the same target left in
// the folder by saves killed before their rename (the user's own regular
// files of that exact pattern only).
//
// Declined without writing anything: an empty name; a target that exists
// and is not a regular file after following symlinks (never opened for
// writing); a file without write permission for the user, or with no write
// bit at all (so that root does not overwrite it either); a path with a
// symlink in any of its parts that lies in a sticky world-writable folder
// and belongs neither to the user nor to the folder's owner (the rule of the
// kernel's protected symlinks, applied to folders on the way as well).
//
// Other symlinks are followed and the file they point to is replaced. An
// existing file keeps its permission bits, less set-user-ID and set-group-ID
// (cleared, as a write by another user clears them), and, where the process
// may change them, its owner and group; a new one gets 0666 less the umask.
SaveResult ReplaceFileContents(const std::string& path,
                               std::span<const std::uint8_t> bytes,
                               const SaveHooks& hooks = {});

// The same with contents that write(fd) writes to the new file as they come
// (false, with errno set, when they cannot), so that they need not all be
// held at once. write may be called a second time, on a fresh file, where
// the file system has no unnamed files.
using ContentsWriter = std::function<bool(int fd)>;
// Writes all of bytes to fd, going on after interruptions; false (errno
// set) when that fails.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);
SaveResult ReplaceFileContentsWith(const std::string& path, const ContentsWriter& write,
                                   const SaveHooks& hooks = {});

// Writes the state as a puzzle file at path.
SaveResult SavePuzzleFile(const std::string& path, const PuzzleState& state);

}  // namespace tobira
