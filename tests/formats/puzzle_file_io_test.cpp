#include "formats/puzzle_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tobira {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class PuzzleFileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tobira-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    state_.boardWidth = 8;
    state_.boardHeight = 7;
    ClearBoard(state_);
    state_.layoutState = 2;
    state_.board[GridIndex(3, 5)] = CELL_BLACK;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  static Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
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
  EXPECT_EQ(read.boardWidth, 8);
  EXPECT_EQ(read.board[GridIndex(3, 5)], CELL_BLACK);
}

TEST_F(PuzzleFileIoTest, NewFileGetsUmaskPermissionsAndExistingFileKeepsItsOwn) {
  const fs::path fresh = dir_ / "new.tbr";
  const mode_t old = ::umask(022);
  ASSERT_TRUE(SavePuzzleFile(fresh, state_).ok);
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);

  const fs::path existing = dir_ / "old.tbr";
  WriteText(existing, "old contents");
  ASSERT_EQ(::chmod(existing.c_str(), 0604), 0);
  ASSERT_TRUE(SavePuzzleFile(existing, state_).ok);
  ASSERT_EQ(::stat(existing.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(ReadAll(existing), EncodePuzzleFile(state_));
}

TEST_F(PuzzleFileIoTest, SymlinkIsWrittenThroughAndStaysALink) {
  fs::create_directory(dir_ / "real");
  const fs::path target = dir_ / "real" / "puzzle.tbr";
  WriteText(target, "old");
  const fs::path link = dir_ / "link.tbr";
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

TEST_F(PuzzleFileIoTest, FailedSaveIsReportedAndLeavesTheOldFileIntact) {
  const SaveResult missing = SavePuzzleFile(dir_ / "no-such-folder" / "a.tbr", state_);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_FALSE(missing.Describe().empty());

  fs::create_directory(dir_ / "folder.tbr");
  const SaveResult onFolder = SavePuzzleFile(dir_ / "folder.tbr", state_);
  EXPECT_FALSE(onFolder.ok);
  EXPECT_EQ(onFolder.error, EISDIR);

  // A write that fails halfway (here: a temporary that cannot be written)
  // removes the temporary and leaves the target as it was.
  const fs::path target = dir_ / "keep.tbr";
  WriteText(target, "precious");
  std::string madeTemporary;
  const SaveResult failed = ReplaceFileContents(target, EncodePuzzleFile(state_), [&](std::string& tmpl) {
    const int fd = ::mkstemp(tmpl.data());
    ::close(fd);
    madeTemporary = tmpl;
    return ::open(tmpl.c_str(), O_RDONLY);
  });
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.error, EBADF);
  EXPECT_EQ(ReadAll(target), Bytes({'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
  EXPECT_FALSE(madeTemporary.empty());
  EXPECT_FALSE(fs::exists(madeTemporary));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"folder.tbr", "keep.tbr"}));
}

TEST_F(PuzzleFileIoTest, FolderWithoutRoomForATemporaryFallsBackToWritingInPlace) {
  const fs::path target = dir_ / "inplace.tbr";
  WriteText(target, "old contents that are longer than nothing");
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);
  auto refuse = [](std::string&) {
    errno = EACCES;
    return -1;
  };
  const SaveResult r = ReplaceFileContents(target, EncodePuzzleFile(state_), refuse);
  ASSERT_TRUE(r.ok) << r.Describe();
  EXPECT_EQ(ReadAll(target), EncodePuzzleFile(state_));
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);

  // Without an existing file there is nothing to write in place.
  const SaveResult none = ReplaceFileContents(dir_ / "absent.tbr", EncodePuzzleFile(state_), refuse);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.error, EACCES);
  EXPECT_FALSE(fs::exists(dir_ / "absent.tbr"));
}

TEST_F(PuzzleFileIoTest, ReadOnlyFolderWithWritableFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const fs::path target = dir_ / "a.tbr";
  WriteText(target, "old");
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  EXPECT_TRUE(SavePuzzleFile(target, state_).ok);
  EXPECT_EQ(ReadAll(target), EncodePuzzleFile(state_));
  EXPECT_FALSE(SavePuzzleFile(dir_ / "b.tbr", state_).ok);
}

TEST_F(PuzzleFileIoTest, LoadReportsMissingUnreadableAndRefusedFiles) {
  PuzzleState live;
  live.board[GridIndex(1, 1)] = CELL_WHITE;
  const Grid before = live.board;

  const LoadResult missing = LoadPuzzleFile(dir_ / "absent.tbr", live);
  EXPECT_EQ(missing.status, LoadResult::Status::CannotRead);
  EXPECT_EQ(missing.error, ENOENT);

  const LoadResult folder = LoadPuzzleFile(dir_, live);
  EXPECT_EQ(folder.status, LoadResult::Status::CannotRead);

  Bytes bytes = EncodePuzzleFile(state_);
  bytes[2] = 40;
  const fs::path bad = dir_ / "bad.tbr";
  std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const LoadResult refused = LoadPuzzleFile(bad, live);
  EXPECT_EQ(refused.status, LoadResult::Status::Refused);
  EXPECT_EQ(refused.problem.offset, 2u);
  EXPECT_EQ(refused.Describe(), "byte 2: board width 40 is outside 6..31");
  EXPECT_EQ(live.board, before);
  EXPECT_EQ(live.boardWidth, 10);
}

}  // namespace
}  // namespace tobira
