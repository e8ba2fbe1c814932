// tobira-cli solve as a process: --progress once a second on standard error,
// and Ctrl+C (SIGINT) stopping it with nothing printed or saved. The runs are
// made to last with the test-only minimum solve time.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_files.h"

extern char** environ;

namespace tobira::cli {
namespace {

using namespace std::chrono_literals;

// A published 8 x 8 puzzle that the solver finishes by its rules alone.
const char* const kPuzzle = TOBIRA_PUZZLE_DIR "/p001-8x8.txt";

struct Process {
  pid_t pid = -1;
  int outFd = -1;
  int errFd = -1;
};

// Starts tobira-cli with these arguments and one more environment variable,
// its standard output and error read through pipes.
Process Start(const std::vector<std::string>& args, const std::string& env) {
  int out[2], err[2];
  EXPECT_EQ(::pipe(out), 0);
  EXPECT_EQ(::pipe(err), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::vector<std::string> all{TOBIRA_CLI};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings{env};
  for (char** e = environ; *e != nullptr; ++e) envStrings.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  Process p;
  EXPECT_EQ(posix_spawn(&p.pid, TOBIRA_CLI, &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  p.outFd = out[0];
  p.errFd = err[0];
  return p;
}

// Reads from fd until it holds `until` (or the pipe ends, or a minute passes).
std::string ReadUntil(int fd, const std::string& until) {
  std::string text;
  char buf[256];
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (text.find(until) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  return text;
}

std::string ReadAll(int fd) {
  std::string text;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  ::close(fd);
  return text;
}

// Whether the process catches SIGINT now (read from /proc), so that a test
// sends it only once the command is ready for it.
bool CatchesInterrupt(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (SIGINT - 1)) & 1;
    }
  }
  return false;
}

bool WaitUntilItCatchesInterrupt(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!CatchesInterrupt(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

int Wait(const Process& p) {
  int raw = 0;
  EXPECT_EQ(::waitpid(p.pid, &raw, 0), p.pid);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

using SolveProcess = tobira::testing::TempDir;

// The board has 2 * 8 * 8 - 8 - 8 = 112 inner edges; the rules decide them
// all at once, so every line reads the finished count.
TEST_F(SolveProcess, ProgressComesOnceASecondOnStandardError) {
  if (!std::filesystem::exists(kPuzzle)) GTEST_SKIP() << kPuzzle << " is missing";
  const Process p = Start({"solve", "--progress", kPuzzle}, "TOBIRA_TEST_MIN_SOLVE_MS=2500");
  const std::string out = ReadAll(p.outFd);
  const std::string err = ReadAll(p.errFd);
  EXPECT_EQ(Wait(p), 0);
  // A line after each whole second of the 2.5 s run: 1 s, 2 s (a machine
  // too busy to wake the command in time may skip the second line, never
  // repeat or reorder one).
  std::string expected;
  for (int t = 1; t <= 2 && expected.size() < err.size(); ++t) {
    expected += "level 0, decided 112/112 edges, " + std::to_string(t) + " s\n";
  }
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(err, expected);
  EXPECT_NE(out.find("solved: one loop through every circle"), std::string::npos) << out;
}

TEST_F(SolveProcess, CtrlCStopsItWithNothingPrintedOrSaved) {
  if (!std::filesystem::exists(kPuzzle)) GTEST_SKIP() << kPuzzle << " is missing";
  for (const bool progress : {true, false}) {
    SCOPED_TRACE(progress ? "with --progress" : "without --progress");
    const std::string saved = PathOf("solved.tbr");
    std::vector<std::string> args{"solve", "--out", saved, kPuzzle};
    if (progress) args.insert(args.begin() + 1, "--progress");
    const Process p = Start(args, "TOBIRA_TEST_MIN_SOLVE_MS=600000");
    std::string err;
    if (progress) {
      // Interrupted while it reports, well inside the run.
      err = ReadUntil(p.errFd, " s\n");
      EXPECT_NE(err.find("level 0, decided 112/112 edges, 1 s\n"), std::string::npos) << err;
    }
    ASSERT_TRUE(WaitUntilItCatchesInterrupt(p.pid));
    ASSERT_EQ(::kill(p.pid, SIGINT), 0);
    err += ReadAll(p.errFd);
    EXPECT_EQ(Wait(p), 130);
    EXPECT_TRUE(err.ends_with("tobira-cli: interrupted\n")) << err;
    EXPECT_EQ(ReadAll(p.outFd), "");
    // Neither the file nor a temporary one beside it.
    EXPECT_TRUE(std::filesystem::is_empty(PathOf(""))) << "files left in " << PathOf("");
  }
}

}  // namespace
}  // namespace tobira::cli
