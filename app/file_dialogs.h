// Qt's own file dialog as every file dialog of the program shows it: in the
// program's language whatever the desktop's (its sizes and dates in the
// program's locale, the columns wide enough for them), opening in the
// folder the user last chose a file in, kept between runs.
#pragma once

class QFileDialog;

namespace tobira::app {

// Before the dialog runs.
void SetUpFileDialog(QFileDialog& dialog);

// Once the dialog was accepted: its folder is where the next one opens.
void RememberFolder(const QFileDialog& dialog);

}  // namespace tobira::app
