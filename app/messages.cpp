#include "app/messages.h"

#include <QMessageBox>

namespace tobira::app {

void ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kAppTitle), text, QMessageBox::Ok,
                  parent);
  box.exec();
}

QString RangeMessage(int low, int high) {
  return QStringLiteral("%1 から %2 までの整数を入力してください。").arg(low).arg(high);
}

}  // namespace tobira::app
