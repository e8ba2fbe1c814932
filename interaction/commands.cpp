/*
 * Carries out a size change, puzzle file reading and writing, and the wording of save failures.
 * Work on the window is put off: the functions set layoutState and resizePending in the shared
 * state and invalidate the view, leaving emptying and refitting to the next paint. Both ways of
 * reading end in TakeLoadResult, so they leave the same flags behind. A failed write goes from
 * WritePuzzleFile through SaveFailureMessage and WriteFailureMessage to ReasonText, with the texts
 * looked up through the dialogs.
 */
#include "interaction/commands.h"

#include <cerrno>
#include <cstring>

#include "board/translatable.h"

namespace tobira {

void ChangeBoardSize(PuzzleState& state, platform::ViewWindow& view,
                     platform::DialogServices& dialogs) {
  // The dialog works on local copies, so a cancelled or rejected answer returns before any field
  // of the state is touched.
  int width = state.boardWidth;
  int height = state.boardHeight;
  if (!dialogs.RunSizeDialog(width, height)) return;
  // The dialog validates; a size outside the board array must never get
  // through, whoever answers.
  if (width < kMinWidth || width > kMaxWidth || height < kMinHeight || height > kMaxHeight) {
    return;
  }
  // From here until the layout is settled, the size fields are new while the cells still belong to
  // the old size; LAYOUT_PENDING marks that gap.
  state.boardWidth = width;
  state.boardHeight = height;
  state.layoutState = LAYOUT_PENDING;
  view.InvalidateAll();
}

void SettlePendingLayout(PuzzleState& state) {
  // Without this test a command that settles first would wipe a board that has no size change
  // waiting.
  if (state.layoutState != LAYOUT_PENDING) return;
  ClearBoard(state);
  state.resizePending = RESIZE_PENDING;
}

namespace {

LoadResult TakeLoadResult(PuzzleState& state, platform::ViewWindow& view,
                          const LoadResult& result) {
  if (result.ok()) {
    state.resizePending = RESIZE_PENDING;
    // A size change may still be waiting when a file is read; left pending, it would empty the
    // puzzle just loaded. On a failed read the flag stays, so the waiting change still takes
    // effect.
    state.layoutState = LAYOUT_READY;
    state.statusCode = STATUS_NONE;
  } else {
    state.statusCode = STATUS_UNREADABLE;
  }
  view.InvalidateAll();
  return result;
}

}  // namespace

LoadResult ReadPuzzleFile(PuzzleState& state, platform::ViewWindow& view,
                          const std::string& path) {
  return TakeLoadResult(state, view, LoadPuzzleFile(path, state));
}

LoadResult ReadPuzzleFileBytes(PuzzleState& state, platform::ViewWindow& view,
                               std::span<const std::uint8_t> bytes) {
  // DecodePuzzleFile returns a value only for a problem, so a result left at its defaults stands
  // for success.
  LoadResult result;
  if (const auto problem = DecodePuzzleFile(bytes, state)) {
    result.status = LoadResult::Status::Refused;
    result.problem = *problem;
  }
  return TakeLoadResult(state, view, result);
}

namespace {

// A refusal is answered first by its own text; with Refusal::None the first switch falls out and
// the errno value in error decides.
std::string ReasonText(const SaveResult& result, const TextLookup& lookup) {
  auto shown = [&](const char* text) { return lookup("Messages", text); };
  using Refusal = SaveResult::Refusal;
  switch (result.refusal) {
    case Refusal::None: break;
    case Refusal::NoName: return shown(TOBIRA_TR_NOOP("Messages", "ファイル名がありません。"));
    case Refusal::Folder: return shown(TOBIRA_TR_NOOP("Messages", "同じ名前のフォルダがあります。"));
    case Refusal::NotRegular: return shown(TOBIRA_TR_NOOP("Messages", "通常のファイルではない (パイプやデバイスなど) ので書き込みません。"));
    case Refusal::WriteProtected: return shown(TOBIRA_TR_NOOP("Messages", "ファイルが書き込み禁止になっています。"));
    case Refusal::ForeignSymlink:
      return shown(TOBIRA_TR_NOOP("Messages", "共有フォルダにある他のユーザーのシンボリックリンクはたどりません。"));
  }
  switch (result.error) {
    case EACCES:
    case EPERM: return shown(TOBIRA_TR_NOOP("Messages", "書き込む権限がありません。"));
    case ENOENT: return shown(TOBIRA_TR_NOOP("Messages", "保存先のフォルダが見つかりません。"));
    case ENOTDIR: return shown(TOBIRA_TR_NOOP("Messages", "保存先のフォルダが見つかりません。"));
    case ENOSPC:
    case EDQUOT: return shown(TOBIRA_TR_NOOP("Messages", "ディスクの空き容量が足りません。"));
    case EROFS: return shown(TOBIRA_TR_NOOP("Messages", "読み取り専用の場所には保存できません。"));
    case EISDIR: return shown(TOBIRA_TR_NOOP("Messages", "同じ名前のフォルダがあります。"));
    case ENAMETOOLONG: return shown(TOBIRA_TR_NOOP("Messages", "ファイル名が長すぎます。"));
    case ELOOP: return shown(TOBIRA_TR_NOOP("Messages", "シンボリックリンクをたどれません。"));
    case EIO: return shown(TOBIRA_TR_NOOP("Messages", "入出力エラーが起きました。"));
    // An error without a text of its own is shown as the system words it, in brackets and not
    // passed through lookup.
    default: return Arg(shown(TOBIRA_TR_NOOP("Messages", "(%1)")), std::strerror(result.error));
  }
}

}  // namespace

std::string WriteFailureMessage(const std::string& headline, const std::string& path,
                                const SaveResult& result, const TextLookup& lookup) {
  std::string text = headline + "\n" + QuotedName(path) + "\n" + ReasonText(result, lookup);
  // Nothing was written to the file itself, whatever failed.
  if (result.refusal == SaveResult::Refusal::None && result.existed) {
    text += "\n" + lookup("Messages", TOBIRA_TR_NOOP("Messages", "元のファイルはそのままです。"));
  }
  return text;
}

std::string SaveFailureMessage(const std::string& path, const SaveResult& result,
                               const TextLookup& lookup) {
  return WriteFailureMessage(lookup("Messages", TOBIRA_TR_NOOP("Messages", "問題を保存できませんでした。")),
                             path, result, lookup);
}

TextLookup LookupOf(const platform::DialogServices& dialogs) {
  // The lookup holds a reference to dialogs, so it must not be kept longer than that object.
  return [&dialogs](const char* context, const char* text) { return dialogs.Translate(context, text); };
}

SaveResult WritePuzzleFile(const PuzzleState& state, platform::ViewWindow& view,
                           platform::DialogServices& dialogs, const std::string& path) {
  const SaveResult result = SavePuzzleFile(path, state);
  if (!result.ok) dialogs.ShowError(SaveFailureMessage(path, result, LookupOf(dialogs)));
  view.InvalidateAll();
  return result;
}

}  // namespace tobira
