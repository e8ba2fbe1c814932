// A puzzle, a recorder standing in for the window, and the interaction
// between them, driven with presses at document points.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <array>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "interaction/interaction.h"
#include "platform/recording_window.h"
#include "tests/support/same_state.h"

namespace tobira::testing {

using platform::Point;
using platform::Rect;
using platform::WindowRequest;

class InteractionFixture : public ::testing::Test {
 protected:
  // A painted, empty board of the given size in creation mode.
  void NewBoard(int w, int h) {
    state.boardWidth = w;
    state.boardHeight = h;
    ClearBoard(state);
    state.layoutState = LAYOUT_PAINTED;
  }
  void SetUp() override { NewBoard(10, 10); }

  // Presses and releases at a document point, with the current scroll
  // position of the recorder.
  void Left(int X, int Y) {
    const Point s = window.ScrollPosition();
    ui.OnLeftButtonDown({X - s.x, Y - s.y});
    ui.OnLeftButtonUp({X - s.x, Y - s.y});
  }
  void Right(int X, int Y) {
    const Point s = window.ScrollPosition();
    ui.OnRightButtonDown({X - s.x, Y - s.y});
    ui.OnRightButtonUp({X - s.x, Y - s.y});
  }
  // A drag: the button goes down at a document point, the pointer moves
  // with it held, the button comes up.
  Point Client(int X, int Y) const {
    const Point s = window.ScrollPosition();
    return {X - s.x, Y - s.y};
  }
  void Press(int X, int Y, bool left = true) {
    if (left) ui.OnLeftButtonDown(Client(X, Y));
    else ui.OnRightButtonDown(Client(X, Y));
  }
  void MoveTo(int X, int Y) { ui.OnMouseMove(Client(X, Y)); }
  void Release(bool left = true) {
    if (left) ui.OnLeftButtonUp({});
    else ui.OnRightButtonUp({});
  }
  // The centre pixel of cell (i, j), on both diagonals: a press there
  // selects no edge.
  static int CentreX(int i) { return 25 + 27 * i + 13; }
  static int CentreY(int j) { return 50 + 27 * j + 13; }
  void PressCell(int i, int j, bool left = true) { Press(CentreX(i), CentreY(j), left); }
  void MoveToCell(int i, int j) { MoveTo(CentreX(i), CentreY(j)); }

  // The recorded moves, oldest first, as (x, y, old value).
  std::vector<std::array<int, 3>> Moves() const {
    std::vector<std::array<int, 3>> out;
    for (int k = 0; k < state.historyLength; ++k)
      out.push_back({state.history.x[k], state.history.y[k], state.history.oldValue[k]});
    return out;
  }

  // A press in cell (i, j) at offsets (dx, dy).
  void LeftInCell(int i, int j, int dx, int dy) { Left(25 + 27 * i + dx, 50 + 27 * j + dy); }
  void RightInCell(int i, int j, int dx, int dy) { Right(25 + 27 * i + dx, 50 + 27 * j + dy); }

  int PanelX() const { return 27 * state.boardWidth + 63 + 50; }
  void Upper() { Left(PanelX(), 118); }
  void Lower() { Left(PanelX(), 178); }

  std::uint8_t At(int x, int y) const { return state.board[GridIndex(x, y)]; }
  std::uint8_t& Put(int x, int y) { return state.board[GridIndex(x, y)]; }

  // Lets the running job end, running what its worker posts to the
  // window's thread as the window's event loop would.
  void FinishJob() {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (ui.Busy() && std::chrono::steady_clock::now() < deadline) window.RunPosted(100ms);
    ASSERT_FALSE(ui.Busy()) << "the job did not end within a minute";
  }

  // The repaint requests since the last call, as text for readable failures.
  std::vector<std::string> TakeRepaints() {
    std::vector<std::string> out;
    for (const WindowRequest& r : window.Repaints()) out.push_back(platform::ToString(r));
    window.Clear();
    return out;
  }
  static std::string Area(int l, int t, int r, int b) {
    return platform::ToString(WindowRequest::Area({l, t, r, b}));
  }
  static std::string All() { return "InvalidateAll"; }

  PuzzleState state;
  platform::RecordingWindow window;
  Interaction ui{state, window, window, window};
};

}  // namespace tobira::testing
