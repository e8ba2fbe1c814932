// What the subcommands that draw with Qt share: a GUI application without
// a display, and the board pictures for export and convert.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class QGuiApplication;

namespace tobira {
struct PuzzleState;
}

namespace tobira::cli {

// Fonts, pictures and the PDF engine need a GUI application, never a
// display: without a platform of the user's choosing it draws offscreen,
// and Qt's notes about the session stay quiet (anything worse reaches
// stderr, named after command). Returns the application it made, or null
// when one exists already.
std::unique_ptr<QGuiApplication> StartGuiSession(const char* command);

// A PictureEncoder for tobira-cli: "png" or "svg" through Qt.
bool EncodePictureWithQt(const PuzzleState& state, const std::string& kind, int cell,
                         std::vector<std::uint8_t>& bytes, std::string& message);

// The drawing helper's side of EncodePictureWithHelper: reads the board as
// a puzzle file from standard input and writes its picture to out (argv:
// picture KIND CELL STATUS MARK-X MARK-Y).
int RunPictureForHelper(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace tobira::cli
