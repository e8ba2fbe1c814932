// The board alone as a picture in pixels: white squares on a black grid,
// the circles, the current lines and the red rings the view shows (the mark
// of a second solution, the edges where two solutions differ), drawn by the
// printed page's board drawing at a chosen cell size.
#pragma once

#include "board/board_marks.h"
#include "platform/device_context.h"
#include "platform/geometry.h"

namespace tobira {
struct PuzzleState;
}

namespace tobira::render {

// Side of a cell in pixels.
inline constexpr int kMinPictureCell = 8;
inline constexpr int kMaxPictureCell = 64;
inline constexpr int kDefaultPictureCell = 27;

// The picture's size for the board at that cell size, its margin included.
platform::Size BoardPictureSize(const PuzzleState& state, int cell);

// Draws the picture with its top-left corner at (0, 0) in the pixel mapping,
// on a surface of BoardPictureSize that is white already. cell lies in
// kMinPictureCell..kMaxPictureCell. marks are what the view shows over the
// board, of which the picture shows the rings.
void DrawBoardPicture(const PuzzleState& state, platform::DeviceContext& dc, int cell,
                      const BoardMarks& marks = BoardMarks{});

}  // namespace tobira::render
