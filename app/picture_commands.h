// "画像として保存(&I)...": the board alone as a PNG or SVG picture, in a file
// the user names, at a cell size the user chooses in the same dialog.
#pragma once

#include <optional>
#include <string>

#include "board/board_marks.h"

class QWidget;

namespace tobira {
struct PuzzleState;
}

namespace tobira::app {

// What the picture dialog answers: the file (in the system's bytes), and
// the cell size in pixels.
struct PictureChoice {
  std::string path;
  int cell = 0;
};

// The save dialog for pictures: the filters "PNG 画像 (*.png)" and "SVG 画像
// (*.svg)", the extension of the chosen filter added to a name typed without
// one, and a cell size of 8 to 64 pixels (27 at first). nullopt on cancel.
std::optional<PictureChoice> ChoosePicture(QWidget* parent);

// Writes the picture as the choice says, with the rings of the marks the
// view shows; a failure is shown in a message box and leaves an existing
// file as it was. Returns whether it was written.
bool WriteBoardPicture(QWidget* parent, const PuzzleState& state, const PictureChoice& choice,
                       const BoardMarks& marks = BoardMarks{});

}  // namespace tobira::app
