#include "formats/puzzle_file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

namespace tobira {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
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

}  // namespace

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

namespace {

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
bool MayFollow(const std::string& folderPath, const struct stat& linkStat) {
  if (linkStat.st_uid == ::geteuid()) return true;
  struct stat folder {};
  if (::stat(folderPath.c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || linkStat.st_uid == folder.st_uid;
}

// The parts of a path between its slashes, without empty ones.
std::vector<std::string> PartsOf(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Follows symlinks in every part of path to the name of the file it ends
// at, which need not exist yet; the folders of the answer hold no symlink.
// Each link is checked with MayFollow against the folder that holds it: a
// link to another folder, planted in a shared folder, would otherwise lead
// the save anywhere as well as a link to the file would.
SaveResult ResolveLinks(const std::string& path, std::string& target) {
  bool absolute = path.front() == '/';
  std::vector<std::string> resolved;  // parts of the answer so far, none a link
  std::vector<std::string> pending = PartsOf(path);
  std::reverse(pending.begin(), pending.end());  // the next part is at the back
  const auto joined = [&](const std::vector<std::string>& parts) {
    std::string s = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) s += (i ? "/" : "") + parts[i];
    return s.empty() ? std::string(".") : s;
  };
  int hops = 0;
  bool missing = false;  // a part is not there: the rest is taken as written
  while (!pending.empty()) {
    std::string part = std::move(pending.back());
    pending.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      // The parts before are real folders, so going up is going to their
      // folder, except past the start of a relative path.
      if (!resolved.empty() && resolved.back() != "..") resolved.pop_back();
      else if (!absolute) resolved.push_back("..");
      continue;
    }
    const std::string folder = joined(resolved);
    resolved.push_back(part);
    if (missing) continue;
    const std::string name = joined(resolved);
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) {
      missing = true;
      continue;
    }
    if (!S_ISLNK(st.st_mode)) continue;
    if (!MayFollow(folder, st)) {
      return Declined(SaveResult::Refusal::ForeignSymlink,
                      "refusing to follow another user's symlink in a shared folder", EACCES);
    }
    if (++hops > 40) return Failed("cannot follow the symlink", ELOOP);
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(name.c_str(), buf.data(), buf.size() - 1);
    if (n < 0) return Failed("cannot follow the symlink", errno);
    const std::string link(buf.data(), static_cast<std::size_t>(n));
    if (link.empty()) return Failed("cannot follow the symlink", ENOENT);
    resolved.pop_back();
    if (link.front() == '/') {
      absolute = true;
      resolved.clear();
    }
    std::vector<std::string> inLink = PartsOf(link);
    pending.insert(pending.end(), inLink.rbegin(), inLink.rend());
  }
  target = joined(resolved);
  // A name written with a trailing slash keeps it, and so stays a folder's.
  if (path.back() == '/') target += '/';
  return {};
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

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Gives the complete unnamed file fd the name template (its XXXXXX filled
// in). The /proc path links the file itself; linkat with AT_EMPTY_PATH would
// need a privilege that ordinary users lack.
bool LinkUnnamed(int fd, std::string& pathTemplate) {
  const std::string source = "/proc/self/fd/" + std::to_string(fd);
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

// The name a save gives its temporary file for target, up to the six
// letters that make it unique: ".NAME." in the target's folder.
std::string TemporaryPrefix(const std::string& folder, const std::string& target) {
  return folder + "/." + BaseNameOf(target) + ".";
}

// Whether name (in its folder) is a temporary of the given prefix: the
// prefix's file part and six of the letters.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) return false;
  return name.substr(prefix.size()).find_first_not_of(kLetters) == std::string_view::npos;
}

// Removes the temporaries of earlier saves of target that were killed
// between naming their file and renaming it. A save holds a lock on its
// file from before the file has a name until after the rename, so a
// temporary nobody holds a lock on belongs to no running save. Only the
// user's own regular files of the exact pattern are touched.
void RemoveStaleTemporaries(const std::string& folder, const std::string& target) {
  const std::string prefix = "." + BaseNameOf(target) + ".";
  Descriptor dirFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0) return;
  DIR* const dir = ::fdopendir(::dup(dirFd.get()));
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsTemporaryName(entry->d_name, prefix)) stale.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& name : stale) {
    struct stat named {};
    if (::fstatat(dirFd.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) continue;
    Descriptor file(
        ::openat(dirFd.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0 || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    struct stat opened {};
    // Still the file looked at, not one a new save has just linked there.
    if (::fstat(file.get(), &opened) != 0 || opened.st_ino != named.st_ino ||
        opened.st_dev != named.st_dev) {
      continue;
    }
    ::unlinkat(dirFd.get(), name.c_str(), 0);
  }
}

// Not an errno: WriteTemporary's answer that the unnamed way is closed here
// and a named temporary should be tried.
constexpr int kTryNamed = -1;

// A complete new file: its descriptor, which holds the lock that tells a
// running save's temporary from a stale one, and its name, if it has one.
struct NewFile {
  Descriptor fd;
  std::string name;
  bool named = false;
};

// Writes bytes to a new file in folder, flushed to disk and locked, with
// the old file's owner (where allowed) and the given permission bits. An
// unnamed one is linked straight to the target's name when there is no
// target (nothing can be left behind then); otherwise it gets a temporary
// name. An empty step in a failure means the file could not be created.
SaveResult WriteTemporary(const std::string& folder, const std::string& target,
                          const ContentsWriter& write, const struct stat* old,
                          mode_t permissions, bool unnamed, const SaveHooks& hooks,
                          NewFile& file) {
  file.name = TemporaryPrefix(folder, target) + "XXXXXX";
  file.named = false;
  file.fd = Descriptor(unnamed ? (hooks.openUnnamed ? hooks.openUnnamed(folder)
                                                    : OpenUnnamed(folder))
                               : (hooks.openNamed ? hooks.openNamed(file.name)
                                                  : OpenNamed(file.name)));
  if (file.fd.get() < 0) {
    if (unnamed && UnnamedUnsupported(errno)) return Failed("", kTryNamed);
    return Failed("", errno);
  }
  // Only a named file has anything to remove; an unnamed one vanishes when
  // its descriptor closes.
  file.named = !unnamed;
  auto fail = [&](const std::string& step) {
    const int e = errno;
    if (file.named) ::unlink(file.name.c_str());
    return Failed(step, e);
  };
  // Taken first: a named file must never be seen unlocked by another save.
  if (::flock(file.fd.get(), LOCK_EX) != 0) return fail("cannot lock the file");
  if (!write(file.fd.get())) return fail("cannot write the file");
  if (old != nullptr) {
    // Keeps the owner where we are allowed to; most users are not, and
    // then the file belongs to whoever saves it, as with any new file. Done
    // before the permissions, since a change of owner clears set-id bits.
    if (::fchown(file.fd.get(), old->st_uid, old->st_gid) != 0) {
      // Not a reason to refuse the save.
    }
  }
  if (::fchmod(file.fd.get(), permissions) != 0) return fail("cannot set the permissions");
  if (::fsync(file.fd.get()) != 0) return fail("cannot flush the file to disk");
  if (unnamed) {
    if (old == nullptr) {
      // No file to replace: the complete file takes the target's name at
      // once. Should one have appeared meanwhile, it is replaced by rename
      // as any existing file is.
      const std::string source = "/proc/self/fd/" + std::to_string(file.fd.get());
      if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        file.name = target;
        return {};
      }
    }
    if (!LinkUnnamed(file.fd.get(), file.name)) {
      // No /proc, say: the bytes are written again to a named file.
      return Failed("", kTryNamed);
    }
    file.named = true;
  }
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
  return ReplaceFileContentsWith(
      path, [bytes](int fd) { return WriteAll(fd, bytes); }, hooks);
}

SaveResult ReplaceFileContentsWith(const std::string& path, const ContentsWriter& bytes,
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
  // New contents lose the set-user-ID and set-group-ID bits, as a file
  // written by another user does: a program replaced by a puzzle must not
  // run as its owner.
  const mode_t permissions =
      exists ? (st.st_mode & 07777 & ~(S_ISUID | S_ISGID)) : (0666 & ~CurrentUmask());
  const std::string folder = DirectoryOf(target);
  const char* const createStep =
      exists ? "cannot create a temporary file beside the file" : "cannot create the file";
  RemoveStaleTemporaries(folder, target);

  // The new contents go to a file of their own, which gets a name only once
  // complete: a save killed before then leaves nothing behind. Where the
  // file system has no unnamed files, or /proc cannot name one, a named
  // temporary holds them instead.
  NewFile file;
  SaveResult written = WriteTemporary(folder, target, bytes, exists ? &st : nullptr, permissions,
                                      true, hooks, file);
  if (!written.ok && written.error == kTryNamed) {
    written = WriteTemporary(folder, target, bytes, exists ? &st : nullptr, permissions, false,
                             hooks, file);
  }
  if (!written.ok) {
    if (written.step.empty()) written.step = createStep;
    written.existed = exists;
    return written;
  }
  if (file.name != target && ::rename(file.name.c_str(), target.c_str()) != 0) {
    const int e = errno;
    ::unlink(file.name.c_str());
    SaveResult failed = Failed("cannot put the new file in place", e);
    failed.existed = exists;
    return failed;
  }
  // The lock goes only now that the temporary name is gone. The bytes are
  // on the disk already, so what close says can no longer change the save.
  file.fd.Close();
  // The new name itself reaches the disk with the folder.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}

SaveResult SavePuzzleFile(const std::string& path, const PuzzleState& state) {
  const std::vector<std::uint8_t> bytes = EncodePuzzleFile(state);
  return ReplaceFileContents(path, bytes);
}

}  // namespace tobira
