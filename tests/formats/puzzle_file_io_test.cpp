#include "formats/puzzle_file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <iterator>
#include <string>
#include <vector>

namespace tobira {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class PuzzleFileIoTest : public ::testing::Test {
 protected:
  // Gives each test an empty folder and a small painted board with one black circle, which the
  // tests look for after a round trip.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tobira-file-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own buffer, and tmpl holds the
    // real name only after the call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    state_.boardWidth = 8;
    state_.boardHeight = 7;
    ClearBoard(state_);
    state_.layoutState = LAYOUT_PAINTED;
    state_.board[GridIndex(3, 5)] = CELL_BLACK;
  }
  // Gives the owner access to the folder again before removing it, in case a test took it away.
  // The error_code overloads keep a failed cleanup from throwing.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  // A file that cannot be opened reads as no bytes, the same as an empty one.
  static Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be examined on the next line.
  static void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  // Lists the folder itself, not what is in its subfolders. Names that begin with a dot are
  // included, so a hidden temporary left behind is seen. Sorting is needed because
  // directory_iterator gives no fixed order.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  PuzzleState state_;
};

TEST_F(PuzzleFileIoTest, SaveThenLoadGivesTheSameBytesAndState) {
  const fs::path p = dir_ / "a.tbr";
  const SaveResult saved = SavePuzzleFile(p, state_);
  ASSERT_TRUE(saved.ok) << saved.Describe();
  EXPECT_EQ(ReadAll(p), EncodePuzzleFile(state_));
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.tbr"});  // no temporary left

  PuzzleState read;
  const LoadResult loaded = LoadPuzzleFile(p, read);
  ASSERT_TRUE(loaded.ok()) << loaded.Describe();
  // A default PuzzleState is 10 wide, so the 8 must have come from the file.
  EXPECT_EQ(read.boardWidth, 8);
  EXPECT_EQ(read.board[GridIndex(3, 5)], CELL_BLACK);
}

TEST_F(PuzzleFileIoTest, NewFileGetsUmaskPermissionsAndExistingFileKeepsItsOwn) {
  const fs::path fresh = dir_ / "new.tbr";
  // The umask belongs to the whole process, so the old value is put back for the tests that
  // follow. A new file should get 0666 without the bits 022, which is 0644.
  const mode_t old = ::umask(022);
  ASSERT_TRUE(SavePuzzleFile(fresh, state_).ok);
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);

  const fs::path existing = dir_ / "old.tbr";
  WriteText(existing, "old contents");
  // 0604 is a mode that the umask would not produce, so finding it afterwards shows that it was
  // taken over from the old file.
  ASSERT_EQ(::chmod(existing.c_str(), 0604), 0);
  ASSERT_TRUE(SavePuzzleFile(existing, state_).ok);
  ASSERT_EQ(::stat(existing.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(ReadAll(existing), EncodePuzzleFile(state_));
}

// The save has to follow two links in a row, link2.tbr to link.tbr to real/puzzle.tbr. Renaming a
// new file onto the name that was given would put a regular file in the link's place and leave the
// target old.
TEST_F(PuzzleFileIoTest, SymlinkIsWrittenThroughAndStaysALink) {
  fs::create_directory(dir_ / "real");
  const fs::path target = dir_ / "real" / "puzzle.tbr";
  WriteText(target, "old");
  const fs::path link = dir_ / "link.tbr";
  // A relative link is resolved from the folder the link is in, not from the process's working
  // folder.
  fs::create_symlink("real/puzzle.tbr", link);
  const fs::path link2 = dir_ / "link2.tbr";
  fs::create_symlink(link.filename(), link2);

  ASSERT_TRUE(SavePuzzleFile(link2, state_).ok);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(link2));
  EXPECT_EQ(ReadAll(target), EncodePuzzleFile(state_));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link.tbr", "link2.tbr", "real"}));

  // A link to a file not there yet creates that file.
  const fs::path dangling = dir_ / "dangling.tbr";
  fs::create_symlink("real/later.tbr", dangling);
  ASSERT_TRUE(SavePuzzleFile(dangling, state_).ok);
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(ReadAll(dir_ / "real" / "later.tbr"), EncodePuzzleFile(state_));
}

// A failed system call is told by its errno, while a target turned down by rule also carries a
// Refusal that says which rule.
TEST_F(PuzzleFileIoTest, FailedSaveIsReportedAndLeavesTheOldFileIntact) {
  const SaveResult missing = SavePuzzleFile(dir_ / "no-such-folder" / "a.tbr", state_);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_FALSE(missing.Describe().empty());

  fs::create_directory(dir_ / "folder.tbr");
  const SaveResult onFolder = SavePuzzleFile(dir_ / "folder.tbr", state_);
  EXPECT_FALSE(onFolder.ok);
  EXPECT_EQ(onFolder.refusal, SaveResult::Refusal::Folder);
  EXPECT_EQ(onFolder.error, EISDIR);

  const SaveResult noName = SavePuzzleFile("", state_);
  EXPECT_FALSE(noName.ok);
  EXPECT_EQ(noName.refusal, SaveResult::Refusal::NoName);
}

// The ways a save can fail to make or fill its temporary file, as the hooks
// stand for them: /dev/full takes no byte (ENOSPC), as a full disk would.
struct TemporaryFailure {
  const char* name;
  bool unnamedUnsupported;  // the file system has no O_TMPFILE
  bool cannotCreate;        // no room for a new file (no free inode, a folder not writable)
  int error;
};

// The fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TemporaryFailureTest : public PuzzleFileIoTest,
                             public ::testing::WithParamInterface<TemporaryFailure> {};

TEST_P(TemporaryFailureTest, OldFileStaysByteForByteAndNoTemporaryIsLeft) {
  const TemporaryFailure& c = GetParam();
  const fs::path target = dir_ / "keep.tbr";
  const Bytes old = EncodePuzzleFile(state_);  // a real puzzle of 785+ bytes
  std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char*>(old.data()), old.size());
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);

  PuzzleState other = state_;
  other.boardWidth = 6;
  std::string named;
  SaveHooks hooks;
  hooks.openUnnamed = [&](const std::string&) {
    if (c.unnamedUnsupported) {
      errno = EOPNOTSUPP;
      return -1;
    }
    if (c.cannotCreate) {
      errno = c.error;
      return -1;
    }
    return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  };
  hooks.openNamed = [&](std::string& tmpl) {
    if (c.cannotCreate) {
      errno = c.error;
      return -1;
    }
    // A real named file, so the test sees that it is removed again.
    const int fd = ::mkstemp(tmpl.data());
    ::close(fd);
    named = tmpl;
    return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  };
  const SaveResult r = ReplaceFileContents(target, EncodePuzzleFile(other), hooks);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, c.error) << r.Describe();
  EXPECT_TRUE(r.existed);
  EXPECT_EQ(ReadAll(target), old);
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_size, before.st_size);
  if (c.unnamedUnsupported && !c.cannotCreate) {
    EXPECT_FALSE(named.empty());
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"keep.tbr"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemporaryFailureTest,
    ::testing::Values(TemporaryFailure{"UnnamedFileCannotBeWritten", false, false, ENOSPC},
                      TemporaryFailure{"NamedFileCannotBeWritten", true, false, ENOSPC},
                      TemporaryFailure{"NoInodeLeft", false, true, ENOSPC},
                      TemporaryFailure{"FolderNotWritable", false, true, EACCES},
                      TemporaryFailure{"NamedFolderNotWritable", true, true, EACCES}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PuzzleFileIoTest, FileSystemWithoutUnnamedFilesUsesANamedTemporary) {
  const fs::path target = dir_ / "a.tbr";
  WriteText(target, "old");
  SaveHooks hooks;
  hooks.openUnnamed = [](const std::string&) {
    errno = EOPNOTSUPP;
    return -1;
  };
  std::string named;
  hooks.openNamed = [&](std::string& tmpl) {
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    named = tmpl;
    return fd;
  };
  const SaveResult r = ReplaceFileContents(target, EncodePuzzleFile(state_), hooks);
  ASSERT_TRUE(r.ok) << r.Describe();
  EXPECT_EQ(ReadAll(target), EncodePuzzleFile(state_));
  // rfind with position 0 can match only at the start, so this asks whether the name begins with a
  // dot and the target's name. The temporary lies beside the target, where a rename can replace it
  // in one step.
  EXPECT_EQ(fs::path(named).filename().string().rfind(".a.tbr.", 0), 0u) << named;
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.tbr"});
}

TEST_F(PuzzleFileIoTest, TheNewFileHasNoNameWhileItIsWritten) {
  // The real unnamed file, watched from inside the hook: when it is opened
  // (and so while it is written) the folder holds only the old file.
  const fs::path target = dir_ / "a.tbr";
  WriteText(target, "old");
  std::vector<std::string> seen;
  SaveHooks hooks;
  hooks.openUnnamed = [&](const std::string& folder) {
    // O_TMPFILE takes the folder's path and makes a file with no entry in it. The test therefore
    // needs a temporary folder whose file system supports this.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    seen = Entries();
    return fd;
  };
  // Reaching this hook is itself the failure; the error it returns then ends the save.
  hooks.openNamed = [](std::string&) -> int {
    ADD_FAILURE() << "this file system has O_TMPFILE, no named temporary is needed";
    errno = EACCES;
    return -1;
  };
  const SaveResult r = ReplaceFileContents(target, EncodePuzzleFile(state_), hooks);
  ASSERT_TRUE(r.ok) << r.Describe();
  EXPECT_EQ(seen, std::vector<std::string>{"a.tbr"});
  EXPECT_EQ(ReadAll(target), EncodePuzzleFile(state_));
}

TEST_F(PuzzleFileIoTest, SavesKilledAtRandomLeaveTheOldOrTheNewFileAndNoTemporaries) {
  // A large file makes each save long enough for a kill to land inside it.
  const fs::path target = dir_ / "big.tbr";
  const Bytes oldBytes(8 << 20, 'o');
  const Bytes newBytes(8 << 20, 'n');
  std::ofstream(target, std::ios::binary)
      .write(reinterpret_cast<const char*>(oldBytes.data()), oldBytes.size());
  std::mt19937 random(12345);
  int rounds = 0;
  for (; rounds < 40; ++rounds) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) ReplaceFileContents(target, rounds % 2 ? oldBytes : newBytes);
    }
    ::usleep(std::uniform_int_distribution<int>(1000, 30000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const Bytes now = ReadAll(target);
    ASSERT_TRUE(now == oldBytes || now == newBytes) << "round " << rounds << ": " << now.size();
  }
  // A kill between naming the complete file and renaming it leaves that
  // name behind (rarely: the instant is short); the next save removes it.
  ASSERT_TRUE(ReplaceFileContents(target, newBytes).ok);
  EXPECT_EQ(Entries(), std::vector<std::string>{"big.tbr"}) << rounds << " killed saves";
}

// Root may write to a file of mode 0444, so the refusal cannot come from a failed open; the save
// has to look at the mode.
TEST_F(PuzzleFileIoTest, WriteProtectedFilesAreRefusedAndKeptEvenForRoot) {
  const fs::path target = dir_ / "ro.tbr";
  WriteText(target, "protected");
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  const SaveResult r = SavePuzzleFile(target, state_);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.refusal, SaveResult::Refusal::WriteProtected);
  EXPECT_EQ(r.Describe(), "the file is write-protected");
  EXPECT_EQ(ReadAll(target), Bytes({'p', 'r', 'o', 't', 'e', 'c', 't', 'e', 'd'}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"ro.tbr"});
}

// Runs body as the user nobody in a child process, for rules that do not
// bind root; the child's exit status is what body returns.
int AsNobody(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first, because after setuid the process has no right to change it. Leaving
    // with _exit skips the exit handlers and buffered output inherited from the parent, and 99
    // sets a failed switch apart from the body's results.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and gives -1, which matches no result a body
  // returns.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PuzzleFileIoTest, FileWithoutWritePermissionForTheUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // Writable by its group and others, but not by its owner, who saves.
  const fs::path target = dir_ / "owner-ro.tbr";
  WriteText(target, "old");
  ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  // For the owner only the owner's bits count, here read only, even though the group and others
  // may write.
  ASSERT_EQ(::chmod(target.c_str(), 0466), 0);
  // mkdtemp makes the folder for its owner alone. It is opened up so that the file's own mode is
  // the one thing in the way.
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  const int status = AsNobody([&] {
    const SaveResult r = SavePuzzleFile(target, state_);
    // 0 is the expected refusal, 1 a save that went through and 2 some other failure.
    return r.ok ? 1 : r.refusal == SaveResult::Refusal::WriteProtected ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadAll(target), Bytes({'o', 'l', 'd'}));
}

// A replacement is a new file and would belong to root, so the save has to hand it to the old
// file's owner and group.
TEST_F(PuzzleFileIoTest, OwnerAndGroupAreKeptWhereTheProcessMayKeepThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const fs::path target = dir_ / "theirs.tbr";
  WriteText(target, "old");
  ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  ASSERT_TRUE(SavePuzzleFile(target, state_).ok);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(ReadAll(target), EncodePuzzleFile(state_));
}

TEST_F(PuzzleFileIoTest, NonRegularTargetsAreRefusedWithoutOpeningThem) {
  // A FIFO with no reader: opening it for writing would block the save, so
  // this test would hang if the save opened it.
  const fs::path fifo = dir_ / "fifo.tbr";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const fs::path link = dir_ / "to-fifo.tbr";
  fs::create_symlink("fifo.tbr", link);
  for (const fs::path& p : {fifo, link, fs::path("/dev/null")}) {
    const SaveResult r = SavePuzzleFile(p, state_);
    EXPECT_FALSE(r.ok) << p;
    EXPECT_EQ(r.refusal, SaveResult::Refusal::NotRegular) << p;
  }
  // Replacing the name by a rename would never open the FIFO but would turn it into a regular
  // file, so its type is checked too.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(PuzzleFileIoTest, AnotherUsersSymlinkInAStickySharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's symlink";
  // The folder is like /tmp: sticky, writable by all, owned by root.
  const fs::path shared = dir_ / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const fs::path victim = dir_ / "victim.tbr";
  WriteText(victim, "mine");
  const fs::path planted = shared / "p.tbr";
  fs::create_symlink(victim, planted);
  // lchown changes the link itself; chown would follow it and give away victim.tbr instead.
  ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);
  const SaveResult r = SavePuzzleFile(planted, state_);
  EXPECT_FALSE(r.ok);
  // The link belongs neither to the user who saves nor to the folder's owner. In a sticky folder
  // open to all, anyone could have put it there to steer the write to another file.
  EXPECT_EQ(r.refusal, SaveResult::Refusal::ForeignSymlink);
  EXPECT_EQ(ReadAll(victim), Bytes({'m', 'i', 'n', 'e'}));
  EXPECT_TRUE(fs::is_symlink(planted));

  // The user's own link there, and another user's link in an ordinary
  // folder, are followed.
  const fs::path own = shared / "own.tbr";
  fs::create_symlink(victim, own);
  EXPECT_TRUE(SavePuzzleFile(own, state_).ok);
  const fs::path plain = dir_ / "plain.tbr";
  fs::create_symlink(victim, plain);
  ASSERT_EQ(::lchown(plain.c_str(), 65534, 65534), 0);
  EXPECT_TRUE(SavePuzzleFile(plain, state_).ok);
  EXPECT_EQ(ReadAll(victim), EncodePuzzleFile(state_));
}

TEST_F(PuzzleFileIoTest, AnotherUsersSymlinkToAFolderInAStickySharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's symlink";
  // The kernel's rule (fs.protected_symlinks) holds for a link anywhere in
  // the path, not only for the last part: a planted link to the victim's
  // folder would lead the save into it as well.
  const fs::path shared = dir_ / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  fs::create_directories(dir_ / "victim" / "sub");
  const fs::path victim = dir_ / "victim" / "notes.tbr";
  WriteText(victim, "mine");
  const fs::path planted = shared / "dirlink";
  fs::create_symlink(dir_ / "victim", planted);
  ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);
  for (const fs::path& p : {planted / "notes.tbr", planted / "sub" / ".." / "notes.tbr",
                            planted / "new.tbr", shared / "." / "dirlink" / "notes.tbr"}) {
    const SaveResult r = SavePuzzleFile(p, state_);
    EXPECT_FALSE(r.ok) << p;
    EXPECT_EQ(r.refusal, SaveResult::Refusal::ForeignSymlink) << p;
  }
  EXPECT_EQ(ReadAll(victim), Bytes({'m', 'i', 'n', 'e'}));
  EXPECT_FALSE(fs::exists(dir_ / "victim" / "new.tbr"));

  // A link to that link from an ordinary folder meets the same refusal.
  const fs::path hop = dir_ / "hop";
  fs::create_symlink(planted, hop);
  EXPECT_EQ(SavePuzzleFile(hop / "notes.tbr", state_).refusal, SaveResult::Refusal::ForeignSymlink);

  // The user's own folder link there is followed, with ".." after it taken
  // in the folder it leads to.
  const fs::path own = shared / "own";
  fs::create_symlink(dir_ / "victim" / "sub", own);
  ASSERT_TRUE(SavePuzzleFile(own / ".." / "notes.tbr", state_).ok);
  EXPECT_EQ(ReadAll(victim), EncodePuzzleFile(state_));
  EXPECT_TRUE(fs::is_symlink(own));
}

TEST_F(PuzzleFileIoTest, FolderLinksAndDotsInTheNameLeadWhereTheyPoint) {
  fs::create_directories(dir_ / "real" / "deep");
  fs::create_symlink("real/deep", dir_ / "ln");
  // "ln/.." is the folder ln points into's parent, "real", not dir_.
  ASSERT_TRUE(SavePuzzleFile(dir_ / "ln" / ".." / "a.tbr", state_).ok);
  EXPECT_EQ(ReadAll(dir_ / "real" / "a.tbr"), EncodePuzzleFile(state_));
  ASSERT_TRUE(SavePuzzleFile(dir_ / "ln" / "." / "b.tbr", state_).ok);
  EXPECT_EQ(ReadAll(dir_ / "real" / "deep" / "b.tbr"), EncodePuzzleFile(state_));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"ln", "real"}));
  // Relative to the working folder, as the command line gives names.
  const fs::path before = fs::current_path();
  fs::current_path(dir_ / "real");
  const SaveResult relative = SavePuzzleFile("../ln/c.tbr", state_);
  fs::current_path(before);
  ASSERT_TRUE(relative.ok) << relative.Describe();
  EXPECT_EQ(ReadAll(dir_ / "real" / "deep" / "c.tbr"), EncodePuzzleFile(state_));
}

TEST_F(PuzzleFileIoTest, ReplacingAFileClearsItsSetIdBits) {
  // As the kernel clears them when another user writes to the file.
  for (const mode_t mode : {04755u, 02755u, 06755u, 07755u}) {
    const fs::path target = dir_ / "prog";
    WriteText(target, "#!/bin/sh\n");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    ASSERT_TRUE(SavePuzzleFile(target, state_).ok);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode & ~06000u) << std::oct << mode;
  }
}

TEST_F(PuzzleFileIoTest, StaleTemporariesOfTheTargetGoAtTheNextSaveAndLiveOnesStay) {
  // Left by saves killed between naming their file and renaming it.
  const fs::path target = dir_ / "a.tbr";
  WriteText(target, "old");
  for (const char* name : {".a.tbr.AbCd09", ".a.tbr.zzzzzz"}) WriteText(dir_ / name, "stale");
  // Not of the pattern, or of another target: never touched.
  const std::vector<std::string> others = {".a.tbr.AbCd0", ".a.tbr.AbCd0!x", ".b.tbr.AbCd09",
                                           "a.tbr.AbCd09", ".a.tbr.AbCd09~"};
  for (const std::string& name : others) WriteText(dir_ / name, "keep");
  // One held by a save still running (its lock), one that is a folder.
  const fs::path live = dir_ / ".a.tbr.LIVE00";
  WriteText(live, "live");
  const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  fs::create_directory(dir_ / ".a.tbr.Folder");

  ASSERT_TRUE(SavePuzzleFile(target, state_).ok);
  ::close(held);
  std::vector<std::string> expected = others;
  expected.insert(expected.end(), {".a.tbr.Folder", ".a.tbr.LIVE00", "a.tbr"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(ReadAll(target), EncodePuzzleFile(state_));
}

TEST_F(PuzzleFileIoTest, AnotherUsersStaleLookingTemporaryIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  const fs::path target = dir_ / "a.tbr";
  WriteText(target, "old");
  const fs::path theirs = dir_ / ".a.tbr.Theirs";
  WriteText(theirs, "theirs");
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  ASSERT_TRUE(SavePuzzleFile(target, state_).ok);
  EXPECT_TRUE(fs::exists(theirs));
}

// Writing in place would be allowed by the file's mode, but a replacement needs a new entry in the
// folder, which 0555 forbids. The save must report that and not fall back to overwriting.
TEST_F(PuzzleFileIoTest, ReadOnlyFolderWithWritableFileRefusesTheSaveAndKeepsTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const fs::path folder = dir_ / "ro";
  fs::create_directory(folder);
  const fs::path target = folder / "a.tbr";
  WriteText(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  // The user nobody must be able to pass through the outer folder, or the save would fail before
  // it got to the read-only one.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  const int status = AsNobody([&] {
    const SaveResult r = SavePuzzleFile(target, state_);
    return !r.ok && r.error == EACCES && r.existed ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadAll(target), Bytes({'o', 'l', 'd'}));
}

TEST_F(PuzzleFileIoTest, LoadReportsMissingUnreadableAndRefusedFiles) {
  // The failing loads below all go into this one puzzle, which has a circle of its own so that any
  // change to it can be seen at the end.
  PuzzleState live;
  live.board[GridIndex(1, 1)] = CELL_WHITE;
  const Grid before = live.board;

  const LoadResult missing = LoadPuzzleFile(dir_ / "absent.tbr", live);
  EXPECT_EQ(missing.status, LoadResult::Status::CannotRead);
  EXPECT_EQ(missing.input.error, ENOENT);

  const LoadResult folder = LoadPuzzleFile(dir_, live);
  EXPECT_EQ(folder.status, LoadResult::Status::CannotRead);
  EXPECT_EQ(folder.input.kind, InputProblem::Kind::Folder);

  // The window never reads a pipe (which would wait for a writer) or a device.
  const fs::path fifo = dir_ / "fifo.tbr";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  // /dev/zero never ends, so a load that tried to read it whole would not return.
  for (const fs::path& p : {fifo, fs::path("/dev/zero")}) {
    const LoadResult r = LoadPuzzleFile(p, live);
    EXPECT_EQ(r.status, LoadResult::Status::CannotRead) << p;
    EXPECT_EQ(r.input.kind, InputProblem::Kind::NotRegular) << p;
  }

  // A valid file with more than 1 MiB after it is refused, not read to its end.
  Bytes padded = EncodePuzzleFile(state_);
  // One byte over the limit is refused. Cut to exactly kMaxInputBytes the same file loads, so the
  // limit is inclusive and the filler after the puzzle does no harm.
  padded.resize(kMaxInputBytes + 1, '#');
  const fs::path big = dir_ / "big.tbr";
  std::ofstream(big, std::ios::binary).write(reinterpret_cast<const char*>(padded.data()), padded.size());
  const LoadResult tooLong = LoadPuzzleFile(big, live);
  EXPECT_EQ(tooLong.input.kind, InputProblem::Kind::TooLong);
  padded.resize(kMaxInputBytes);
  std::ofstream(big, std::ios::binary).write(reinterpret_cast<const char*>(padded.data()), padded.size());
  // This load succeeds, so it gets a puzzle of its own and leaves live as it was.
  PuzzleState fits;
  EXPECT_TRUE(LoadPuzzleFile(big, fits).ok());

  Bytes bytes = EncodePuzzleFile(state_);
  // Byte 2 holds the board width, and the refusal must name that offset along with the value.
  bytes[2] = 40;
  const fs::path bad = dir_ / "bad.tbr";
  std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const LoadResult refused = LoadPuzzleFile(bad, live);
  EXPECT_EQ(refused.status, LoadResult::Status::Refused);
  EXPECT_EQ(refused.problem.offset, 2u);
  EXPECT_EQ(refused.Describe(), "byte 2: board width 40 is outside 6..31");
  // The load that was refused had a readable file, so this shows that nothing is stored before the
  // contents have passed. The width is still the default 10, not 40.
  EXPECT_EQ(live.board, before);
  EXPECT_EQ(live.boardWidth, 10);
}

}  // namespace
}  // namespace tobira
