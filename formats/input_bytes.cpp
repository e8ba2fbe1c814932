#include "formats/input_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "board/puzzle_state.h"

namespace tobira {

std::string InputProblem::Describe() const {
  switch (kind) {
    case Kind::None: return "read";
    case Kind::CannotOpen: return std::string("cannot open: ") + std::strerror(error);
    case Kind::CannotRead: return std::string("cannot read: ") + std::strerror(error);
    case Kind::Folder: return "is a directory";
    case Kind::NotRegular: return "is not a regular file (a pipe, a device or a socket)";
    case Kind::TooLong:
      return "longer than " + std::to_string(kMaxInputBytes) + " bytes (1 MiB); no puzzle is that long";
  }
  return {};
}

namespace {

// Returns false so that callers can fail in one statement, and empties bytes so that a partly read
// input never reaches them.
bool Fail(InputProblem& problem, InputProblem::Kind kind, int error,
          std::vector<std::uint8_t>& bytes) {
  problem.kind = kind;
  problem.error = error;
  bytes.clear();
  return false;
}

// Refuses what the source does not accept, from the file's type.
bool Acceptable(const struct stat& st, InputSource source, InputProblem& problem) {
  if (S_ISDIR(st.st_mode)) {
    problem.kind = InputProblem::Kind::Folder;
  } else if (source == InputSource::RegularFile && !S_ISREG(st.st_mode)) {
    problem.kind = InputProblem::Kind::NotRegular;
  } else if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > kMaxInputBytes) {
    // Only a regular file's size is tested here; the length of a pipe or device is bounded while
    // reading.
    problem.kind = InputProblem::Kind::TooLong;  // known without reading it
  } else {
    return true;
  }
  return false;
}

}  // namespace

bool ReadInputBytes(const std::string& path, InputSource source, std::vector<std::uint8_t>& bytes,
                    InputProblem& problem) {
  problem = InputProblem{};
  bytes.clear();
  // For RegularFile, \"-\" is an ordinary file name.
  const bool standardInput = source == InputSource::Any && path == "-";
  int fd = STDIN_FILENO;
  if (!standardInput) {
    if (source == InputSource::RegularFile) {
      // Looked at before opening: opening a device can already do something.
      struct stat st {};
      if (::stat(path.c_str(), &st) != 0) {
        return Fail(problem, InputProblem::Kind::CannotOpen, errno, bytes);
      }
      if (!Acceptable(st, source, problem)) return Fail(problem, problem.kind, 0, bytes);
    }
    // Without O_NONBLOCK, opening a pipe waits for its writer; the window
    // must never wait, the command line waits as a shell user expects.
    const int flags = O_RDONLY | O_CLOEXEC | (source == InputSource::RegularFile ? O_NONBLOCK : 0);
    fd = ::open(path.c_str(), flags);
    if (fd < 0) return Fail(problem, InputProblem::Kind::CannotOpen, errno, bytes);
  }
  // Closes the descriptor on every return below, but leaves standard input open, since it was not
  // opened here.
  struct Closer {
    int fd;
    bool owned;
    ~Closer() {
      if (owned) ::close(fd);
    }
  } closer{fd, !standardInput};

  // Checked again on the open file: the name may now stand for another one.
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Fail(problem, InputProblem::Kind::CannotRead, errno, bytes);
  if (!Acceptable(st, source, problem)) return Fail(problem, problem.kind, 0, bytes);

  // One byte more than the bound tells a longer input from one exactly as
  // long as the bound.
  constexpr std::size_t kChunk = 64 * 1024;
  for (;;) {
    // With a bound of 1048576 bytes, an input of exactly that length leaves room 1, and the next
    // read returns 0 and succeeds. A longer one fills that last byte, room becomes 0 and it is
    // refused.
    const std::size_t room = kMaxInputBytes + 1 - bytes.size();
    if (room == 0) return Fail(problem, InputProblem::Kind::TooLong, 0, bytes);
    const std::size_t old = bytes.size();
    bytes.resize(old + std::min(room, kChunk));
    const ssize_t n = ::read(fd, bytes.data() + old, bytes.size() - old);
    if (n < 0) {
      // Saved at once, because later calls may change errno.
      const int e = errno;
      if (e == EINTR) {
        // Takes back the space added for this read; otherwise its zero bytes would stay in the
        // data as if they had been read.
        bytes.resize(old);
        continue;
      }
      return Fail(problem, e == EISDIR ? InputProblem::Kind::Folder : InputProblem::Kind::CannotRead,
                  e, bytes);
    }
    // A read may return less than asked for, so the buffer shrinks to what arrived. At the end of
    // input this removes the whole unused chunk before returning.
    bytes.resize(old + static_cast<std::size_t>(n));
    if (n == 0) return true;
  }
}

// The name's ending decides first, in any letter case; only then does the first byte count, as a
// mode value. An empty input without that ending is taken as a text grid.
PuzzleForm DetectPuzzleForm(std::string_view name, std::span<const std::uint8_t> bytes) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".tbr") == 0) {
    return PuzzleForm::PuzzleFile;
  }
  if (!bytes.empty() && bytes.front() >= MODE_CREATE && bytes.front() <= MODE_AUTO_SOLVED) {
    return PuzzleForm::PuzzleFile;
  }
  return PuzzleForm::TextGrid;
}

namespace {

// The length of the UTF-8 sequence at the start of text that stands for a
// character a message may show as it is; 0 when it is none.
std::size_t ShowableUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4 || text.size() < length) return 0;
  char32_t code = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  // C1 controls (0x9B starts a terminal's commands), line and paragraph
  // separators, and the marks that turn text around.
  if (code <= 0x9F || code == 0x2028 || code == 0x2029 || (code >= 0x202A && code <= 0x202E) ||
      (code >= 0x2066 && code <= 0x2069) || code == 0x200E || code == 0x200F) {
    return 0;
  }
  return length;
}

}  // namespace

std::string Quoted(std::string_view text, std::size_t limit) {
  std::string s = "'";
  std::size_t shown = 0;
  std::size_t i = 0;
  for (; i < text.size() && shown < limit; ++shown) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      if (const std::size_t n = ShowableUtf8(text.substr(i))) {
        s.append(text.substr(i, n));
        i += n;
        continue;
      }
    }
    ++i;
    switch (c) {
      case '\'': s += "\\'"; break;
      case '\\': s += "\\\\"; break;
      case '\n': s += "\\n"; break;
      case '\t': s += "\\t"; break;
      case '\r': s += "\\r"; break;
      default:
        if (u < 0x20 || u >= 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", u);
          s += buf;
        } else {
          s += c;
        }
    }
  }
  s += "'";
  if (i < text.size()) s += "...";
  return s;
}

std::string QuotedName(std::string_view name) { return Quoted(name, std::string_view::npos); }

}  // namespace tobira
