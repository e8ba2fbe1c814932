// Where the program finds its built-in pictures.
#pragma once

namespace tobira::resources {

// The sprite sheet, bitmap resource 131.
constexpr int kSpriteSheetId = 131;
// The icon of the main window and the About box, and that of puzzle files.
extern const char* const kAppIconPath;
extern const char* const kDocumentIconPath;

}  // namespace tobira::resources
