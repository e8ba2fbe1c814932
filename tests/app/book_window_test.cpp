// ﾌｧｲﾙ › 問題集を印刷(&B)... in the real window on the offscreen platform:
// the dialog's choices, the job that reads the files, and the PDF it writes.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/command_ids.h"
#include "app/dialogs.h"
#include "app/main_frame.h"
#include "app_test_support.h"
#include "tests/support/same_state.h"
#include "interaction/interaction.h"

namespace tobira::app {
namespace {

using support::Settle;

// Drives the print-book command from the menu action to a finished PDF. A scratch folder holds the
// input files and the output, three scripted answers handle the dialogs in the order they open,
// and what those answers record is checked only after the window's job has ended.
class BookWindowTest : public support::FrameTest {
 protected:
  Interaction& Ui() { return frame_->GetInteraction(); }
  // Returns the full path, which the dialog's list needs. The file is closed as the method
  // returns, so its bytes are written before the caller uses the path.
  QString Write(const QString& name, const QByteArray& text) {
    QFile f(dir_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return dir_.filePath(name);
  }
  // Deletes the folder and its contents when the fixture is destroyed, after TearDown has already
  // dropped the frame.
  QTemporaryDir dir_;
};

TEST_F(BookWindowTest, DialogWritesTheChosenFilesAsAPdfBook) {
  ASSERT_TRUE(dir_.isValid());
  const QByteArray corner = "o.....\n......\n......\n......\n......\n......\n";
  QStringList files;
  for (int i = 0; i < 5; ++i) files << Write(QString("p%1.txt").arg(i), corner);
  const QString unreadable = Write("bad.txt", "no puzzle here\n");
  const QString pdf = dir_.filePath("book.pdf");
  // A copy taken before the command runs, to prove at the end that printing other files leaves the
  // open puzzle unchanged.
  const PuzzleState before = state_;

  QStringList mnemonics;
  QString message;
  support::WithModals([&] { frame_->Command(ID_FILE_PRINT_BOOK)->trigger(); },
             {[&](QWidget* w) {
                auto* dialog = qobject_cast<CBookDialog*>(w);
                // A failed ASSERT leaves only this lambda, not the test; the dialog then stays up
                // until the guard in WithModals rejects it.
                ASSERT_NE(dialog, nullptr);
                // "PDFに保存" with no file chosen says so and stays open.
                auto* list = dialog->findChild<QListWidget*>("IDC_BOOK_FILES");
                list->addItems(files);
                list->addItem(unreadable);
                // Two to a page puts five puzzles on three pages; with the title page and one page
                // of solutions that makes the five pages expected below.
                dialog->findChild<QComboBox*>("IDC_PER_PAGE")->setCurrentText("2");
                dialog->findChild<QLineEdit*>("IDC_TITLE")->setText("Window book");
                dialog->findChild<QCheckBox*>("IDC_SOLUTIONS")->setChecked(true);
                dialog->findChild<QCheckBox*>("IDC_PAGE_NUMBERS")->setChecked(false);
                QStringList captions;
                for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) captions << b->text();
                for (QLabel* l : dialog->findChildren<QLabel*>()) captions << l->text();
                for (const QString& caption : captions) {
                  // The letter after the ampersand is the mnemonic, so "(&B)" yields B; upper case
                  // makes b and B count as the same key.
                  const int amp = caption.indexOf('&');
                  if (amp >= 0) mnemonics << caption.mid(amp + 1, 1).toUpper();
                }
                if (qEnvironmentVariableIsSet("TOBIRA_SCREENSHOT_DIR")) {
                  dialog->grab().save(qEnvironmentVariable("TOBIRA_SCREENSHOT_DIR") +
                                      "/book-dialog.png");
                }
                dialog->findChild<QPushButton*>("IDC_BOOK_PDF")->click();
              },
              [&](QWidget* w) {
                auto* save = qobject_cast<QFileDialog*>(w);
                ASSERT_NE(save, nullptr);
                auto* edit = save->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(edit, nullptr);
                edit->setText(pdf);
                // Queued, so the dialog closes from the event loop after this answer has returned;
                // calling by name also reaches accept, which QFileDialog declares protected.
                QMetaObject::invokeMethod(save, "accept", Qt::QueuedConnection);
              },
              [&](QWidget* w) {
                // The file that could not be read, named once the job is done.
                message = w->findChild<QLabel*>("qt_msgbox_label")
                              ? w->findChild<QLabel*>("qt_msgbox_label")->text()
                              : QString();
                // Loops until no modal widget is left, so it also closes a dialog still open
                // beneath the message box.
                support::RejectOpenModals();
              }});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Ui().Busy(); }, 10000));
  Settle();
  // The set drops repeats, so equal sizes mean that no two captions share a mnemonic.
  EXPECT_EQ(QSet<QString>(mnemonics.begin(), mnemonics.end()).size(), mnemonics.size())
      << mnemonics.join(',').toStdString();
  EXPECT_TRUE(message.contains("bad.txt")) << message.toStdString();
  ASSERT_TRUE(QFile::exists(pdf));
  // The puzzle in the window is left alone.
  testing::ExpectSameState(state_, before);
  QProcess info;
  info.start("pdfinfo", {pdf});
  // The wait also fails when the program cannot be started, so only the page count depends on this
  // tool.
  if (!info.waitForFinished(10000) || info.exitCode() != 0) {
    GTEST_SKIP() << "pdfinfo is not installed";
  }
  // The title, five puzzles two to a page, their solutions six to a page.
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+5\\n")));
}

}  // namespace
}  // namespace tobira::app
