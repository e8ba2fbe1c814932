#include "interaction/puzzle_import.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "formats/puzzle_text.h"
#include "interaction/commands.h"
#include "interaction/move_history.h"
#include "interaction/panel.h"

namespace tobira {

void LoadExchangePuzzle(const formats::ExchangePuzzle& puzzle, PuzzleState& state) {
  formats::PutCircles(puzzle, state);
  state.mode = MODE_CREATE;
  state.statusCode = STATUS_NONE;
  state.openCells = 0;
  state.historyLength = 0;
  if (puzzle.lines.empty()) return;
  EnterSolvingMode(state);
  for (const BoardPosition& e : puzzle.lines) PushMove(state, e.x, e.y, EDGE_LINE, EDGE_UNDECIDED);
  state.mode = MODE_SOLVE_MOVES;
}

namespace {

void ShowRefusal(platform::DialogServices& dialogs, const std::string& source,
                 const std::string& reason) {
  dialogs.ShowError("問題を読み込めませんでした。\n" + source + "\n" + reason);
}

}  // namespace

bool ImportPuzzleText(PuzzleState& state, platform::ViewWindow& view,
                      platform::DialogServices& dialogs, std::string_view text,
                      const std::string& source) {
  if (text.size() > kMaxImportBytes) {
    ShowRefusal(dialogs, source, "1 MiB を超える内容は読み込めません。");
    return false;
  }
  formats::FormatError error;
  const std::optional<formats::ExchangePuzzle> puzzle =
      formats::DecodePuzzleText(text, formats::DetectTextKind(text), error);
  if (!puzzle) {
    ShowRefusal(dialogs, source, error.messageJa);
    return false;
  }
  LoadExchangePuzzle(*puzzle, state);
  state.resizePending = RESIZE_PENDING;
  state.layoutState = LAYOUT_READY;
  view.InvalidateAll();
  return true;
}

void OpenAnyPuzzleFile(PuzzleState& state, platform::ViewWindow& view,
                       platform::DialogServices& dialogs, const std::string& path) {
  const bool tbrName = path.size() >= 4 && (path.compare(path.size() - 4, 4, ".tbr") == 0 ||
                                            path.compare(path.size() - 4, 4, ".TBR") == 0);
  std::string text;
  if (!tbrName) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      // A pipe or a device could block the window for as long as it likes.
      ShowRefusal(dialogs, path, "通常のファイルではありません。");
      return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      ShowRefusal(dialogs, path, std::string("ファイルを開けません。(") + std::strerror(errno) + ")");
      return;
    }
    text.resize(kMaxImportBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  // A puzzle file starts with its mode, a byte no text starts with.
  if (tbrName || (!text.empty() && static_cast<unsigned char>(text[0]) <= MODE_AUTO_SOLVED)) {
    ReadPuzzleFile(state, view, path);
    return;
  }
  ImportPuzzleText(state, view, dialogs, text, path);
}

}  // namespace tobira
