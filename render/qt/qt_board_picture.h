// The board picture as a PNG or an SVG file's contents, drawn through the
// device context on a QImage or a QSvgGenerator. Needs Qt Gui and Qt Svg,
// never a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_marks.h"

namespace tobira {
struct PuzzleState;
}

namespace tobira::render {

enum class PictureFormat { Png, Svg };

// The bytes of the picture file at the given cell size, with the rings of
// the marks the view shows; false with message set when Qt could not make
// them.
bool EncodeBoardPicture(const PuzzleState& state, PictureFormat format, int cell,
                        std::vector<std::uint8_t>& bytes, std::string& message,
                        const BoardMarks& marks = BoardMarks{});

}  // namespace tobira::render
