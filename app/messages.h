// Message boxes of the program, all captioned with its name in the window's
// language: "とびら", in English "Tobira".
#pragma once

#include <QString>

#include <string>

class QWidget;

namespace tobira::app {

// The name of the program as the system knows it (the print job's title).
inline constexpr const char* kAppTitle = "tobira";

// The caption of the program's message boxes.
QString MessageBoxTitle();

// A modal warning with one OK button.
void ShowMessage(QWidget* parent, const QString& text);

// A modal message that reports no failure, with one OK button.
void ShowInformation(QWidget* parent, const QString& text);

// The same without waiting: the box stays open beside the window until it
// is closed, and deletes itself then.
void ShowNonModalInformation(QWidget* parent, const QString& text);

// What the size dialog says about a field outside low..high.
QString RangeMessage(int low, int high);

// A text marked in the window-free code (TOBIRA_TR_NOOP), through the
// installed catalogue: in the language the window speaks.
std::string LookUpText(const char* context, const char* text);

}  // namespace tobira::app
