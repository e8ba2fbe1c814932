// The first step of every reader of puzzles: read the input once, whole,
// into memory, with a bound, and only then look at it to decide what kind of
// puzzle it holds.
//
// Reading first and deciding afterwards is what lets a pipe work as well as
// a file: a pipe cannot be read a second time from its start, so nothing may
// peek at its first byte and then open it again. The bound keeps an endless
// input (/dev/urandom, a huge sparse file) from growing the process until it
// dies; no puzzle of any kind comes near it.
//
// A new kind of input (another text form, a link) is added to
// DetectPuzzleForm and given its decoder; it never reads the input itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tobira {

// Every reader reads at most this many bytes and refuses longer input.
constexpr std::size_t kMaxInputBytes = 1024 * 1024;

// What a reader accepts as its input.
enum class InputSource {
  // The command line: a file, a pipe, a device, or "-" for standard input,
  // read until its end (waiting for a pipe's writer) or past the bound.
  Any,
  // The window: only a regular file, so that no read can block the window
  // (a pipe with no writer) or touch a device; anything else is refused
  // before a byte is read.
  RegularFile,
};

// Why an input could not be read.
struct InputProblem {
  enum class Kind { None, CannotOpen, CannotRead, Folder, NotRegular, TooLong };
  Kind kind = Kind::None;
  int error = 0;  // errno, for CannotOpen and CannotRead

  // A few words in English, e.g. "cannot open: No such file or directory".
  std::string Describe() const;
};

// Reads the input named by path into bytes (replacing what they held): for
// InputSource::Any the name "-" is standard input. On failure returns false,
// sets problem and leaves bytes empty.
bool ReadInputBytes(const std::string& path, InputSource source, std::vector<std::uint8_t>& bytes,
                    InputProblem& problem);

// The kinds of puzzle the readers know.
enum class PuzzleForm {
  TextGrid,    // one line of '.', 'o', 'x' per row
  PuzzleFile,  // the program's own puzzle file (".tbr")
};

// The kind of the input, decided from its name and its bytes: a puzzle file
// when the name ends in ".tbr" (in any case) or the first byte is a mode (0
// to 3), which no text starts with; a text grid otherwise.
PuzzleForm DetectPuzzleForm(std::string_view name, std::span<const std::uint8_t> bytes);

// How many characters of a piece of input a message shows before it cuts it.
constexpr std::size_t kShownCharacters = 40;

// A piece of outside text (input, an argument, a name) for a message: in
// single quotes, with a backslash before a quote or a backslash, and
// control characters written as \n, \t, \r or \xHH, so that it stays on
// one line, shows where it ends and cannot drive a terminal (ESC, BEL, NUL).
// Bytes that are not UTF-8, and the C1 controls, line separators and
// direction marks of UTF-8, are written as \xHH each; other UTF-8 is kept.
// A text of more than limit characters is cut there, with "..." after the
// closing quote.
std::string Quoted(std::string_view text, std::size_t limit = kShownCharacters);

// A file name for a message: Quoted, never cut.
std::string QuotedName(std::string_view name);

}  // namespace tobira
