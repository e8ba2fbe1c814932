#include "app/messages.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace tobira::app {

namespace {

void RunBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, MessageBoxTitle(), text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

QString MessageBoxTitle() { return QCoreApplication::translate("Messages", "とびら"); }

void ShowMessage(QWidget* parent, const QString& text) { RunBox(parent, QMessageBox::Warning, text); }

void ShowInformation(QWidget* parent, const QString& text) {
  RunBox(parent, QMessageBox::Information, text);
}

QString RangeMessage(int low, int high) {
  return QCoreApplication::translate("Messages", "%1 から %2 までの整数を入力してください。").arg(low).arg(high);
}

std::string LookUpText(const char* context, const char* text) {
  return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace tobira::app
