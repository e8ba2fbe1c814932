#include "interaction/puzzle_import.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "board/translatable.h"
#include "formats/input_bytes.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_text.h"
#include "interaction/commands.h"
#include "interaction/move_history.h"
#include "interaction/panel.h"

namespace tobira {

namespace {

void ShowRefusal(platform::DialogServices& dialogs, const std::string& source,
                 const std::string& reason) {
  dialogs.ShowError(dialogs.Translate("Messages", TOBIRA_TR_NOOP("Messages", "問題を読み込めませんでした。")) +
                    "\n" + source + "\n" + reason);
}

}  // namespace

bool ImportPuzzleText(PuzzleState& state, platform::ViewWindow& view,
                      platform::DialogServices& dialogs, std::string_view text,
                      const std::string& source) {
  if (text.size() > kMaxInputBytes) {
    ShowRefusal(dialogs, source,
                dialogs.Translate("Messages", TOBIRA_TR_NOOP("Messages", "1 MiB を超える内容は読み込めません。")));
    return false;
  }
  formats::FormatError error;
  const std::optional<formats::ExchangePuzzle> puzzle =
      formats::DecodePuzzleText(text, formats::DetectTextKind(text), error);
  if (!puzzle) {
    ShowRefusal(dialogs, source, error.Shown([&](const char* context, const char* text) {
                  return dialogs.Translate(context, text);
                }));
    return false;
  }
  formats::LoadExchangePuzzle(*puzzle, state);
  state.resizePending = RESIZE_PENDING;
  state.layoutState = LAYOUT_READY;
  view.InvalidateAll();
  return true;
}

namespace {

std::string InputProblemText(const InputProblem& problem, const platform::DialogServices& dialogs) {
  auto shown = [&](const char* text) { return dialogs.Translate("Messages", text); };
  switch (problem.kind) {
    case InputProblem::Kind::Folder: return shown(TOBIRA_TR_NOOP("Messages", "フォルダです。"));
    case InputProblem::Kind::NotRegular: return shown(TOBIRA_TR_NOOP("Messages", "通常のファイルではありません。"));
    case InputProblem::Kind::TooLong: return shown(TOBIRA_TR_NOOP("Messages", "1 MiB を超えるファイルは読み込めません。"));
    case InputProblem::Kind::CannotRead:
      if (problem.error == EIO) return shown(TOBIRA_TR_NOOP("Messages", "入出力エラーが起きました。"));
      return Arg(shown(TOBIRA_TR_NOOP("Messages", "ファイルを読めません。(%1)")), std::strerror(problem.error));
    case InputProblem::Kind::CannotOpen:
    case InputProblem::Kind::None: break;
  }
  // The common reasons in the window's language; the system's own words
  // (English) only for the rare others.
  switch (problem.error) {
    case ENOENT: return shown(TOBIRA_TR_NOOP("Messages", "ファイルが見つかりません。"));
    case ENOTDIR: return shown(TOBIRA_TR_NOOP("Messages", "フォルダが見つかりません。"));
    case EACCES:
    case EPERM: return shown(TOBIRA_TR_NOOP("Messages", "ファイルを読む権限がありません。"));
    case ENAMETOOLONG: return shown(TOBIRA_TR_NOOP("Messages", "ファイル名が長すぎます。"));
    case ELOOP: return shown(TOBIRA_TR_NOOP("Messages", "シンボリックリンクをたどれません。"));
    default: break;
  }
  return Arg(shown(TOBIRA_TR_NOOP("Messages", "ファイルを開けません。(%1)")), std::strerror(problem.error));
}

}  // namespace

bool OpenAnyPuzzleFile(PuzzleState& state, platform::ViewWindow& view,
                       platform::DialogServices& dialogs, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  InputProblem problem;
  // The program's own file keeps its reader and its way of failing (the
  // status line), whether its name or its first byte tells it.
  if (DetectPuzzleForm(path, {}) == PuzzleForm::PuzzleFile) {
    const LoadResult result = ReadPuzzleFile(state, view, path);
    // Contents that are no puzzle file are what the status line says; a
    // file that could not be read at all (missing, a folder, too long) is
    // explained too, once the status line is on the screen.
    if (result.status == LoadResult::Status::CannotRead) {
      view.RedrawNow();
      ShowRefusal(dialogs, QuotedName(path), InputProblemText(result.input, dialogs));
    }
    return result.ok();
  }
  if (!ReadInputBytes(path, InputSource::RegularFile, bytes, problem)) {
    ShowRefusal(dialogs, QuotedName(path), InputProblemText(problem, dialogs));
    return false;
  }
  // A puzzle file told by its first byte: the bytes already read.
  if (DetectPuzzleForm(path, bytes) == PuzzleForm::PuzzleFile) {
    return ReadPuzzleFileBytes(state, view, bytes).ok();
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return ImportPuzzleText(state, view, dialogs, text, QuotedName(path));
}

}  // namespace tobira
