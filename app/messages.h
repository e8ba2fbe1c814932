// Message boxes of the program, all captioned with its title "tobira".
#pragma once

#include <QString>

class QWidget;

namespace tobira::app {

inline constexpr const char* kAppTitle = "tobira";

// A modal warning with one OK button.
void ShowMessage(QWidget* parent, const QString& text);

// A modal message that reports no failure, with one OK button.
void ShowInformation(QWidget* parent, const QString& text);

// What the size dialog says about a field outside low..high.
QString RangeMessage(int low, int high);

}  // namespace tobira::app
