/*
 * Builds the program's modal dialogs, nearly all of them laid out by hand in dialog units that are
 * converted to pixels from the dialog's font. A constructor therefore sets the font through
 * PrepareDialog() before it sizes or places anything. The input dialogs trade values through
 * members: the caller fills them, exec() copies them into the widgets, and accept() or Finish()
 * writes them back once the input has passed its checks. The help and about pages are tables of
 * text lines, one per language, drawn by StaticTextDialog. The language dialog stands apart, with
 * a Qt layout and a choice it saves itself.
 */
#include "app/dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QIcon>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "app/file_dialogs.h"
#include "app/language.h"
#include "app/messages.h"
#include "board/puzzle_state.h"
#include "resources/resource_paths.h"

namespace tobira::app {

// Where the font is not installed Qt substitutes another. The dialogs still fit together, because
// positions and sizes are computed from the metrics of the font really used.
QFont DialogFont() {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPointSize(9);
  return font;
}

int DialogAverageCharWidth(const QFont& font) {
  // The average over the Latin alphabet, rounded, as dialog layouts measure
  // it; a CJK font's own average would make every text box too narrow.
  const QFontMetrics metrics(font);
  const int alphabet = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Rounds the sum over 52 letters divided by 52, halves upwards, in whole numbers. A sum of 338
  // pixels is 6.5 per letter: 338 / 26 = 13, and (13 + 1) / 2 = 7.
  return (alphabet / 26 + 1) / 2;
}

// A horizontal unit is a quarter of the average character width, a vertical one an eighth of the
// font's height; adding 2 or 4 before the division rounds to the nearest pixel. With a width of 6
// and a height of 12, x = 7 gives (42 + 2) / 4 = 11 and y = 7 gives (84 + 4) / 8 = 11. Each of the
// four values is rounded by itself, so a right edge can differ by a pixel from the same edge
// converted directly: x 7 with width 51 ends at 11 + 77 = 88, while 58 units convert to 87.
QRect DialogUnitsToPixels(const QFont& font, int x, int y, int width, int height) {
  const QFontMetrics metrics(font);
  const int baseX = DialogAverageCharWidth(font);
  const int baseY = metrics.height();
  auto horizontal = [&](int units) { return (units * baseX + 2) / 4; };
  auto vertical = [&](int units) { return (units * baseY + 4) / 8; };
  return QRect(horizontal(x), vertical(y), horizontal(width), vertical(height));
}

namespace {

// Takes dialog units and fixes the size inside the window frame, so the user can't resize it. For
// a base of 6 by 12 pixels, 83 x 59 units become 125 x 89 pixels. The dialog's font must be set by
// then, as the result depends on it.
void SetClientSize(QDialog& dialog, int width, int height) {
  const QRect box = DialogUnitsToPixels(dialog.font(), 0, 0, width, height);
  dialog.setFixedSize(box.size());
}

// Takes dialog units. The label is a child of the dialog, which deletes it; callers need the
// pointer only to give the label a buddy.
QLabel* AddLabel(QDialog& dialog, const QString& text, int x, int y, int w, int h) {
  auto* label = new QLabel(text, &dialog);
  label->setGeometry(DialogUnitsToPixels(dialog.font(), x, y, w, h));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// The id becomes the object name, by which the field can be found among the dialog's children.
QLineEdit* AddEdit(QDialog& dialog, const QString& id, int x, int y, int w, int h) {
  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName(id);
  edit->setGeometry(DialogUnitsToPixels(dialog.font(), x, y, w, h));
  return edit;
}

// The rectangle is in dialog units although its type is the one used for pixels; it must not be
// converted beforehand.
QPushButton* AddButton(QDialog& dialog, const QString& text, QRect units) {
  auto* button = new QPushButton(text, &dialog);
  button->setGeometry(
      DialogUnitsToPixels(dialog.font(), units.x(), units.y(), units.width(), units.height()));
  return button;
}

// Has to come first in a constructor: AddLabel(), AddEdit(), AddButton() and SetClientSize()
// measure with the dialog's font, and anything placed earlier would be scaled for another one.
void PrepareDialog(QDialog& dialog, const QString& title) {
  dialog.setFont(DialogFont());
  dialog.setWindowTitle(title);
  dialog.setModal(true);
  // A modal frame with caption and system menu; no help button, no resizing.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// Reads one size field; false after telling the user what is allowed, with
// the focus back on the field.
bool TakeField(QDialog& dialog, QLineEdit* edit, int low, int high, int& field) {
  bool ok = false;
  // Empty text, letters and numbers too large for an int all leave ok false, so they get the same
  // range message as a number outside the limits. Blanks around the number are accepted.
  const int value = edit->text().trimmed().toInt(&ok);
  if (ok && value >= low && value <= high) {
    field = value;
    return true;
  }
  ShowMessage(&dialog, RangeMessage(low, high));
  edit->setFocus();
  edit->selectAll();
  return false;
}

// Writes a board size into its two fields as the dialog opens, the width
// selected for typing over.
void ShowSize(QLineEdit* widthEdit, QLineEdit* heightEdit, int width, int height) {
  widthEdit->setText(QString::number(width));
  heightEdit->setText(QString::number(height));
  // Focus is set explicitly so that typing replaces the width at once, wherever the focus would
  // otherwise start.
  widthEdit->setFocus();
  widthEdit->selectAll();
}

// Reads both size fields, the width first; false, with width and height
// unchanged, at the first one out of range.
bool TakeSize(QDialog& dialog, QLineEdit* widthEdit, QLineEdit* heightEdit, int& width,
              int& height) {
  // The local copies hold back a good width until the height has passed too; otherwise a failed
  // height would leave the caller with a new width beside an old height.
  int w = width;
  int h = height;
  if (!TakeField(dialog, widthEdit, kMinWidth, kMaxWidth, w)) return false;
  if (!TakeField(dialog, heightEdit, kMinHeight, kMaxHeight, h)) return false;
  width = w;
  height = h;
  return true;
}

// The OK and ｷｬﾝｾﾙ buttons at their places in dialog units; they call the
// dialog's accept() and reject(), overrides included.
std::pair<QPushButton*, QPushButton*> AddOkCancel(QDialog& dialog, QRect okUnits,
                                                  QRect cancelUnits) {
  QPushButton* ok = AddButton(dialog, QStringLiteral("OK"), okUnits);
  ok->setObjectName(QStringLiteral("IDOK"));
  // Enter presses the default button, so a size typed into a field can be confirmed from the
  // keyboard.
  ok->setDefault(true);
  QPushButton* cancel =
      AddButton(dialog, QCoreApplication::translate("Dialogs", "ｷｬﾝｾﾙ"), cancelUnits);
  cancel->setObjectName(QStringLiteral("IDCANCEL"));
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // Returned so that the caller can put both buttons at the end of its tab order.
  return {ok, cancel};
}

}  // namespace

// Only builds the widgets. The fields stay empty until exec(), because the caller sets m_width and
// m_height after construction.
CSizeDialog::CSizeDialog(QWidget* parent) : QDialog(parent) {
  PrepareDialog(*this, QCoreApplication::translate("Dialogs", "サイズ変更"));
  SetClientSize(*this, 83, 59);
  AddLabel(*this, QCoreApplication::translate("Dialogs", "横サイズ(%1～%2)").arg(kMinWidth).arg(kMaxWidth), 7, 7, 51, 8);
  widthEdit_ = AddEdit(*this, QStringLiteral("IDC_WIDTH"), 60, 7, 16, 12);
  AddLabel(*this, QCoreApplication::translate("Dialogs", "縦サイズ(%1～%2)").arg(kMinHeight).arg(kMaxHeight), 7, 23, 51,
           8);
  heightEdit_ = AddEdit(*this, QStringLiteral("IDC_HEIGHT"), 60, 21, 16, 12);
  const auto [ok, cancel] = AddOkCancel(*this, QRect(7, 38, 33, 14), QRect(44, 38, 32, 14));
  // The pairs are chained from first to last, each starting with the widget that ended the one
  // before; a new field has to be linked in between its neighbours.
  setTabOrder(widthEdit_, heightEdit_);
  setTabOrder(heightEdit_, ok);
  setTabOrder(ok, cancel);
}

// The members must hold the size to show before this is called.
int CSizeDialog::exec() {
  ShowSize(widthEdit_, heightEdit_, m_width, m_height);
  return QDialog::exec();
}

// Returning without calling the base class keeps the dialog open after a bad entry. The members
// change only when both sizes are good, so after a cancel they still hold what the caller put in.
void CSizeDialog::accept() {
  if (!TakeSize(*this, widthEdit_, heightEdit_, m_width, m_height)) return;
  QDialog::accept();
}

// The positions in the three lists are themselves the values exchanged through m_grade, m_symmetry
// and m_level. Moving or inserting an item changes what a stored number means, here and for the
// caller.
CGenerateDialog::CGenerateDialog(QWidget* parent) : QDialog(parent) {
  PrepareDialog(*this, QCoreApplication::translate("Dialogs", "問題を自動作成"));
  SetClientSize(*this, 143, 123);
  AddLabel(*this, QCoreApplication::translate("Dialogs", "幅(%1～%2)").arg(kMinWidth).arg(kMaxWidth), 7, 9, 51, 8);
  widthEdit_ = AddEdit(*this, QStringLiteral("IDC_WIDTH"), 60, 7, 16, 12);
  AddLabel(*this, QCoreApplication::translate("Dialogs", "高さ(%1～%2)").arg(kMinHeight).arg(kMaxHeight), 7, 25, 51, 8);
  heightEdit_ = AddEdit(*this, QStringLiteral("IDC_HEIGHT"), 60, 23, 16, 12);
  AddLabel(*this, QCoreApplication::translate("Dialogs", "難易度"), 7, 41, 51, 8);
  grade_ = new QComboBox(this);
  grade_->setObjectName(QStringLiteral("IDC_GRADE"));
  // Position 0 asks for no particular grade; 1 to 4 run from rules only to beyond the rules.
  grade_->addItems({QCoreApplication::translate("Dialogs", "指定なし"), QCoreApplication::translate("Dialogs", "規則のみ"),
                    QCoreApplication::translate("Dialogs", "一段の試行"), QCoreApplication::translate("Dialogs", "二段の試行"),
                    QCoreApplication::translate("Dialogs", "規則の外")});
  grade_->setGeometry(DialogUnitsToPixels(font(), 60, 39, 76, 12));
  AddLabel(*this, QCoreApplication::translate("Dialogs", "対称"), 7, 57, 51, 8);
  symmetry_ = new QComboBox(this);
  symmetry_->setObjectName(QStringLiteral("IDC_SYMMETRY"));
  symmetry_->addItems({QCoreApplication::translate("Dialogs", "なし"), QCoreApplication::translate("Dialogs", "点対称"), QCoreApplication::translate("Dialogs", "左右対称")});
  symmetry_->setGeometry(DialogUnitsToPixels(font(), 60, 55, 76, 12));
  AddLabel(*this, QCoreApplication::translate("Dialogs", "レベル"), 7, 73, 51, 8);
  level_ = new QComboBox(this);
  level_->setObjectName(QStringLiteral("IDC_LEVEL"));
  level_->addItem(QCoreApplication::translate("Dialogs", "指定なし"));
  // The "unspecified" item sits at position 0, so the position equals the level: choosing "3"
  // gives m_level = 3 without any conversion.
  for (int l = 1; l <= 5; ++l) level_->addItem(QString::number(l));
  level_->setGeometry(DialogUnitsToPixels(font(), 60, 71, 76, 12));
  AddLabel(*this, QCoreApplication::translate("Dialogs", "白丸の割合(%)"), 7, 89, 51, 8);
  whiteShare_ = new QSpinBox(this);
  whiteShare_->setObjectName(QStringLiteral("IDC_WHITE_SHARE"));
  // One below the least share stands for "any".
  whiteShare_->setRange(-1, 100);
  // Qt shows this text whenever the box is at its minimum, while value() still returns -1. A share
  // of 0 therefore remains a real choice, separate from "any".
  whiteShare_->setSpecialValueText(QCoreApplication::translate("Dialogs", "指定なし"));
  whiteShare_->setGeometry(DialogUnitsToPixels(font(), 60, 87, 76, 12));
  const auto [ok, cancel] = AddOkCancel(*this, QRect(67, 104, 33, 14), QRect(104, 104, 32, 14));
  setTabOrder(widthEdit_, heightEdit_);
  setTabOrder(heightEdit_, grade_);
  setTabOrder(grade_, symmetry_);
  setTabOrder(symmetry_, level_);
  setTabOrder(level_, whiteShare_);
  setTabOrder(whiteShare_, ok);
  setTabOrder(ok, cancel);
}

// Each index is used as it stands, so the members must match the lists built in the constructor.
// ShowSize() comes last and leaves the focus on the width.
int CGenerateDialog::exec() {
  grade_->setCurrentIndex(m_grade);
  symmetry_->setCurrentIndex(m_symmetry);
  level_->setCurrentIndex(m_level);
  whiteShare_->setValue(m_whiteShare);
  ShowSize(widthEdit_, heightEdit_, m_width, m_height);
  return QDialog::exec();
}

// The two sizes are the only free text and are checked first; a failure leaves every member as it
// was. The lists and the spin box limit their own values, so they are read without a check.
void CGenerateDialog::accept() {
  if (!TakeSize(*this, widthEdit_, heightEdit_, m_width, m_height)) return;
  m_grade = grade_->currentIndex();
  m_symmetry = symmetry_->currentIndex();
  m_level = level_->currentIndex();
  m_whiteShare = whiteShare_->value();
  QDialog::accept();
}

// Print and PDF take the place of an OK button: both go through Finish() and differ only in the
// action they record. Connecting either straight to accept() would close the dialog without
// copying the widgets into the members.
CBookDialog::CBookDialog(QWidget* parent) : QDialog(parent) {
  PrepareDialog(*this, QCoreApplication::translate("Dialogs", "問題集を印刷"));
  SetClientSize(*this, 261, 181);
  QLabel* filesLabel =
      AddLabel(*this, QCoreApplication::translate("Dialogs", "問題のファイル(&F)"), 7, 7, 180, 8);
  files_ = new QListWidget(this);
  // A label can't take the focus, so its mnemonic, Alt+F here, goes to the buddy.
  filesLabel->setBuddy(files_);
  files_->setObjectName(QStringLiteral("IDC_BOOK_FILES"));
  // Allows several files to be marked with Shift or Ctrl and removed together.
  files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  files_->setGeometry(DialogUnitsToPixels(font(), 7, 17, 184, 84));
  QPushButton* add = AddButton(*this, QCoreApplication::translate("Dialogs", "追加(&A)..."),
                               QRect(197, 17, 57, 14));
  add->setObjectName(QStringLiteral("IDC_BOOK_ADD"));
  QPushButton* remove =
      AddButton(*this, QCoreApplication::translate("Dialogs", "削除(&D)"), QRect(197, 35, 57, 14));
  remove->setObjectName(QStringLiteral("IDC_BOOK_REMOVE"));
  // A labelled list of choices; the label's mnemonic moves to it.
  auto choices = [this](const QString& label, QRect labelUnits, const char* id,
                        const QStringList& items, QRect units) {
    QLabel* caption = AddLabel(*this, label, labelUnits.x(), labelUnits.y(), labelUnits.width(),
                               labelUnits.height());
    auto* box = new QComboBox(this);
    caption->setBuddy(box);
    box->setObjectName(QString::fromLatin1(id));
    box->addItems(items);
    box->setGeometry(DialogUnitsToPixels(font(), units.x(), units.y(), units.width(), units.height()));
    return box;
  };
  // Here the item's text is the value: exec() looks the number up and Finish() converts the text
  // back, so the list can be extended without renumbering anything.
  perPage_ = choices(QCoreApplication::translate("Dialogs", "1ページの問題数(&N)"),
                     QRect(7, 110, 70, 8), "IDC_PER_PAGE", {"1", "2", "4", "6"},
                     QRect(80, 108, 36, 12));
  // Here the position is the value, from A4 = 0 to Letter = 3. BookCommands uses it as an index
  // into render::kBookPapers, so the order of the two lists has to agree.
  paper_ = choices(QCoreApplication::translate("Dialogs", "用紙(&P)"), QRect(134, 110, 30, 8),
                   "IDC_PAPER", {"A4", "A5", "B5", "Letter"}, QRect(166, 108, 50, 12));
  QLabel* titleLabel =
      AddLabel(*this, QCoreApplication::translate("Dialogs", "表題(&T)"), 7, 127, 70, 8);
  title_ = AddEdit(*this, QStringLiteral("IDC_TITLE"), 80, 125, 174, 12);
  titleLabel->setBuddy(title_);
  // The boxes share one row and differ only in x. Each is 80 units wide, so those at 7, 90 and 180
  // end at 87, 170 and 260, just inside the dialog's 261.
  auto check = [this](const QString& text, const char* id, int x) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(id));
    box->setGeometry(DialogUnitsToPixels(font(), x, 142, 80, 10));
    return box;
  };
  solutions_ = check(QCoreApplication::translate("Dialogs", "解答を付ける(&S)"), "IDC_SOLUTIONS", 7);
  grade_ = check(QCoreApplication::translate("Dialogs", "難易度を付ける(&G)"), "IDC_BOOK_GRADE", 90);
  numbers_ = check(QCoreApplication::translate("Dialogs", "ページ番号(&U)"), "IDC_PAGE_NUMBERS", 180);
  QPushButton* print =
      AddButton(*this, QCoreApplication::translate("Dialogs", "印刷(&R)..."), QRect(80, 160, 54, 14));
  print->setObjectName(QStringLiteral("IDC_BOOK_PRINT"));
  // Enter in the title field starts printing rather than the PDF.
  print->setDefault(true);
  QPushButton* pdf = AddButton(*this, QCoreApplication::translate("Dialogs", "PDFに保存(&E)..."),
                               QRect(138, 160, 62, 14));
  pdf->setObjectName(QStringLiteral("IDC_BOOK_PDF"));
  QPushButton* cancel =
      AddButton(*this, QCoreApplication::translate("Dialogs", "ｷｬﾝｾﾙ"), QRect(204, 160, 50, 14));
  cancel->setObjectName(QStringLiteral("IDCANCEL"));
  connect(add, &QPushButton::clicked, this, [this] { AddFiles(); });
  // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
  // list of pointers, so the deletions don't disturb the loop; with nothing selected nothing
  // happens.
  connect(remove, &QPushButton::clicked, this, [this] { qDeleteAll(files_->selectedItems()); });
  connect(print, &QPushButton::clicked, this, [this] { Finish(Action::Print); });
  connect(pdf, &QPushButton::clicked, this, [this] { Finish(Action::Pdf); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CBookDialog::exec() {
  // Cleared first, so that running the same dialog object again doesn't list the files twice.
  files_->clear();
  files_->addItems(m_files);
  // findText() gives -1 for a number that isn't offered, and max() turns that into the first item.
  // A value of 4 selects position 2, while 3 would fall back to "1".
  perPage_->setCurrentIndex(std::max(0, perPage_->findText(QString::number(m_perPage))));
  paper_->setCurrentIndex(m_paper);
  title_->setText(m_title);
  solutions_->setChecked(m_solutions);
  grade_->setChecked(m_grade);
  numbers_->setChecked(m_numbers);
  return QDialog::exec();
}

// Adds to the end of the list and keeps what is there. A file chosen twice is listed twice and so
// is read twice for the book; the order of the list is the order in which the puzzles are read.
void CBookDialog::AddFiles() {
  QFileDialog dialog(this);
  SetUpFileDialog(dialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters({QCoreApplication::translate("FileDialogs", "問題 (*.tbr *.txt *.pzprv3)"),
                         QStringLiteral("Data Files (*.tbr)"),
                         QCoreApplication::translate("FileDialogs", "テキスト盤面 (*.txt)")});
  if (dialog.exec() != QDialog::Accepted) return;
  RememberFolder(dialog);
  QStringList chosen = dialog.selectedFiles();
  // Only the new batch is sorted, which makes its order independent of how the files were picked.
  // The comparison is by characters, so "10.tbr" comes before "2.tbr".
  chosen.sort();
  files_->addItems(chosen);
}

// The one way to accept this dialog. An empty list gets a message and leaves the dialog open with
// the members untouched, so a caller that sees Accepted has at least one file.
void CBookDialog::Finish(Action action) {
  if (files_->count() == 0) {
    ShowMessage(this, QCoreApplication::translate("Dialogs", "問題のファイルを追加してください．"));
    return;
  }
  m_files.clear();
  for (int i = 0; i < files_->count(); ++i) m_files << files_->item(i)->text();
  m_perPage = perPage_->currentText().toInt();
  m_paper = paper_->currentIndex();
  m_title = title_->text();
  m_solutions = solutions_->isChecked();
  m_grade = grade_->isChecked();
  m_numbers = numbers_->isChecked();
  m_action = action;
  // Comes last because it ends exec(), after which the caller reads the members.
  accept();
}

// The lines are added in the order given, so a row number is also an index into the caller's
// vector.
CSuggestionDialog::CSuggestionDialog(const std::vector<QString>& lines, QWidget* parent)
    : QDialog(parent) {
  PrepareDialog(*this, QCoreApplication::translate("Dialogs", "一意にする候補"));
  SetClientSize(*this, 227, 163);
  AddLabel(*this, QCoreApplication::translate("Dialogs", "次の候補のどれかを加えると解が一つになります．"), 7, 7, 213, 8);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("IDC_SUGGESTIONS"));
  for (const QString& line : lines) list_->addItem(line);
  // Preselects the first suggestion, so OK without a click means that one. With no lines there is
  // no row to select and the current row stays -1.
  list_->setCurrentRow(0);
  list_->setGeometry(DialogUnitsToPixels(font(), 7, 19, 213, 118));
  AddOkCancel(*this, QRect(151, 143, 33, 14), QRect(188, 143, 32, 14));
  // The first click of the double click has already made the item current, so Chosen() returns the
  // row that was clicked.
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// Returns a row even after a cancel, so the result of exec() has to be looked at first; -1 means
// that no row is current.
int CSuggestionDialog::Chosen() const { return list_->currentRow(); }

// Turns a table into a dialog: title and size first, then one label per line, then the OK button,
// all in dialog units. The texts are read as UTF-8 and copied into the widgets, and nothing of the
// layout is kept, so callers may pass a temporary.
StaticTextDialog::StaticTextDialog(QWidget* parent, const Layout& layout) : QDialog(parent) {
  PrepareDialog(*this, QString::fromUtf8(layout.title));
  SetClientSize(*this, layout.width, layout.height);
  for (const Line& line : layout.lines) {
    AddLabel(*this, QString::fromUtf8(line.text), line.x, line.y, line.width, line.height);
  }
  ok_ = AddButton(*this, QStringLiteral("OK"), layout.okButton);
  ok_->setObjectName(QStringLiteral("IDOK"));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

// Both tables are built by the caller and one is picked by the language of the running window. The
// choice is made once, at construction.
StaticTextDialog::StaticTextDialog(QWidget* parent, const Layout& japanese, const Layout& english)
    : StaticTextDialog(parent, ShownLanguage() == Language::English ? english : japanese) {}

// Each layout gives title, width and height, then rows of x, y, width, height and text, then the
// OK button. Lines are broken by hand: a sentence that continues gets its own row, indented from x
// = 7 to 13. The languages have separate sizes because their texts differ in length, 215 units
// against 245, and the button moves along: 180 + 28 and 210 + 28 both leave 7 units to the right
// edge.
CRulesDialog::CRulesDialog(QWidget* parent)
    : StaticTextDialog(parent, {"ルール説明", 215, 83,
          {{7, 7, 200, 8, "・線をタテヨコに引いてすべての丸を通るひとつのループを作ります．"},
           {13, 17, 173, 8, "ループは枝分かれしたり，交差したりしてはいけません．"},
           {7, 30, 194, 8, "・白丸（○）では必ず直進し，両隣のマスの少なくとも片方で直角に"},
           {13, 39, 93, 8, "曲がらなければいけません．"},
           {7, 50, 201, 8, "・黒丸（●）では必ず直角に曲がりますが，曲がった線はその隣では"},
           {13, 59, 92, 8, "直進しなければいけません．"}},
          QRect(180, 62, 28, 14)},
                       {"Rules", 245, 83,
           {{7, 7, 230, 8, "- Draw lines across and down to make one loop that passes"},
            {13, 17, 226, 8, "through every circle. The loop never branches or crosses itself."},
            {7, 30, 230, 8, "- At a white circle the loop goes straight, and it turns at"},
            {13, 39, 226, 8, "a right angle in at least one of the two cells beside it."},
            {7, 50, 230, 8, "- At a black circle the loop turns at a right angle, and it"},
            {13, 59, 226, 8, "goes straight through both cells next to the turn."}},
           QRect(210, 65, 28, 14)}) {}

// Continuation rows start under the explanation rather than under the mouse button's name, at x =
// 58 in Japanese and 52 in English. They reach to 7 units from the right edge: 58 + 114 = 172 of
// 179, and 52 + 176 = 228 of 235.
CCreateHelpDialog::CCreateHelpDialog(QWidget* parent)
    : StaticTextDialog(parent, {"操作説明(作成時)", 179, 79,
                       {{7, 7, 129, 8, "マウス左クリック：白丸をセットします．"},
                        {58, 17, 114, 8, "その後は白←→黒と切り替わります．"},
                        {7, 29, 139, 8, "マウス右クリック：黒丸をセットします．"},
                        {58, 40, 111, 8, "すでに丸がある場合はクリアします．"},
                        {7, 51, 125, 8, "「全クリア」　　：全ての数をクリアします．"},
                        {7, 63, 128, 8, "「解答モードへ」：解答モードへ移行します．"}},
                       QRect(134, 58, 38, 14)},
                       {"How to Make a Puzzle", 235, 79,
           {{7, 7, 200, 8, "Left click:  sets a white circle;"},
            {52, 17, 176, 8, "further clicks switch it between white and black."},
            {7, 29, 200, 8, "Right click:  sets a black circle;"},
            {52, 40, 176, 8, "on a circle it clears the cell."},
            {7, 51, 200, 8, "\"Clear all\":  clears every circle."},
            {7, 63, 150, 8, "\"To solving\":  switches to solving."}},
           QRect(190, 58, 38, 14)}) {}

// The last row shares its height with the OK button and so is kept narrower. In English it ends at
// 7 + 150 = 157, left of the button at 176; in Japanese at 7 + 124 = 131, left of 136. A longer
// text there needs a wider dialog or a lower button.
CSolveHelpDialog::CSolveHelpDialog(QWidget* parent)
    : StaticTextDialog(parent, {"操作説明(解答時)", 175, 77,
                       {{7, 7, 132, 8, "マウス左クリック：線を引きます．"},
                        {7, 17, 120, 8, "マウス右クリック：線を消します．"},
                        {7, 27, 132, 8, "「一つ戻る」　　：一つ前の手順に戻します．"},
                        {7, 37, 154, 8, "「最初に戻る」　：解答モードの初期状態に戻ります．"},
                        {7, 47, 118, 8, "「自動解答」　　：自動解答を行います．"},
                        {7, 57, 124, 8, "「作成モードへ」：作成モードへ移行します．"}},
                       QRect(136, 56, 32, 14)},
                       {"How to Solve a Puzzle", 215, 77,
           {{7, 7, 200, 8, "Left click:  draws a line."},
            {7, 17, 200, 8, "Right click:  erases a line."},
            {7, 27, 200, 8, "\"Undo\":  takes back the last step."},
            {7, 37, 200, 8, "\"Restart\":  goes back to where solving began."},
            {7, 47, 200, 8, "\"Auto solve\":  solves the puzzle automatically."},
            {7, 57, 150, 8, "\"To editing\":  switches to editing."}},
           QRect(176, 56, 32, 14)}) {}

// Both tables use the same y positions: rows of one group are 10 units apart and a step of 12
// opens the next, as from 69 to 81. The last row ends at 271 + 8 = 279, just above the button at
// 283, so another row means moving the button and raising the height of 303 in both languages. The
// texts quote shortcuts such as Ctrl+E and F7, which have to be edited here when a key changes.
CMoreHelpDialog::CMoreHelpDialog(QWidget* parent)
    : StaticTextDialog(parent, {"その他の機能", 235, 303,
                       {{7, 7, 210, 8, "マウスでなぞる　：左ボタンを押したままマスをなぞると線を引きます．"},
                        {63, 17, 110, 8, "右ボタンでなぞると線を消します．"},
                        {7, 29, 190, 8, "「元に戻す」　　：一つ前の手順に戻します（Ctrl+Z）．"},
                        {7, 39, 205, 8, "「やり直し」　　：戻した手順をもう一度行います（Ctrl+Y）．"},
                        {7, 49, 210, 8, "「答え合わせ」　：ループが正しいか調べ，違う所を赤い○で示します．"},
                        {7, 59, 190, 8, "「ヒント」　　　：次に引ける線を緑の○で示します（H）．"},
                        {7, 69, 180, 8, "「間違いを表示」：ルールに合わない線を赤で示します．"},
                        {7, 81, 210, 8, "「厳密に判定」　：答えがいくつあるかを確かめます（Ctrl+E）．"},
                        {7, 91, 215, 8, "「もう一つの解」：答えが二つ以上のとき，別の答えを示します（F7）．"},
                        {7, 101, 215, 8, "「一意にする候補」：答えが一つになる丸の直し方を挙げます．"},
                        {7, 111, 215, 8, "「不要な丸」　　：なくても答えが変わらない丸を示します．"},
                        {7, 121, 215, 8, "「問題を自動作成」：大きさと難しさを選んで問題を作ります．"},
                        {7, 131, 200, 8, "「中止」　　　　：時間のかかる処理を途中で止めます（Esc）．"},
                        {7, 143, 215, 8, "「URL をコピー」：丸の配置を URL にしてコピーします（Ctrl+C）．"},
                        {7, 153, 220, 8, "「貼り付け」　　：コピーした URL や Pearl ID の問題を読み込みます．"},
                        {7, 163, 215, 8, "「画像として保存」：盤面を画像ファイルに保存します．"},
                        {7, 175, 215, 8, "「作りながら判定」：丸を置くたびに答えを調べて示します．"},
                        {7, 185, 215, 8, "「変形」「丸をずらす」：丸を裏返し，回し，動かします．"},
                        {7, 195, 215, 8, "「対称に置く」　：対称の位置にも同じ丸を置きます．"},
                        {7, 205, 215, 8, "作成中の「元に戻す」「やり直し」は丸の変更に働きます．"},
                        {7, 217, 215, 8, "問題のファイルや URL はウィンドウに落としても開けます．"},
                        {7, 229, 165, 8, "ループが完成すると「正解です！」と表示されます．"},
                        {7, 241, 220, 8, "「右クリックで×を置く」：右ボタンで×を置き，もう一度で消します．"},
                        {7, 251, 220, 8, "「仮置き」：T で始めた線は色付きで，「確定」か「破棄」を選べます．"},
                        {7, 261, 220, 8, "矢印キー：カーソルを動かし，Shift で線を，Ctrl で×を引きます．"},
                        {7, 271, 220, 8, "「記録」：解けた問題ごとに最高記録と正解の回数を示します．"}},
                       QRect(196, 283, 32, 14)},
                       {"Extra Features", 270, 303,
           {{7, 7, 256, 8, "Dragging:  drag with the left button held to draw lines,"},
            {47, 17, 216, 8, "with the right button to erase them."},
            {7, 29, 256, 8, "\"Undo\":  takes back the last step (Ctrl+Z)."},
            {7, 39, 256, 8, "\"Redo\":  does an undone step again (Ctrl+Y)."},
            {7, 49, 256, 8, "\"Check Answer\":  checks the loop and rings the faults in red."},
            {7, 59, 256, 8, "\"Hint\":  rings a line that can be drawn next in green (H)."},
            {7, 69, 256, 8, "\"Show Mistakes\":  draws lines that break a rule in red."},
            {7, 81, 256, 8, "\"Exact Check\":  finds out how many solutions there are (Ctrl+E)."},
            {7, 91, 256, 8, "\"Another Solution\":  shows the other of two solutions (F7)."},
            {7, 101, 256, 8, "\"Suggest Repairs\":  lists circles that leave one solution."},
            {7, 111, 256, 8, "\"Unneeded Circles\":  rings circles the solution does not need."},
            {7, 121, 256, 8, "\"Generate Puzzle\":  makes a puzzle of a chosen size and grade."},
            {7, 131, 256, 8, "\"Cancel\":  stops any long work (Esc)."},
            {7, 143, 256, 8, "\"Copy URL\":  copies the circles as a URL (Ctrl+C)."},
            {7, 153, 256, 8, "\"Paste\":  reads the puzzle of a copied URL or Pearl ID."},
            {7, 163, 256, 8, "\"Save as Picture\":  saves the board as a picture file."},
            {7, 175, 256, 8, "\"Live Verdict\":  checks the circles after every change."},
            {7, 185, 256, 8, "\"Transform\", \"Move Circles\":  flip, turn or shift them."},
            {7, 195, 256, 8, "\"Place Symmetrically\":  a press also sets the mirror cell."},
            {7, 205, 256, 8, "When composing, Undo and Redo act on the circles."},
            {7, 217, 256, 8, "Puzzle files and URLs dropped on the window open too."},
            {7, 229, 190, 8, "A finished loop shows \"Correct!\"."},
            {7, 241, 256, 8, "\"Right Click Places an X\":  right presses place and take back crosses."},
            {7, 251, 256, 8, "\"Start Trial\" (T):  lines in colour, then \"Confirm\" or \"Discard\"."},
            {7, 261, 256, 8, "Arrow keys move a cursor; with Shift they draw, with Ctrl cross."},
            {7, 271, 256, 8, "\"Solve Records\":  the best time and solves of each puzzle."}},
           QRect(231, 283, 32, 14)}) {}

// The version text stands in both tables and has to be changed in both. The icon is added after
// the base constructor has run, when the font needed for its position is already set.
CAboutDialog::CAboutDialog(QWidget* parent)
    : StaticTextDialog(parent, {"ﾊﾞｰｼﾞｮﾝ情報", 99, 55,
                       {{7, 7, 85, 8, "とびら"}, {68, 15, 24, 8, "Ver 1.2"}},
                       QRect(57, 34, 32, 14)},
                       {"Version Information", 99, 55, {{7, 7, 85, 8, "Tobira"}, {68, 15, 24, 8, "Ver 1.2"}},
           QRect(57, 34, 32, 14)}) {
  // The icon keeps its own 32 x 32 pixels; only its corner is in dialog units.
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("IDR_MAINFRAME"));
  icon->setPixmap(QIcon(QString::fromLatin1(resources::kAppIconPath)).pixmap(32, 32));
  // Only the corner is used, so width and height are passed as 0. With a base of 6 by 12 pixels it
  // lies at (11, 41), and the icon ends at 73, within the 83 pixels that 55 units give.
  const QRect corner = DialogUnitsToPixels(font(), 7, 27, 0, 0);
  icon->setGeometry(corner.x(), corner.y(), 32, 32);
}

// Both languages on one page, whichever the window speaks, so that a user
// who reads only one of them finds the way back.
CLanguageDialog::CLanguageDialog(QWidget* parent) : QDialog(parent) {
  // No dialog units here: the layout below arranges the widgets and determines the window's size.
  PrepareDialog(*this, QStringLiteral("言語 / Language"));
  auto* layout = new QVBoxLayout(this);
  auto* japanese = new QRadioButton(QStringLiteral("日本語"), this);
  japanese->setObjectName(QStringLiteral("IDC_JAPANESE"));
  auto* english = new QRadioButton(QStringLiteral("English"), this);
  // The button checked next follows the saved language, not the one now shown. After a change
  // without a restart the two differ, and the dialog then shows the choice that is waiting for the
  // next start.
  english->setObjectName(QStringLiteral("IDC_ENGLISH"));
  (SavedLanguage() == Language::English ? english : japanese)->setChecked(true);
  layout->addWidget(japanese);
  layout->addWidget(english);
  auto* note = new QLabel(QStringLiteral("次に起動したときから、選んだ言語になります。\n"
                                         "The language changes when the program starts next."),
                          this);
  note->setObjectName(QStringLiteral("IDC_NOTE"));
  layout->addWidget(note);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("IDOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("IDCANCEL"));
  // The standard caption would be in one language only; OK reads the same in both and keeps its
  // own.
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ / Cancel"));
  layout->addWidget(buttons);
  // Ties the window to the size the layout asks for and stops resizing, as SetClientSize() does
  // for the other dialogs.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The choice is saved only on OK; cancelling leaves the stored language alone. Radio buttons
  // with the same parent exclude each other, so when English is not checked Japanese is, and
  // testing one of them is enough.
  connect(buttons, &QDialogButtonBox::accepted, this, [this, english] {
    SaveLanguage(english->isChecked() ? Language::English : Language::Japanese);
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

}  // namespace tobira::app
