#include "formats/puzzle_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace tobira {

namespace {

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

SaveResult Declined(SaveResult::Refusal refusal, const std::string& why, int error) {
  SaveResult r = Failed(why, error);
  r.refusal = refusal;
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

// A symlink in a sticky folder that anyone may write to (/tmp) can be put
// there by anyone; it is followed only when it belongs to the user or to
// the folder's owner, as the kernel's protected symlinks rule has it.
bool MayFollow(const std::string& link, const struct stat& linkStat) {
  if (linkStat.st_uid == ::geteuid()) return true;
  struct stat folder {};
  if (::stat(DirectoryOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || linkStat.st_uid == folder.st_uid;
}

// Follows symlinks from path to the name of the file they end at, which
// need not exist yet.
SaveResult ResolveLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
    if (!MayFollow(target, st)) {
      return Declined(SaveResult::Refusal::ForeignSymlink,
                      "refusing to follow another user's symlink in a shared folder", EACCES);
    }
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(target.c_str(), buf.data(), buf.size() - 1);
    if (n < 0) return Failed("cannot follow the symlink", errno);
    std::string link(buf.data(), static_cast<std::size_t>(n));
    if (link.empty()) return Failed("cannot follow the symlink", ENOENT);
    target = link.front() == '/' ? link : DirectoryOf(target) + "/" + link;
  }
  return Failed("cannot follow the symlink", ELOOP);
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

int OpenUnnamed(const std::string& folder) {
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

int OpenNamed(std::string& pathTemplate) { return ::mkostemp(pathTemplate.data(), O_CLOEXEC); }

// Answers of open(O_TMPFILE) that mean "this file system (or kernel) has no
// unnamed files", as opposed to a failure a named file would meet as well.
bool UnnamedUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the complete unnamed file fd the name template (its XXXXXX filled
// in). The /proc path links the file itself; linkat with AT_EMPTY_PATH would
// need a privilege that ordinary users lack.
bool LinkUnnamed(int fd, std::string& pathTemplate) {
  const std::string source = "/proc/self/fd/" + std::to_string(fd);
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  const std::string base = pathTemplate.substr(0, pathTemplate.size() - 6);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = base;
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      pathTemplate = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

// Not an errno: WriteTemporary's answer that the unnamed way is closed here
// and a named temporary should be tried.
constexpr int kTryNamed = -1;

// Writes bytes to a new file in folder, flushed to disk, with the old file's
// owner (where allowed) and the given permission bits, and sets temporary to
// its name. An empty step in a failure means the file could not be created.
SaveResult WriteTemporary(const std::string& folder, const std::string& target,
                          std::span<const std::uint8_t> bytes, const struct stat* old,
                          mode_t permissions, bool unnamed, const SaveHooks& hooks,
                          std::string& temporary) {
  temporary = folder + "/." + BaseNameOf(target) + ".XXXXXX";
  Descriptor fd(unnamed ? (hooks.openUnnamed ? hooks.openUnnamed(folder) : OpenUnnamed(folder))
                        : (hooks.openNamed ? hooks.openNamed(temporary) : OpenNamed(temporary)));
  if (fd.get() < 0) {
    if (unnamed && UnnamedUnsupported(errno)) return Failed("", kTryNamed);
    return Failed("", errno);
  }
  // Only a named file has anything to remove; an unnamed one vanishes when
  // its descriptor closes.
  bool named = !unnamed;
  auto fail = [&](const std::string& step) {
    const int e = errno;
    if (named) ::unlink(temporary.c_str());
    return Failed(step, e);
  };
  if (!WriteAll(fd.get(), bytes)) return fail("cannot write the file");
  if (old != nullptr) {
    // Keeps the owner where we are allowed to; most users are not, and
    // then the file belongs to whoever saves it, as with any new file. Done
    // before the permissions, since a change of owner clears set-id bits.
    if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
      // Not a reason to refuse the save.
    }
  }
  if (::fchmod(fd.get(), permissions) != 0) return fail("cannot set the permissions");
  if (::fsync(fd.get()) != 0) return fail("cannot flush the file to disk");
  if (unnamed) {
    if (!LinkUnnamed(fd.get(), temporary)) {
      // No /proc, say: the bytes are written again to a named file.
      return Failed("", kTryNamed);
    }
    named = true;
  }
  if (fd.Close() != 0) return fail("cannot close the file");
  return {};
}

}  // namespace

std::string LoadResult::Describe() const {
  switch (status) {
    case Status::Ok:
      return "read";
    case Status::CannotRead:
      return input.Describe();
    case Status::Refused:
      return "byte " + std::to_string(problem.offset) + ": " + problem.reason;
  }
  return {};
}

std::string SaveResult::Describe() const {
  if (ok) return "saved";
  if (refusal != Refusal::None) return step;
  return step + ": " + std::strerror(error);
}

LoadResult LoadPuzzleFile(const std::string& path, PuzzleState& out) {
  LoadResult result;
  std::vector<std::uint8_t> bytes;
  if (!ReadInputBytes(path, InputSource::RegularFile, bytes, result.input)) {
    result.status = LoadResult::Status::CannotRead;
    return result;
  }
  if (auto problem = DecodePuzzleFile(bytes, out)) {
    result.status = LoadResult::Status::Refused;
    result.problem = *problem;
  }
  return result;
}

SaveResult ReplaceFileContents(const std::string& path,
                               std::span<const std::uint8_t> bytes,
                               const SaveHooks& hooks) {
  using Refusal = SaveResult::Refusal;
  if (path.empty()) return Declined(Refusal::NoName, "no file name given", ENOENT);
  std::string target;
  if (SaveResult resolved = ResolveLinks(path, target); !resolved.ok) return resolved;

  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    return Declined(Refusal::Folder, "a folder of that name is there", EISDIR);
  }
  if (exists && !S_ISREG(st.st_mode)) {
    return Declined(Refusal::NotRegular,
                    "not a regular file (a pipe, a device or a socket); nothing was written",
                    EINVAL);
  }
  if (exists) {
    // Root passes every permission check, so "no write bit for anyone" is
    // checked as well: the file has been marked as not to be changed.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != EROFS) {
      return Declined(Refusal::WriteProtected, "the file is write-protected", EACCES);
    }
    if ((st.st_mode & 0222) == 0) {
      return Declined(Refusal::WriteProtected, "the file is write-protected", EACCES);
    }
  }
  const mode_t permissions = exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
  const std::string folder = DirectoryOf(target);
  const char* const createStep =
      exists ? "cannot create a temporary file beside the file" : "cannot create the file";

  // The new contents go to a file of their own, which gets a name only once
  // complete: a save killed before then leaves nothing behind. Where the
  // file system has no unnamed files, or /proc cannot name one, a named
  // temporary holds them instead.
  std::string temporary;
  SaveResult written = WriteTemporary(folder, target, bytes, exists ? &st : nullptr, permissions,
                                      true, hooks, temporary);
  if (!written.ok && written.error == kTryNamed) {
    written = WriteTemporary(folder, target, bytes, exists ? &st : nullptr, permissions, false,
                             hooks, temporary);
  }
  if (!written.ok) {
    if (written.step.empty()) written.step = createStep;
    written.existed = exists;
    return written;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int e = errno;
    ::unlink(temporary.c_str());
    SaveResult failed = Failed("cannot put the new file in place", e);
    failed.existed = exists;
    return failed;
  }
  // The rename itself reaches the disk with the folder.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}

SaveResult SavePuzzleFile(const std::string& path, const PuzzleState& state) {
  const std::vector<std::uint8_t> bytes = EncodePuzzleFile(state);
  return ReplaceFileContents(path, bytes);
}

}  // namespace tobira
