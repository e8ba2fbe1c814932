#include "formats/puzzle_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tobira {

namespace {

// More than the longest file any board gives, trailer included; anything
// beyond the last history byte is ignored, so a huge or endless file (a
// device, say) is not read to its end.
constexpr std::size_t kReadLimit = 64 * 1024;

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the result, which matters after writing.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

SaveResult Failed(const std::string& step, int error) {
  SaveResult r;
  r.ok = false;
  r.error = error;
  r.step = step;
  return r;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symlinks from path to the name of the file they end at, which
// need not exist yet.
bool ResolveLinks(const std::string& path, std::string& target, int& error) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(target.c_str(), buf.data(), buf.size() - 1);
    if (n < 0) {
      error = errno;
      return false;
    }
    std::string link(buf.data(), static_cast<std::size_t>(n));
    if (link.empty()) {
      error = ENOENT;
      return false;
    }
    target = link.front() == '/' ? link : DirectoryOf(target) + "/" + link;
  }
  error = ELOOP;
  return false;
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

SaveResult WriteInPlace(const std::string& target, std::span<const std::uint8_t> bytes) {
  Descriptor fd(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (fd.get() < 0) return Failed("cannot open the file for writing", errno);
  if (!WriteAll(fd.get(), bytes)) return Failed("cannot write the file", errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd.get()) != 0) {
    return Failed("cannot flush the file to disk", errno);
  }
  if (fd.Close() != 0) return Failed("cannot close the file", errno);
  return {};
}

}  // namespace

std::string LoadResult::Describe() const {
  switch (status) {
    case Status::Ok:
      return "read";
    case Status::CannotRead:
      return std::string("cannot read the file: ") + std::strerror(error);
    case Status::Refused:
      return "byte " + std::to_string(problem.offset) + ": " + problem.reason;
  }
  return {};
}

std::string SaveResult::Describe() const {
  if (ok) return "saved";
  return step + ": " + std::strerror(error);
}

LoadResult LoadPuzzleFile(const std::string& path, PuzzleState& out) {
  LoadResult result;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    result.status = LoadResult::Status::CannotRead;
    result.error = errno;
    return result;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buf[8192];
  while (bytes.size() < kReadLimit) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = LoadResult::Status::CannotRead;
      result.error = errno;
      return result;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buf, buf + n);
  }
  if (auto problem = DecodePuzzleFile(bytes, out)) {
    result.status = LoadResult::Status::Refused;
    result.problem = *problem;
  }
  return result;
}

SaveResult ReplaceFileContents(const std::string& path,
                               std::span<const std::uint8_t> bytes,
                               const TemporaryFileMaker& makeTemporary) {
  std::string target;
  int error = 0;
  if (!ResolveLinks(path, target, error)) return Failed("cannot follow the symlink", error);

  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return Failed("cannot replace a folder", EISDIR);
  if (exists && !S_ISREG(st.st_mode)) return WriteInPlace(target, bytes);
  const mode_t permissions = exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());

  std::string temporary = DirectoryOf(target) + "/." + BaseNameOf(target) + ".XXXXXX";
  Descriptor fd(makeTemporary ? makeTemporary(temporary)
                              : ::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    const int tempError = errno;
    if (exists && ::access(target.c_str(), W_OK) == 0) return WriteInPlace(target, bytes);
    return Failed(exists ? "cannot create a temporary file beside the file"
                         : "cannot create the file",
                  tempError);
  }

  auto fail = [&](const std::string& step) {
    const int e = errno;
    ::unlink(temporary.c_str());
    return Failed(step, e);
  };
  if (!WriteAll(fd.get(), bytes)) return fail("cannot write the file");
  if (exists) {
    // Keeps the owner where we are allowed to; most users are not, and
    // then the file belongs to whoever saves it, as with any new file. Done
    // before the permissions, since a change of owner clears set-id bits.
    if (::fchown(fd.get(), st.st_uid, st.st_gid) != 0) {
      // Not a reason to refuse the save.
    }
  }
  if (::fchmod(fd.get(), permissions) != 0) return fail("cannot set the permissions");
  if (::fsync(fd.get()) != 0) return fail("cannot flush the file to disk");
  if (fd.Close() != 0) return fail("cannot close the file");
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    return fail("cannot put the new file in place");
  }
  // The rename itself reaches the disk with the folder.
  Descriptor dir(::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}

SaveResult SavePuzzleFile(const std::string& path, const PuzzleState& state) {
  const std::vector<std::uint8_t> bytes = EncodePuzzleFile(state);
  return ReplaceFileContents(path, bytes);
}

}  // namespace tobira
