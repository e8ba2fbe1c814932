// The program's file dialogs: the dates of the picture dialog in the
// program's locale as the open dialog has them, and every dialog opening in
// the folder a file was last chosen in, in this run and the next.
#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app_test_support.h"

namespace tobira::app {
namespace {

using support::WithModal;

class FileDialogsTest : public support::FrameTest {
 protected:
  void SetUp() override {
    support::FrameTest::SetUp();
    QSettings().remove(QStringLiteral("Settings/LastFolder"));
    QFile f(first_.filePath(QStringLiteral("p.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("o.....\n......\n......\n......\n......\n.....x\n");
  }
  void TearDown() override {
    QSettings().remove(QStringLiteral("Settings/LastFolder"));
    support::FrameTest::TearDown();
  }
  // Opens the dialog of the command and hands it to look; then cancels it
  // unless look accepted it.
  void WithDialog(int id, const std::function<void(QFileDialog&)>& look) {
    const bool shown = WithModal([&] { frame_->Command(id)->trigger(); },
                                 [&](QWidget* w) {
                                   auto* dialog = qobject_cast<QFileDialog*>(w);
                                   ASSERT_NE(dialog, nullptr);
                                   look(*dialog);
                                   if (dialog->isVisible()) dialog->reject();
                                 });
    ASSERT_TRUE(shown);
  }
  QTemporaryDir first_, second_;
};

// The open dialog's dates are in the program's (Japanese) locale, the
// year first; the picture dialog shows the same, not the system's format.
TEST_F(FileDialogsTest, PictureDialogShowsDatesAsTheOpenDialogDoes) {
  const int year = QFileInfo(first_.filePath(QStringLiteral("p.txt"))).lastModified().date().year();
  for (const int id : {ID_FILE_OPEN, ID_FILE_SAVE_PICTURE}) {
    SCOPED_TRACE(id);
    QString date;
    WithDialog(id, [&](QFileDialog& dialog) {
      dialog.setNameFilter(QStringLiteral("* (*)"));
      dialog.setDirectory(first_.path());
      QAbstractProxyModel* shown = dialog.proxyModel();
      ASSERT_NE(shown, nullptr) << "the dates come straight from the system's locale";
      auto* files = qobject_cast<QFileSystemModel*>(dialog.findChild<QFileSystemModel*>());
      ASSERT_NE(files, nullptr);
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return files->index(first_.filePath(QStringLiteral("p.txt"))).isValid(); }, 3000));
      const QModelIndex file = files->index(first_.filePath(QStringLiteral("p.txt")), 3);
      date = dialog.proxyModel()->mapFromSource(file).data(Qt::DisplayRole).toString();
    });
    EXPECT_TRUE(date.startsWith(QString::number(year))) << date.toStdString();
  }
}

TEST_F(FileDialogsTest, EveryDialogOpensWhereAFileWasLastChosen) {
  // A puzzle chosen in the open dialog, in the first folder.
  WithDialog(ID_FILE_OPEN, [&](QFileDialog& dialog) {
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
        ->setText(first_.filePath(QStringLiteral("p.txt")));
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  ASSERT_EQ(state_.boardWidth, 6);
  for (const int id : {ID_FILE_OPEN, ID_FILE_SAVE_AS, ID_FILE_SAVE_PICTURE}) {
    SCOPED_TRACE(id);
    WithDialog(id, [&](QFileDialog& dialog) {
      EXPECT_EQ(dialog.directory().absolutePath(), QDir(first_.path()).absolutePath());
    });
  }
  // A picture saved in the second folder: the next run opens there.
  WithDialog(ID_FILE_SAVE_PICTURE, [&](QFileDialog& dialog) {
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
        ->setText(second_.filePath(QStringLiteral("board.png")));
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  ASSERT_TRUE(QFileInfo::exists(second_.filePath(QStringLiteral("board.png"))));
  frame_ = std::make_unique<CMainFrame>(state_);
  frame_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
  WithDialog(ID_FILE_OPEN, [&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(second_.path()).absolutePath());
  });
}

}  // namespace
}  // namespace tobira::app
