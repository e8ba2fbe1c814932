// Saves killed with SIGKILL at random instants: how many leave a temporary
// file behind, and how many are still there after the next save.
//
//   build/bench/tobira-kill-saves [KILLS] [FOLDER]
//
// A child saves a puzzle file over and over (every fourth save to a name
// not there yet, the others over the existing file) until the parent kills
// it after 0.1 to 3 ms; the parent then counts the hidden temporaries in the
// folder, and at the end saves once more and counts again.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "formats/puzzle_file_io.h"

namespace fs = std::filesystem;

namespace {

int Temporaries(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().filename().string().rfind(".out.tbr.", 0) == 0) ++n;
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 2000;
  std::string tmpl = argc > 2 ? argv[2] : (fs::temp_directory_path() / "tobira-kills-XXXXXX").string();
  if (argc <= 2 && ::mkdtemp(tmpl.data()) == nullptr) return 1;
  const fs::path folder = tmpl;
  const std::string target = (folder / "out.tbr").string();

  tobira::PuzzleState state;
  state.boardWidth = 10;
  state.boardHeight = 10;
  tobira::ClearBoard(state);
  const std::vector<std::uint8_t> bytes = tobira::EncodePuzzleFile(state);

  std::mt19937 random(20270104);
  int hit = 0;       // kills after which a temporary was there
  int mostLeft = 0;  // the most temporaries seen at once
  for (int round = 0; round < kills; ++round) {
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
      for (unsigned i = 0;; ++i) {
        if (i % 4 == 3) ::unlink(target.c_str());
        tobira::ReplaceFileContents(target, bytes);
      }
    }
    ::usleep(std::uniform_int_distribution<int>(100, 3000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const int left = Temporaries(folder);
    if (left > 0) ++hit;
    if (left > mostLeft) mostLeft = left;
  }
  const bool saved = tobira::ReplaceFileContents(target, bytes).ok;
  const int afterNextSave = Temporaries(folder);
  std::printf("kills: %d\nkills after which a temporary was there: %d\n"
              "most temporaries at once: %d\ntemporaries after the next save: %d%s\n",
              kills, hit, mostLeft, afterNextSave, saved ? "" : " (that save failed)");
  if (argc <= 2) fs::remove_all(folder);
  return afterNextSave == 0 ? 0 : 1;
}
