// The board window's picture: title banner, status line, the board with its
// circles and lines, the control panel and the mark of a second solution,
// all drawn from the puzzle state onto a device context in document pixels.
// The paint also does the work other commands leave to it: emptying the
// board after a size change and fitting the frame and the scroll range.
#pragma once

#include <string_view>

#include "board/board_marks.h"
#include "board/puzzle_state.h"
#include "platform/device_context.h"
#include "platform/geometry.h"
#include "platform/view_window.h"

namespace tobira::render {

// A picture on the sprite sheet (bitmap resource 131).
struct SpriteRegion {
  int left;
  int top;
  int width;
  int height;
};

inline constexpr int IDB_SPRITES = 131;

inline constexpr SpriteRegion SPR_CELL_PLAIN{0, 0, 28, 28};
inline constexpr SpriteRegion SPR_CELL_WHITE{0, 27, 28, 28};
inline constexpr SpriteRegion SPR_CELL_BLACK{0, 54, 28, 28};
inline constexpr SpriteRegion SPR_HALF_UP{0, 81, 28, 28};
inline constexpr SpriteRegion SPR_HALF_LEFT{0, 108, 28, 28};
inline constexpr SpriteRegion SPR_HALF_DOWN{0, 135, 28, 28};
inline constexpr SpriteRegion SPR_HALF_RIGHT{0, 162, 28, 28};
inline constexpr SpriteRegion SPR_BTN_TO_SOLVE{30, 0, 101, 35};
inline constexpr SpriteRegion SPR_BTN_TO_CREATE{30, 35, 101, 35};
inline constexpr SpriteRegion SPR_BTN_RESTART{30, 70, 101, 35};
inline constexpr SpriteRegion SPR_BTN_CLEAR_ALL{30, 105, 101, 35};
inline constexpr SpriteRegion SPR_BTN_UNDO{30, 140, 101, 35};
inline constexpr SpriteRegion SPR_BTN_AUTO_SOLVE{30, 175, 101, 35};
inline constexpr SpriteRegion SPR_LABEL_CREATE{30, 211, 101, 22};
inline constexpr SpriteRegion SPR_LABEL_SOLVE{30, 234, 101, 22};
inline constexpr SpriteRegion SPR_TITLE_LEFT{0, 257, 125, 21};
inline constexpr SpriteRegion SPR_TITLE_RIGHT{0, 279, 125, 21};

inline constexpr platform::Color kTeal{0, 128, 128};
inline constexpr platform::Color kRed{255, 0, 0};
inline constexpr platform::Color kYellow{255, 255, 0};
// The marks drawn over the board: mistakes and problems, a hint, the
// finished loop.
inline constexpr platform::Color kHintGreen{0, 128, 0};
inline constexpr platform::Color kLoopBlue{0, 0, 255};
// Crosses placed by hand (or by the solver), and the keyboard's cell.
inline constexpr platform::Color kCrossGrey{96, 96, 96};
inline constexpr platform::Color kCursorOrange{255, 128, 0};
// A contradiction's chain replayed by the hint.
inline constexpr platform::Color kChainMagenta{200, 0, 160};
// The edges every solution shares, drawn faintly while composing.
inline constexpr platform::Color kSharedViolet{200, 160, 235};
// The trial levels, outermost first: apart from each other, from the marks
// above and from black, on white cells and on paper.
inline constexpr platform::Color kTrialColours[] = {
    {0, 102, 255}, {204, 0, 204}, {0, 153, 102}, {153, 102, 0}};
// Lines drawn over are wider than the two-pixel bars, so that they cover them.
inline constexpr int kMarkLineWidth = 4;

// The outer frame size and the scroll range the layout step sets.
platform::Size FrameSize(const PuzzleState& state);
platform::Size LayoutScrollSize(const PuzzleState& state);
// The scroll range the view starts with, and gets again from a new-document
// command.
platform::Size InitialScrollSize(const PuzzleState& state);

// When the view is first shown and on every new-document command.
void OnInitialUpdate(const PuzzleState& state, platform::ViewWindow& view);

// The whole paint, on a context already shifted for the scroll position.
// The marks are drawn over the board and the panel; without any the
// picture is the board's alone.
void PaintView(PuzzleState& state, platform::DeviceContext& dc, platform::ViewWindow& view,
               const BoardMarks& marks = BoardMarks{});

}  // namespace tobira::render
