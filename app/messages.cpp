/*
 * Wraps QMessageBox so that message text goes through the installed translations and each box
 * carries the same caption. The two modal functions share RunBox, while the non-modal one builds
 * its box on the heap and then looks for a free place beside the parent's window.
 */
#include "app/messages.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QScreen>

namespace tobira::app {

namespace {

// exec() runs its own event loop until the box is closed, so the box can live on the stack.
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

void ShowNonModalInformation(QWidget* parent, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Information, MessageBoxTitle(), text, QMessageBox::Ok, parent);
  box->setObjectName(QStringLiteral("notice"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
  // Beside the window rather than over the board it talks about: to the
  // right where the screen has room, else below, else where Qt put it.
  if (parent == nullptr) return;
  const QWidget* window = parent->window();
  const QScreen* screen = window->screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QRect frame = window->frameGeometry();
  // Measured after show(), since a window has its final frame size only once it is shown.
  const QSize size = box->frameGeometry().size();
  // QRect::right() is the last column inside the frame: a window at x 0, 800 wide, gives 799, so
  // the box starts at 807.
  const QPoint right(frame.right() + 8, frame.top());
  const QPoint below(frame.left(), frame.bottom() + 8);
  if (room.contains(QRect(right, size))) box->move(right);
  else if (room.contains(QRect(below, size))) box->move(below);
}

QString RangeMessage(int low, int high) {
  // The first arg() fills %1 and the second %2, so a translation may put the two numbers in either
  // order.
  return QCoreApplication::translate("Messages", "%1 から %2 までの整数を入力してください。").arg(low).arg(high);
}

std::string LookUpText(const char* context, const char* text) {
  return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace tobira::app
