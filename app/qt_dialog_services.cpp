#include "app/qt_dialog_services.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

#include "app/language.h"
#include "app/dialogs.h"
#include "app/file_dialogs.h"
#include "app/messages.h"

namespace tobira::app {

namespace {

// Both puzzle dialogs: Qt's own dialog (so it speaks Japanese everywhere),
// the puzzle file's filter first (for opening also those of the other files
// the program reads), the extension added to a name typed without one, and
// for saving the question before an existing file is replaced.
std::optional<std::string> ChoosePuzzlePath(QWidget* parent, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  SetUpFileDialog(dialog);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  QStringList filters{QStringLiteral("Data Files (*.tbr)")};
  if (mode == QFileDialog::AcceptOpen) {
    filters << QCoreApplication::translate("FileDialogs", "テキスト盤面 (*.txt)") << QCoreApplication::translate("FileDialogs", "pzprv3 ファイル (*.pzprv3 *.txt)");
  }
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QStringLiteral("tbr"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  RememberFolder(dialog);
  return QFile::encodeName(files.front()).toStdString();
}

}  // namespace

bool QtDialogServices::RunSizeDialog(int& width, int& height) {
  CSizeDialog dialog(parent_);
  dialog.m_width = width;
  dialog.m_height = height;
  // On cancel the caller's width and height keep the values they came in with.
  if (dialog.exec() != QDialog::Accepted) return false;
  width = dialog.m_width;
  height = dialog.m_height;
  return true;
}

std::optional<std::size_t> QtDialogServices::ChooseSuggestion(
    const std::vector<std::string>& lines) {
  std::vector<QString> texts;
  for (const std::string& line : lines) texts.push_back(QString::fromStdString(line));
  CSuggestionDialog dialog(texts, parent_);
  // The negative test must come before the cast: -1 as a std::size_t would be a huge index.
  if (dialog.exec() != QDialog::Accepted || dialog.Chosen() < 0) return std::nullopt;
  return static_cast<std::size_t>(dialog.Chosen());
}

bool QtDialogServices::RunGenerateDialog(platform::GenerateChoice& choice) {
  // The choices other than the size are kept from one run of the program to
  // the next; the size is the board's or the last one of this run.
  QSettings settings;
  auto kept = [&settings](const char* key, int fallback, int low, int high) {
    const int v = settings.value(QStringLiteral("generate/") + QLatin1String(key), fallback).toInt();
    return v < low || v > high ? fallback : v;
  };
  CGenerateDialog dialog(parent_);
  dialog.m_width = choice.width;
  dialog.m_height = choice.height;
  dialog.m_grade = kept("grade", choice.grade, 0, 4);
  dialog.m_symmetry = kept("symmetry", choice.symmetry, 0, 2);
  dialog.m_level = kept("level", choice.level, 0, 5);
  dialog.m_whiteShare = kept("whiteShare", choice.whiteShare, -1, 100);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = {dialog.m_width, dialog.m_height, dialog.m_grade, dialog.m_symmetry, dialog.m_level,
            dialog.m_whiteShare};
  settings.setValue(QStringLiteral("generate/grade"), choice.grade);
  settings.setValue(QStringLiteral("generate/symmetry"), choice.symmetry);
  settings.setValue(QStringLiteral("generate/level"), choice.level);
  settings.setValue(QStringLiteral("generate/whiteShare"), choice.whiteShare);
  return true;
}

std::optional<std::string> QtDialogServices::ChooseOpenPath() {
  return ChoosePuzzlePath(parent_, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtDialogServices::ChooseSavePath() {
  return ChoosePuzzlePath(parent_, QFileDialog::AcceptSave);
}

void QtDialogServices::ShowError(const std::string& message) {
  // The app:: is needed: inside the class, plain ShowMessage finds the member function, which
  // hides the namespace's function of that name.
  app::ShowMessage(parent_, QString::fromStdString(message));
}

void QtDialogServices::ShowMessage(const std::string& message) {
  ShowInformation(parent_, QString::fromStdString(message));
}

void QtDialogServices::ShowNotice(const std::string& message) {
  ShowNonModalInformation(parent_, QString::fromStdString(message));
}

void QtDialogServices::ShowHintNotice(const std::string& message) {
  if (parent_ != nullptr) {
    for (QMessageBox* box : parent_->findChildren<QMessageBox*>(QStringLiteral("hint"))) {
      if (!box->isVisible()) continue;
      box->setText(QString::fromStdString(message));
      return;
    }
  }
  ShowNonModalInformation(parent_, QString::fromStdString(message));
  if (parent_ == nullptr) return;
  // The box just shown is the newest notice; it becomes the hint's.
  const QList<QMessageBox*> notices = parent_->findChildren<QMessageBox*>(QStringLiteral("notice"));
  if (!notices.isEmpty()) notices.back()->setObjectName(QStringLiteral("hint"));
}

std::string QtDialogServices::Translate(const char* context, const char* text) const {
  return LookUpText(context, text);
}

}  // namespace tobira::app
