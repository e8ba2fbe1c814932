// The size dialog's validation, and the dialogs laid out in dialog units.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/dialogs.h"
#include "app/main_frame.h"
#include "app/tobira_app.h"
#include "app_test_support.h"

namespace tobira::app {
namespace {

using support::WithModal;

// One row of the size dialog's table: the texts typed into the two fields and what OK must then
// do. The test branches on `offending` alone, so `offending` and `message` are null together.
struct Entry {
  const char* width;
  const char* height;
  // The field that must keep the focus, or nullptr when OK closes the dialog.
  const char* offending;
  // Compared only in rows that name an offending field.
  const char* message;
};

// Each row types two texts, presses OK and checks either the refusal or the stored numbers. The
// row 32 x 46 has both fields out of range and expects the width's message, which fixes the order
// of the checks. The other rows sit on the limits, just outside them, or are not numbers at all.
TEST(SizeDialog, ValidatesWidthFirstThenHeight) {
  support::SetUpOnce();
  const Entry cases[] = {
      {"5", "10", "IDC_WIDTH", "6 から 31 までの整数を入力してください。"},
      {"32", "46", "IDC_WIDTH", "6 から 31 までの整数を入力してください。"},
      {"abc", "10", "IDC_WIDTH", "6 から 31 までの整数を入力してください。"},
      {"", "10", "IDC_WIDTH", "6 から 31 までの整数を入力してください。"},
      {"10", "46", "IDC_HEIGHT", "6 から 45 までの整数を入力してください。"},
      {"10", "5", "IDC_HEIGHT", "6 から 45 までの整数を入力してください。"},
      {"10", "x", "IDC_HEIGHT", "6 から 45 までの整数を入力してください。"},
      {"31", "45", nullptr, nullptr},
      {"6", "6", nullptr, nullptr},
  };
  for (const Entry& e : cases) {
    SCOPED_TRACE(::testing::Message() << "'" << e.width << "' x '" << e.height << "'");
    CSizeDialog dialog;
    // The two start values differ, so swapped fields would show, and neither occurs in an accepted
    // row, so there the final numbers can only come from the typed text.
    dialog.m_width = 10;
    dialog.m_height = 12;
    QString shownWidth, shownHeight, message, messageTitle, focus;
    bool stillOpen = false;
    // Neither QDialog::Accepted (1) nor QDialog::Rejected (0), so a match below proves that exec()
    // returned.
    int result = -1;
    // exec() blocks until the dialog closes, so the second lambda does all the typing and clicking
    // while it is open. Its findings go into the captured locals and are compared afterwards.
    const bool shown = WithModal(
        [&] { result = dialog.exec(); },
        [&](QWidget*) {
          shownWidth = dialog.WidthEdit()->text();
          shownHeight = dialog.HeightEdit()->text();
          dialog.WidthEdit()->setText(QString::fromUtf8(e.width));
          dialog.HeightEdit()->setText(QString::fromUtf8(e.height));
          auto* ok = dialog.findChild<QPushButton*>("IDOK");
          // A failed ASSERT inside a lambda leaves only that lambda, not the whole test.
          ASSERT_TRUE(ok->isDefault());
          if (e.offending) {
            // The message box is modal over the dialog; answer it too.
            WithModal([&] { ok->click(); },
                      [&](QWidget* box) {
                        auto* mb = qobject_cast<QMessageBox*>(box);
                        ASSERT_NE(mb, nullptr);
                        message = mb->text();
                        messageTitle = mb->windowTitle();
                        // click() runs the dialog's handler synchronously, so the inner call
                        // returns only once this box is closed.
                        mb->accept();
                      });
            QApplication::processEvents();
            stillOpen = dialog.isVisible();
            // focusWidget() gives the child that holds the focus within the dialog even when its
            // window is not the active one, so the check does not depend on window activation.
            if (QWidget* f = dialog.focusWidget()) focus = f->objectName();
            // The refused OK left the dialog open; this ends the outer exec() and yields the
            // Rejected result expected below.
            dialog.reject();
          } else {
            ok->click();
          }
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(shownWidth, QStringLiteral("10"));
    EXPECT_EQ(shownHeight, QStringLiteral("12"));
    if (e.offending) {
      EXPECT_TRUE(stillOpen);
      EXPECT_EQ(message, QString::fromUtf8(e.message));
      // The program's name, not the executable's ("tobira").
      EXPECT_EQ(messageTitle, QStringLiteral("とびら"));
      EXPECT_EQ(focus, QString::fromUtf8(e.offending));
      EXPECT_EQ(result, QDialog::Rejected);
      // The refused text must not reach the members: after typing 32 the width is still 10.
      EXPECT_EQ(dialog.m_width, 10);
      EXPECT_EQ(dialog.m_height, 12);
    } else {
      EXPECT_EQ(result, QDialog::Accepted);
      EXPECT_EQ(dialog.m_width, QString::fromUtf8(e.width).toInt());
      EXPECT_EQ(dialog.m_height, QString::fromUtf8(e.height).toInt());
    }
  }
}

TEST(SizeDialog, CancelKeepsTheFields) {
  support::SetUpOnce();
  CSizeDialog dialog;
  dialog.m_width = 8;
  dialog.m_height = 9;
  int result = -1;
  WithModal([&] { result = dialog.exec(); },
            [&](QWidget*) {
              // 20 is a valid width, so it is Cancel and not the range check that keeps the 8.
              dialog.WidthEdit()->setText("20");
              auto* cancel = dialog.findChild<QPushButton*>("IDCANCEL");
              EXPECT_EQ(cancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
              cancel->click();
            });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(dialog.m_width, 8);
  EXPECT_EQ(dialog.m_height, 9);
}

TEST(Dialogs, LaidOutInDialogUnitsOfTheirFont) {
  support::SetUpOnce();
  const QFont font = DialogFont();
  // QFontInfo reports the font really in use, not the one asked for, so a substituted font fails
  // here before any measure is compared.
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
  const QFontMetrics m(font);
  // The alphabet's average, rounded: 369 / 52 for IPAPGothic at 9 points.
  const int bx = (m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
  // Dividing by 26, adding one and halving rounds to the nearest whole: 369 / 26 is 14, and (14 +
  // 1) / 2 is 7.
  EXPECT_EQ(DialogAverageCharWidth(font), bx);
  const int by = m.height();
  // A horizontal unit is a quarter of the average character width, a vertical one an eighth of the
  // font height. Adding half the divisor rounds to nearest: with bx 7, x = 57 gives (399 + 2) / 4
  // = 100, where plain division would give 99.
  auto px = [&](int x, int y, int w, int h) {
    return QRect((x * bx + 2) / 4, (y * by + 4) / 8, (w * bx + 2) / 4, (h * by + 4) / 8);
  };
  EXPECT_EQ(DialogUnitsToPixels(font, 180, 62, 28, 14), px(180, 62, 28, 14));

  CRulesDialog rules;
  EXPECT_EQ(rules.size(), px(0, 0, 215, 83).size());
  EXPECT_EQ(rules.OkButton()->geometry(), px(180, 62, 28, 14));
  // Every line of text fits its box.
  const QList<QLabel*> lines = rules.findChildren<QLabel*>();
  // The count keeps the loop below from passing on an empty list.
  EXPECT_EQ(lines.size(), 6);
  for (QLabel* l : lines) EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width()) << l->text().toStdString();

  CSizeDialog size;
  EXPECT_EQ(size.windowTitle(), QStringLiteral("サイズ変更"));
  EXPECT_EQ(size.size(), px(0, 0, 83, 59).size());
  EXPECT_EQ(size.WidthEdit()->geometry(), px(60, 7, 16, 12));
  EXPECT_EQ(size.HeightEdit()->geometry(), px(60, 21, 16, 12));
  QStringList labels;
  for (QLabel* l : size.findChildren<QLabel*>()) labels << l->text();
  // The ranges repeat the limits that the validation messages state, so a changed limit touches
  // both tests. The comparison also depends on the order of the labels.
  EXPECT_EQ(labels, (QStringList{"横サイズ(6～31)", "縦サイズ(6～45)"}));

  CAboutDialog about;
  EXPECT_EQ(about.OkButton()->geometry(), px(57, 34, 32, 14));
  EXPECT_TRUE(about.OkButton()->isDefault());
  auto* icon = about.findChild<QLabel*>("IDR_MAINFRAME");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
  // Only the corner is compared, so the zero width and height do not matter.
  EXPECT_EQ(icon->pos(), px(7, 27, 0, 0).topLeft());
  QStringList texts;
  // The icon is a QLabel too, but without text, so it is left out of the list.
  for (QLabel* l : about.findChildren<QLabel*>())
    if (!l->text().isEmpty()) texts << l->text();
  EXPECT_EQ(texts, (QStringList{"とびら", "Ver 1.2"}));
}

TEST(Application, VersionFontsAndJapaneseDialogs) {
  support::SetUpOnce();
  EXPECT_EQ(QApplication::applicationVersion(), QStringLiteral("1.2.0"));
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("ＭＳ 明朝"))).family(), QStringLiteral("IPAMincho"));
  // The status line's font keeps the line inside y 30..50.
  EXPECT_LE(QFontMetrics(QApplication::font()).height(), 20);
  // Qt's own buttons speak Japanese.
  QMessageBox box(QMessageBox::Question, "tobira", "?", QMessageBox::Yes | QMessageBox::Cancel);
  // The box is never shown; its constructor has already made the button. The text is full-width,
  // unlike the half-width Cancel of the size dialog.
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

// An entry of the repair list is one circle or a pair of them: the header
// speaks of the entries, not of single circles ("どれか一つ" over pairs).
TEST(SuggestionDialog, HeaderFitsEntriesThatArePairs) {
  // The whole list of labels is compared, so the header must be the dialog's only QLabel; an entry
  // shown in a label of its own would fail.
  support::SetUpOnce();
  CSuggestionDialog dialog({QStringLiteral("白丸 2列 3行 と 黒丸 4列 5行　難易度: 未判定")});
  QStringList labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  EXPECT_EQ(labels, QStringList{QStringLiteral("次の候補のどれかを加えると解が一つになります．")});
}

}  // namespace
}  // namespace tobira::app
