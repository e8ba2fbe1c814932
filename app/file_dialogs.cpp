/*
 * Configures a Qt file dialog before it runs and carries its folder to the next one through a
 * single QSettings key.
 */
#include "app/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QTreeView>

#include "app/qt_japanese.h"

namespace tobira::app {

namespace {
const QString kLastFolderKey = QStringLiteral("Settings/LastFolder");
}  // namespace

void SetUpFileDialog(QFileDialog& dialog) {
  // Comes first: the proxy model and the tree view looked up below belong to Qt's own widget
  // dialog, not a native one.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setProxyModel(new FileSizesInProgramLocale(&dialog));
  if (auto* details = dialog.findChild<QTreeView*>()) {
    details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  }
  const QString folder = QSettings().value(kLastFolderKey).toString();
  // A folder deleted since then is skipped, leaving the dialog's own starting directory.
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.setDirectory(folder);
}

void RememberFolder(const QFileDialog& dialog) {
  const QStringList files = dialog.selectedFiles();
  // Choosing /a/b/c.txt stores /a/b; with no selection, the directory on display is stored.
  const QString folder =
      files.isEmpty() ? dialog.directory().absolutePath() : QFileInfo(files.front()).absolutePath();
  QSettings().setValue(kLastFolderKey, folder);
}

}  // namespace tobira::app
