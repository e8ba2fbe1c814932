// The English interface: every menu item, dialog and status line without
// Japanese, nothing cut off, and the status lines padded to one width.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

#include "app/dialogs.h"
#include "app/language.h"
#include "app/main_frame.h"
#include "app/messages.h"
#include "app/tobira_app.h"
#include "board/puzzle_state.h"
#include "board/status_texts.h"
#include "formats/puzzle_text.h"
#include "platform/qt/qt_device_context.h"
#include "app_test_support.h"

namespace tobira::app {
namespace {

// Kana, kanji, Japanese punctuation and the full- and half-width forms.
bool HasJapanese(const QString& text) {
  static const QRegularExpression japanese(
      QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
  return text.contains(japanese);
}

// The item that names both languages stays as it is in either.
bool BilingualOnPurpose(const QString& text) { return text.startsWith(QStringLiteral("言語 / Language")); }

class English : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLanguage(*qApp, catalogue_, Language::English);
    ASSERT_EQ(ShownLanguage(), Language::English) << "the English catalogue did not load";
  }
  void TearDown() override { QApplication::removeTranslator(&catalogue_); }
  QTranslator catalogue_;
};

TEST_F(English, EveryMenuItemAndTheTitle) {
  PuzzleState state;
  CMainFrame frame(state);
  EXPECT_FALSE(HasJapanese(frame.windowTitle())) << frame.windowTitle().toStdString();
  int items = 0;
  for (QAction* top : frame.menuBar()->actions()) {
    EXPECT_FALSE(HasJapanese(top->text())) << top->text().toStdString();
    if (top->menu() == nullptr) continue;
    QList<QAction*> all = top->menu()->actions();
    // The items of submenus too.
    for (qsizetype k = 0; k < all.size(); ++k)
      if (all[k]->menu() != nullptr) all += all[k]->menu()->actions();
    for (QAction* item : all) {
      if (item->isSeparator() || BilingualOnPurpose(item->text())) continue;
      ++items;
      EXPECT_FALSE(HasJapanese(item->text())) << item->text().toStdString();
    }
  }
  EXPECT_GT(items, 15);
}

void ExpectEnglishAndWhole(QDialog& dialog) {
  dialog.ensurePolished();
  // Laid out as when shown.
  if (dialog.layout() != nullptr) dialog.layout()->activate();
  EXPECT_FALSE(HasJapanese(dialog.windowTitle())) << dialog.windowTitle().toStdString();
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    EXPECT_FALSE(HasJapanese(label->text())) << label->text().toStdString();
    // A label shorter than its text would cut it off.
    if (!label->text().isEmpty()) {
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
          << label->text().toStdString();
      EXPECT_LE(label->geometry().right(), dialog.width()) << label->text().toStdString();
    }
  }
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    EXPECT_FALSE(HasJapanese(button->text())) << button->text().toStdString();
  }
  for (const QComboBox* box : dialog.findChildren<QComboBox*>()) {
    for (int i = 0; i < box->count(); ++i) {
      EXPECT_FALSE(HasJapanese(box->itemText(i))) << box->itemText(i).toStdString();
    }
  }
}

template <typename Dialog>
void ExpectEnglishAndWhole() {
  Dialog dialog;
  ExpectEnglishAndWhole(dialog);
}

TEST_F(English, HelpAndSizeDialogs) {
  ExpectEnglishAndWhole<CRulesDialog>();
  ExpectEnglishAndWhole<CCreateHelpDialog>();
  ExpectEnglishAndWhole<CSolveHelpDialog>();
  ExpectEnglishAndWhole<CMoreHelpDialog>();
  ExpectEnglishAndWhole<CAboutDialog>();
  ExpectEnglishAndWhole<CSizeDialog>();
  ExpectEnglishAndWhole<CGenerateDialog>();
  ExpectEnglishAndWhole<CBookDialog>();
  CSuggestionDialog suggestions({QStringLiteral("white circle at column 3, row 4   grade: Rules only")});
  ExpectEnglishAndWhole(suggestions);
}

// The readers' reasons for refusing a text come through the catalogue: the
// English window shows none of the Japanese that the Japanese window shows.
TEST_F(English, EveryReasonOfTheReaders) {
  const char* const refused[] = {
      "......\n..h...\n", "......\n", "o......\n......\n", "", "o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o\n",
      "https://puzz.link/p?slither/6/6/0", "https://puzz.link/p?", "mashu/f/6/6/0", "mashu/6",
      "mashu/-6/6/0", "mashu/6/99/0", "mashu/6/6/0", "mashu/6/6/r00000000000", "6x6de#1", "6x:a",
      "5x6:z", "6x6:z", "6x6:zj1", "pzprv3\nslither\n", "pzprv3\nmashu\n", "pzprv3\nmashu\nx\n6\n",
      "pzprv3\nmashu\n6\n6\nf\n", "pzprv3\nmashu\n6\n6\n. . . . .\n",
      "pzprv3\nmashu\n6\n6\n- . . . . .\n", "pzprv3\nmashu\n6\n6\n3 . . . . .\n"};
  std::string tall;
  for (int i = 0; i < 46; ++i) tall += "......\n";
  std::vector<std::string> texts(std::begin(refused), std::end(refused));
  texts.push_back(tall);
  std::string six = "pzprv3\nmashu\n6\n6\n";
  for (int i = 0; i < 6; ++i) six += ". . . . . .\n";
  texts.push_back(six + "0 0 0 0 7\n");
  for (const std::string& text : texts) {
    formats::FormatError error;
    ASSERT_FALSE(formats::DecodePuzzleText(text, formats::DetectTextKind(text), error)) << text;
    const QString japanese = QString::fromStdString(error.Shown(Untranslated));
    const QString english = QString::fromStdString(error.Shown(LookUpText));
    EXPECT_TRUE(HasJapanese(japanese)) << text << ": " << japanese.toStdString();
    EXPECT_FALSE(HasJapanese(english)) << text << ": " << english.toStdString();
  }
}

// Every status line reaches one width, so that a shorter one covers a longer
// one, and none is wider than the Japanese blank line that the window keeps
// room for.
TEST_F(English, MessageBoxesCarryTheProgramsName) {
  support::SetUpOnce();
  QString title;
  const bool shown = support::WithModal([] { ShowMessage(nullptr, QStringLiteral("x")); },
                                        [&](QWidget* box) {
                                          title = box->windowTitle();
                                          qobject_cast<QMessageBox*>(box)->accept();
                                        });
  ASSERT_TRUE(shown);
  // The name of the program in English, as the window's title has it.
  EXPECT_EQ(title, QStringLiteral("Tobira"));
}

TEST_F(English, StatusLinesPaddedToOneWidth) {
  const QFontMetrics metrics(DefaultFont());
  const int room = metrics.horizontalAdvance(QString::fromUtf8(StatusText(STATUS_NONE).data()));
  const int width = StatusLineWidth();
  EXPECT_GT(width, 0);
  EXPECT_LE(width, room);
  int translated = 0;
  for (int code = 0; code < 100; ++code) {
    const std::string_view japanese = StatusText(code);
    if (japanese.empty() || code == STATUS_NONE) continue;
    ++translated;
    const QString line = QString::fromStdString(TranslatedStatusLine(japanese));
    EXPECT_FALSE(HasJapanese(line)) << code << ": " << line.toStdString();
    EXPECT_GE(metrics.horizontalAdvance(line), width) << code;
    // No more than one blank beyond the width.
    EXPECT_LT(metrics.horizontalAdvance(line), width + metrics.horizontalAdvance(QLatin1Char(' ')) + 1)
        << code;
  }
  EXPECT_GE(translated, 15);
}

// The exact check says "several" (別解があります): the puzzle may have many
// solutions, of which two are shown.
TEST_F(English, SeveralSolutionsAreNotCalledTwo) {
  for (const int code : {STATUS_EXACT_FIRST, STATUS_EXACT_SECOND}) {
    const QString line = QString::fromStdString(TranslatedStatusLine(StatusText(code)));
    EXPECT_TRUE(line.startsWith(QStringLiteral("Several solutions"))) << line.toStdString();
  }
}

// Without the catalogue the texts stay exactly as written.
TEST(Japanese, StatusLinesUnchangedWithoutCatalogue) {
  ASSERT_EQ(ShownLanguage(), Language::Japanese);
  for (int code = 0; code < 100; ++code) {
    EXPECT_EQ(TranslatedStatusLine(StatusText(code)), std::string(StatusText(code))) << code;
  }
}

TEST(LanguageArgument, ReadsBothFormsAndOnlyKnownCodes) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<Language> expected;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{"--lang", "en"}, Language::English},
      {{"--lang=ja"}, Language::Japanese},
      {{"puzzle.tbr", "--lang", "en"}, Language::English},
      {{"--lang", "fr"}, std::nullopt},
      {{"--", "--lang", "en"}, std::nullopt},
      {{"--lang"}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageArgument(c.arguments), c.expected);
}

// The English catalogue names the English sheet; without it the Japanese one loads.
TEST_F(English, SpriteSheetOfTheLanguage) {
  auto loaded = [] {
    QImage target(1, 1, QImage::Format_RGB32);
    QPainter painter(&target);
    platform::QtDeviceContext dc(painter);
    const auto sheet = dc.LoadBitmap(131);
    return sheet ? static_cast<const platform::QtBitmap&>(*sheet).Image() : QImage();
  };
  const QImage english = loaded();
  QApplication::removeTranslator(&catalogue_);
  const QImage japanese = loaded();
  ASSERT_FALSE(english.isNull());
  ASSERT_FALSE(japanese.isNull());
  EXPECT_EQ(english.size(), japanese.size());
  EXPECT_EQ(english, QImage(QStringLiteral(":/bitmaps/en/131.bmp")).convertToFormat(english.format()));
  EXPECT_EQ(japanese, QImage(QStringLiteral(":/bitmaps/131.bmp")).convertToFormat(japanese.format()));
  EXPECT_NE(english, japanese);
}

// The dialog keeps the choice for the next start and shows it when opened
// again; cancelling keeps the earlier one.
TEST(LanguageDialog, KeepsTheChoiceForTheNextStart) {
  const Language before = SavedLanguage();
  SaveLanguage(Language::Japanese);
  auto choose = [](const char* radio, const char* button) {
    CLanguageDialog dialog;
    support::WithModal([&] { dialog.exec(); },
                       [&](QWidget*) {
                         dialog.findChild<QRadioButton*>(radio)->click();
                         dialog.findChild<QPushButton*>(button)->click();
                       });
  };
  choose("IDC_ENGLISH", "IDCANCEL");
  EXPECT_EQ(SavedLanguage(), Language::Japanese);
  choose("IDC_ENGLISH", "IDOK");
  EXPECT_EQ(SavedLanguage(), Language::English);
  {
    CLanguageDialog dialog;
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("IDC_ENGLISH")->isChecked());
    // Both languages say when the choice takes effect.
    const QString note = dialog.findChild<QLabel*>("IDC_NOTE")->text();
    EXPECT_TRUE(note.contains(QStringLiteral("次に起動したとき")));
    EXPECT_TRUE(note.contains(QStringLiteral("starts next")));
  }
  // Saving changes nothing of this run.
  EXPECT_EQ(ShownLanguage(), Language::Japanese);
  SaveLanguage(before);
}

}  // namespace
}  // namespace tobira::app
