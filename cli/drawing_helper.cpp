/*
 * Finds the helper program relative to the running executable and starts it in one of two ways.
 * RunInDrawingHelper replaces the current process with it, so the helper inherits the standard
 * streams and its exit status becomes the command's. EncodePictureWithHelper keeps this process
 * and spawns a child with pipes as its standard input and output: the board goes in, the input is
 * closed, the picture is read to its end, and only then is the child waited for. That order, and
 * closing the unused pipe ends, keeps the two processes from waiting on each other.
 */
#include "cli/drawing_helper.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <ostream>

#include "cli/commands.h"
#include "formats/input_bytes.h"
#include "formats/puzzle_file.h"

extern char** environ;

namespace tobira::cli {
namespace {

constexpr const char* kHelperName = "tobira-cli-draw";

// write may take only part of the data or be interrupted by a signal, so this goes on from where
// it stopped until nothing is left. On false, part of the data may already have been written.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string DrawingHelperPath() {
  std::error_code ec;
  // The link names the executable itself, so the search depends neither on the current directory
  // nor on how the program was called.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const std::filesystem::path candidates[] = {
      self.parent_path() / kHelperName,
      self.parent_path() / TOBIRA_HELPER_DIR_FROM_BIN / kHelperName,
  };
  // The order matters: a helper beside the program wins over an installed one.
  for (const auto& path : candidates) {
    if (::access(path.c_str(), X_OK) == 0) return path.string();
  }
  return {};
}

int RunInDrawingHelper(int argc, char** argv, std::ostream& err) {
  const std::string helper = DrawingHelperPath();
  if (helper.empty()) {
    err << "tobira-cli " << argv[0] << ": cannot find " << kHelperName
        << ", which draws the pages and pictures\n";
    return kExitUsage;
  }
  std::vector<char*> args(argv, argv + argc);
  // The helper expects its own name first and the command in argv[1]: "print a.tbr" becomes
  // {tobira-cli-draw, print, a.tbr, null}.
  args.insert(args.begin(), const_cast<char*>(kHelperName));
  args.push_back(nullptr);
  // A successful execv discards this process's memory, and with it anything still buffered in
  // std::cout.
  std::cout.flush();
  ::execv(helper.c_str(), args.data());
  err << "tobira-cli " << argv[0] << ": cannot run " << helper << ": " << std::strerror(errno)
      << "\n";
  return kExitUsage;
}

bool EncodePictureWithHelper(const PuzzleState& state, const std::string& kind, int cell,
                             std::vector<std::uint8_t>& bytes, std::string& message) {
  const std::string helper = DrawingHelperPath();
  if (helper.empty()) {
    message = std::string("cannot find ") + kHelperName + ", which draws the pictures";
    return false;
  }
  int input[2], output[2];
  // O_CLOEXEC keeps the child from inheriting the original pipe ends; the copies made by dup2 stay
  // open in it. Otherwise the child would hold a write end of its own input and never see that
  // input end.
  if (::pipe2(input, O_CLOEXEC) != 0) {
    message = std::string("cannot run ") + kHelperName + ": " + std::strerror(errno);
    return false;
  }
  if (::pipe2(output, O_CLOEXEC) != 0) {
    message = std::string("cannot run ") + kHelperName + ": " + std::strerror(errno);
    ::close(input[0]);
    ::close(input[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::string args[] = {kHelperName,
                        "picture",
                        kind,
                        std::to_string(cell),
                        std::to_string(state.statusCode),
                        std::to_string(state.alternativeMark.x),
                        std::to_string(state.alternativeMark.y)};
  // These pointers refer into the strings of args, which must stay alive and unchanged until the
  // spawn is done.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns its error number and need not set errno, so the message below is made from
  // spawned.
  const int spawned = posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv.data(), environ);
  // The parent's copies of the child's ends are closed next, whether or not the spawn worked. With
  // output[1] still open here, the read loop would never reach the end of the file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(output[1]);
  if (spawned != 0) {
    ::close(input[1]);
    ::close(output[0]);
    message = std::string("cannot run ") + kHelperName + ": " + std::strerror(spawned);
    return false;
  }
  // A puzzle file is far smaller than a pipe holds, so it is written whole
  // before the picture is read.
  const std::vector<std::uint8_t> board = EncodePuzzleFile(state);
  WriteAll(input[1], board.data(), board.size());
  ::close(input[1]);
  bytes.clear();
  std::uint8_t buffer[65536];
  // The picture is read to its end before waitpid: a child whose picture is larger than the pipe
  // holds would block in its write and never exit if it were waited for first.
  for (;;) {
    const ssize_t n = ::read(output[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(output[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal, one with a failing status and one that wrote nothing all count as
  // failure. After a failure bytes may hold part of a picture, so callers must go by the result.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.empty()) {
    message = "the picture could not be drawn";
    return false;
  }
  return true;
}

}  // namespace tobira::cli
