// What the puzzle logic asks of the window that shows the board, and of the
// dialogs the window can run. The Qt window implements these; tests use a
// recorder that keeps every request in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace tobira::platform {

class ViewWindow {
 public:
  virtual ~ViewWindow() = default;

  // Repaint the whole client area at the next paint, without erasing.
  virtual void InvalidateAll() = 0;
  // Repaint one rectangle of the client area (client coordinates) at the
  // next paint, without erasing.
  virtual void InvalidateRect(const Rect& client) = 0;
  // Invalidate and erase the whole window and repaint it before returning.
  virtual void RedrawNow() = 0;

  // The view's horizontal and vertical scroll positions.
  virtual Point ScrollPosition() const = 0;
  // Scrolls the view as near to this position as its scroll range allows.
  virtual void ScrollTo(Point) {}
  // The size of the client area, where the document shows.
  virtual Size ClientSize() const { return {}; }

  // Calls the interaction's timer handler with id once, after about
  // milliseconds; a timer started again before it fires fires once.
  virtual void StartTimer(int /*id*/, int /*milliseconds*/) {}

  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;

  // Resizes the program's active top-level window to this outer size,
  // keeping its position and raising it.
  virtual void ResizeFrame(Size outer) = 0;
  // Sets the view's scrollable document size.
  virtual void SetScrollSizes(Size total) = 0;

  // The status line as the window shows it, from the program's own padded
  // text: in the language the window speaks, padded to cover the others.
  virtual std::string StatusLine(std::string_view text) const { return std::string(text); }
};

// What the generator's dialog asks for.
struct GenerateChoice {
  int width = 10;
  int height = 10;
  int grade = 0;     // 0 any, 1 rules, 2 trial, 3 deep, 4 beyond
  int symmetry = 0;  // 0 none, 1 a half turn, 2 left to right
  int level = 0;     // 0 any, else the player's level 1 to 5
  int whiteShare = 66;  // the per cent of white circles, -1 any
};

class DialogServices {
 public:
  virtual ~DialogServices() = default;

  // "一意にする候補": the list of suggestions, one line each; the index of
  // the one chosen, nullopt when the dialog is closed without a choice.
  virtual std::optional<std::size_t> ChooseSuggestion(const std::vector<std::string>& lines) {
    (void)lines;
    return std::nullopt;
  }
  // "問題を自動作成": the modal dialog opened on choice; true on OK with the
  // validated choice stored.
  virtual bool RunGenerateDialog(GenerateChoice& choice) {
    (void)choice;
    return false;
  }

  // Runs the modal size dialog opened on width and height. On OK stores the
  // validated values and returns true; any other ending returns false and
  // leaves both untouched.
  virtual bool RunSizeDialog(int& width, int& height) = 0;

  // The open and save dialogs for puzzle files; nullopt when cancelled.
  virtual std::optional<std::string> ChooseOpenPath() = 0;
  virtual std::optional<std::string> ChooseSavePath() = 0;

  // A modal message box with the program's caption.
  virtual void ShowError(const std::string& message) = 0;
  // The same for a message that reports no failure.
  virtual void ShowMessage(const std::string& message) { ShowError(message); }
  // A message that waits for no answer: the window shows it without
  // stopping the work at the board.
  virtual void ShowNotice(const std::string& message) { ShowMessage(message); }
  // The same for the hint's explanation: one such notice at a time, the
  // next hint's replacing the last one's text.
  virtual void ShowHintNotice(const std::string& message) { ShowNotice(message); }

  // A text marked with TOBIRA_TR_NOOP in the language the window speaks.
  virtual std::string Translate(const char* /*context*/, const char* text) const { return text; }
};

}  // namespace tobira::platform
