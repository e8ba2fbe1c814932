// Qt's own dialogs in Japanese: the texts qtbase_ja lacks, sizes and dates in
// the program's locale, and the MIME type of puzzle files beside the program.
#include "app/qt_japanese.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app_test_support.h"

namespace tobira::app {
namespace {

TEST(QtJapanese, TextsTheCatalogueLacksAreJapanese) {
  support::SetUpOnce();
  // What the file dialog's type column and the print dialog ask for; Qt's
  // own catalogue answers none of these (checked by asking it alone).
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
            QStringLiteral("フォルダー"));
  // Asking a real icon provider about an existing directory shows that the context and comment
  // used in the direct lookup above are the ones Qt itself passes.
  EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("フォルダー"));
  EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Pages"), QStringLiteral("ページ指定"));
  // Everything else is still Qt's catalogue's.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
  // An unknown context gets its source text back, so the added "Folder" answers only for its own
  // context and not wherever the word occurs.
  EXPECT_EQ(QCoreApplication::translate("NoSuchContext", "Folder"), QStringLiteral("Folder"));
}

TEST(QtJapanese, FileSizesAndDatesInTheProgramsLocale) {
  support::SetUpOnce();
  QTemporaryDir dir;
  {
    // The inner block closes the file at its end, so the three bytes are on disk before the model
    // reads the size.
    QFile f(dir.filePath(QStringLiteral("small.tbr")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
  }
  QFileSystemModel files;
  FileSizesInProgramLocale model;
  model.setSourceModel(&files);
  const QModelIndex root = files.setRootPath(dir.path());
  // QFileSystemModel reads folders on another thread and has no rows at first; the wait runs the
  // event loop until the one file arrives.
  ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(root) == 1; }, 5000));
  // Mapping the index into the proxy makes the siblings below proxy indexes too, so their texts
  // come through it and not straight from the file system model.
  const QModelIndex file = model.mapFromSource(files.index(0, 0, root));
  EXPECT_EQ(model.data(file.siblingAtColumn(1), Qt::DisplayRole).toString(), QStringLiteral("3 バイト"));
  // Japanese dates put the year first.
  const QString date = model.data(file.siblingAtColumn(3), Qt::DisplayRole).toString();
  EXPECT_TRUE(date.startsWith(QString::number(QFileInfo(dir.filePath("small.tbr")).lastModified().date().year())))
      << date.toStdString();
}

// Points the XDG data variables at empty temporary folders, so that a type installed on the test
// machine cannot affect the result. The environment belongs to the whole process, hence the saving
// and restoring around each test.
class MimeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = qgetenv("XDG_DATA_DIRS");
    savedHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(system_.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path()));
    QDir().mkpath(program_.filePath(QStringLiteral("share/mime/packages")));
    // Opening for writing creates an empty tobira.xml; these tests need only its presence.
    QFile own(program_.filePath(QStringLiteral("share/mime/packages/tobira.xml")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  }
  void TearDown() override {
    qputenv("XDG_DATA_DIRS", saved_);
    qputenv("XDG_DATA_HOME", savedHome_);
  }
  // No program file is created here; the tests use the path only to locate the share folder beside
  // it.
  QByteArray Program() const { return QFile::encodeName(program_.filePath(QStringLiteral("tobira"))); }

  QTemporaryDir program_, system_, home_;
  QByteArray saved_, savedHome_;
};

TEST_F(MimeFolder, OwnFolderComesFirstWhereTheTypeIsNotInstalled) {
  UseOwnMimeTypeUnlessInstalled(Program().constData());
  EXPECT_EQ(qgetenv("XDG_DATA_DIRS"),
            QFile::encodeName(program_.filePath(QStringLiteral("share"))) + ':' +
                QFile::encodeName(system_.path()));
}

TEST_F(MimeFolder, InstalledTypeLeavesTheFoldersAlone) {
  for (QTemporaryDir* installed : {&system_, &home_}) {
    QDir().mkpath(installed->filePath(QStringLiteral("mime/packages")));
    QFile f(installed->filePath(QStringLiteral("mime/packages/tobira.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    UseOwnMimeTypeUnlessInstalled(Program().constData());
    EXPECT_EQ(qgetenv("XDG_DATA_DIRS"), QFile::encodeName(system_.path()));
    // Without this removal the copy in system_ would still be there in the second pass, and home_
    // would not be tested alone.
    f.remove();
  }
}

}  // namespace
}  // namespace tobira::app
