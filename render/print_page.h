// The printed page: the heading and the board in black vector shapes, in
// 0.1 mm units, on one page. The same drawing serves the printer, the print
// preview and PDF export.
#pragma once

#include "platform/device_context.h"

namespace tobira {
struct PuzzleState;
}

namespace tobira::render {

// The heading printed above the board.
inline constexpr const char* kPrintHeading = "とびら";

// Side of a printed cell in 0.1 mm: 10 mm, or 7.5 mm and 5 mm for boards too
// wide or too tall to fit on the page otherwise.
int PrintCellSize(int boardWidth, int boardHeight);

// Draws the page for the board as it is now: reads the board and its size,
// changes nothing. Leaves the context's pen, brush and font as it found
// them; the mapping mode stays at 0.1 mm.
void OnPrint(const PuzzleState& state, platform::DeviceContext& dc);

}  // namespace tobira::render
