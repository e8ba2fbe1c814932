/*
 * Gives the subcommands their common ways to report bad arguments, write a result, describe the
 * puzzle argument and refuse an output that is also the input. ReportUsage and WriteOutput print
 * their own message and hand back the exit status, so a caller can return it directly.
 * OutputIsInput rests on SameFile and has to be asked before anything is written.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "cli/commands.h"
#include "formats/input_bytes.h"
#include "formats/puzzle_file_io.h"

namespace tobira::cli {

int ReportUsage(const char* command, const std::string& problem, std::ostream& err) {
  err << "tobira-cli " << command << ": " << problem << "\n"
      << "Try 'tobira-cli " << command << " --help'.\n";
  return kExitUsage;
}

int WriteOutput(const char* command, const std::string& outPath,
                std::span<const std::uint8_t> bytes, std::ostream& out, std::ostream& err) {
  if (outPath == "-") {
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushed here so that a closed pipe or a full disk shows up while the failure can still be
    // reported, not when the stream is later destroyed.
    out.flush();
    if (!out) {
      err << "tobira-cli " << command << ": cannot write to standard output\n";
      return kExitUsage;
    }
    return kExitOk;
  }
  const SaveResult saved = ReplaceFileContents(outPath, bytes);
  if (!saved.ok) {
    err << "tobira-cli " << command << ": cannot write " << QuotedName(outPath) << ": "
        << saved.Describe() << "\n";
    return kExitUsage;
  }
  return kExitOk;
}

// Compares device and inode instead of the names, so "a.txt", "./a.txt" and a link to it all
// match. Inode numbers are unique only within one device, hence both. A name that cannot be looked
// up, such as an output not yet made, or "-" matches nothing.
bool SameFile(const std::string& a, const std::string& b) {
  auto look = [](const std::string& name, struct stat& st) {
    return name == "-" ? false : ::stat(name.c_str(), &st) == 0;
  };
  struct stat sa {}, sb {};
  if (!look(a, sa) || !look(b, sb)) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string PuzzleArgumentHelp(const std::string& name) {
  return name + " is one of\n"
         "  a text grid      one line per row: '.' an empty cell, 'o' (or 'w') a\n"
         "                   white circle, 'x' (or 'b') a black circle, in either\n"
         "                   case; all rows the same length; blank lines and lines\n"
         "                   starting with '#' are ignored\n"
         "  a puzzle file    saved by the program (a name ending in .tbr, or any\n"
         "                   file whose first byte is a mode, 0 to 3)\n"
         "  a pzprv3 file    as puzz.link saves one (first line 'pzprv3'); its lines\n"
         "                   become moves\n"
         "  a URL            https://puzz.link/p?mashu/W/H/..., the argument itself\n"
         "  a Pearl game ID  WxH:DESCRIPTION, the argument itself\n"
         "  -                standard input, holding any of the files above\n"
         "The board has 6 to 31 columns and 6 to 45 rows; an input longer than\n"
         "1 MiB is refused.\n\n";
}

// True means the caller must stop; the message is already written.
bool OutputIsInput(const char* command, const std::string& outPath, const std::string& input,
                   const char* role, std::ostream& err) {
  if (!SameFile(input, outPath)) return false;
  err << "tobira-cli " << command << ": " << QuotedName(outPath) << " is " << role
      << " itself; nothing was written\n";
  return true;
}

}  // namespace tobira::cli
