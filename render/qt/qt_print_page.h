// The printed page on a Qt paged device: the one call that puts the page on
// a printer, the print preview or a PDF writer. Needs Qt Gui only.
#pragma once

class QPagedPaintDevice;

namespace tobira {
struct PuzzleState;
}

namespace tobira::render {

// Paints the printed page of the board on the first page of the device.
// Returns false when the device could not be opened or finished (for
// example an output file that cannot be written).
bool PaintPrintedPage(const PuzzleState& state, QPagedPaintDevice& device);

}  // namespace tobira::render
