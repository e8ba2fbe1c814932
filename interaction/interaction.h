// Everything a person does to the puzzle through the board view: mouse
// presses on the board and the control panel, the size command, and opening
// and saving puzzle files. Works on one PuzzleState and talks to the window
// only through the platform interfaces. Owns the runner of background jobs:
// while one runs (Busy()), presses and the commands here do nothing, and
// every other command that changes the puzzle must check Busy() too.
#pragma once

#include <string>
#include <string_view>

#include "board/puzzle_state.h"
#include "interaction/job_runner.h"
#include "interaction/panel.h"
#include "platform/geometry.h"
#include "platform/job_host.h"
#include "platform/view_window.h"

namespace tobira {

class Interaction {
 public:
  // The state, view, dialogs and job host outlive the interaction.
  Interaction(PuzzleState& state, platform::ViewWindow& view,
              platform::DialogServices& dialogs, platform::JobHost& jobHost);

  // Mouse messages of the view, with the press point in client coordinates.
  void OnLeftButtonDown(platform::Point client);
  void OnRightButtonDown(platform::Point client);
  void OnLeftButtonUp(platform::Point client);
  void OnRightButtonUp(platform::Point client);

  // "ｻｲｽﾞ変更(&S)".
  void OnChangeSize();
  // "問題を読み込む(&O)" and "問題を保存する(&S)": run the file dialog, then
  // read or write the chosen file.
  void OnFileOpen();
  void OnFileSave();
  // "貼り付け(&V)" and text dropped on the window: a URL, a Pearl game ID, a
  // pzprv3 file or a text grid replaces the puzzle; anything else is
  // explained in a message box and changes nothing.
  void Paste(std::string_view text);
  void DropText(std::string_view text);
  // A file dropped on the window opens as if chosen in the open dialog.
  void OpenDroppedFile(const std::string& path);
  // "URL をコピー(&C)" and "Pearl ID をコピー(&P)": the circles of the board.
  std::string PuzzLinkText() const;
  std::string PearlIdText() const;

  // Reads a puzzle file named without a dialog (a file given on the command
  // line), with the same outcome as choosing it in the open dialog.
  void OpenFile(const std::string& path);

  // The client point of the last press.
  platform::Point LastPress() const { return lastPress_; }

  // The background job runner: long commands start their work on it.
  JobRunner& Jobs() { return jobs_; }
  // A job runs.
  bool Busy() const { return jobs_.Busy(); }
  // Esc, "中止" and closing the window: cancels the running job, if any,
  // unless its result is already in.
  void CancelJob() { jobs_.Cancel(); }

  void SetAutoSolveOptions(const AutoSolveOptions& options) { autoSolve_ = options; }

 private:
  void OnButtonDown(platform::Point client, bool left);

  PuzzleState& state_;
  platform::ViewWindow& view_;
  platform::DialogServices& dialogs_;
  platform::Point lastPress_{};
  AutoSolveOptions autoSolve_;
  // Last, so that it stops and joins its worker threads first.
  JobRunner jobs_;
};

}  // namespace tobira
