// The board alone as a picture in pixels: white squares on a black grid,
// the circles, the current lines and the mark of a second solution, drawn
// by the printed page's board drawing at a chosen cell size.
#pragma once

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
// kMinPictureCell..kMaxPictureCell.
void DrawBoardPicture(const PuzzleState& state, platform::DeviceContext& dc, int cell);

}  // namespace tobira::render
