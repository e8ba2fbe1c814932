// libFuzzer target for reading puzzles through the file functions: each
// input is put in a file and read back by the window's reader
// (LoadPuzzleFile) and the command line's (LoadPuzzle, which decides
// between the two kinds), and a puzzle that reads is saved and read again.
// Checks that both readers agree on a puzzle file, that a refused input
// leaves the state alone, and that a save gives back what was read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "cli/puzzle_input.h"
#include "formats/input_bytes.h"
#include "formats/puzzle_file_io.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// One scratch folder for the whole run, removed at exit. A plain array, so
// that it is still there when the exit handler runs after the statics have
// been destroyed.
char gFolder[] = "/tmp/tobira-fuzz-XXXXXX";

void RemoveFolder() {
  for (const char* n : {"/in", "/in.tbr", "/out.tbr"}) ::unlink((std::string(gFolder) + n).c_str());
  ::rmdir(gFolder);
}

std::string Folder() {
  static const bool made = [] {
    Check(::mkdtemp(gFolder) != nullptr);
    std::atexit(RemoveFolder);
    return true;
  }();
  (void)made;
  return gFolder;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  Check(f != nullptr);
  Check(std::fwrite(data, 1, size, f) == size);
  Check(std::fclose(f) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tobira;
  const std::vector<std::uint8_t> bytes(data, data + size);
  // The same bytes under a plain name and under a puzzle file's name.
  for (const char* name : {"/in", "/in.tbr"}) {
    const std::string path = Folder() + name;
    WriteFile(path, data, size);

    auto fresh = std::make_unique<PuzzleState>();
    auto byWindow = std::make_unique<PuzzleState>();
    const LoadResult window = LoadPuzzleFile(path, *byWindow);
    if (!window.ok()) Check(byWindow->board == fresh->board && byWindow->mode == fresh->mode);

    auto byCli = std::make_unique<PuzzleState>();
    std::string message;
    PuzzleForm form;
    const bool cli = cli::LoadPuzzle(path, *byCli, message, form);
    Check(cli || !message.empty());
    Check(form == DetectPuzzleForm(path, bytes));
    if (form == PuzzleForm::PuzzleFile) {
      Check(cli == window.ok());
      if (cli) Check(EncodePuzzleFile(*byCli) == EncodePuzzleFile(*byWindow));
    }
    if (!cli) continue;

    const std::string out = Folder() + "/out.tbr";
    const SaveResult saved = SavePuzzleFile(out, *byCli);
    Check(saved.ok);
    auto back = std::make_unique<PuzzleState>();
    Check(LoadPuzzleFile(out, *back).ok());
    Check(EncodePuzzleFile(*back) == EncodePuzzleFile(*byCli));
  }
  return 0;
}
