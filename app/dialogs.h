// The program's own dialogs: the size dialog, the rules and the two help
// dialogs, and the About box. Each is laid out in dialog units of its font
// ("ＭＳ Ｐゴシック" at 9 points): a horizontal unit is a quarter of the
// font's average character width, a vertical unit an eighth of its height.
#pragma once

#include <QDialog>
#include <QRect>
#include <QSpinBox>

#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tobira::app {

// The font every dialog of the program uses.
QFont DialogFont();

// The average character width of font that dialog units are based on.
int DialogAverageCharWidth(const QFont& font);

// A rectangle given in dialog units of font, in pixels.
QRect DialogUnitsToPixels(const QFont& font, int x, int y, int width, int height);

// "サイズ変更": the board width and height. OK validates the width first,
// then the height; a field that is empty, not a number or out of range shows
// a message naming the range and keeps the dialog open with the focus on it.
class CSizeDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CSizeDialog(QWidget* parent = nullptr);

  // Writes the fields into the edit controls (as the dialog opens).
  int exec() override;
  void accept() override;

  QLineEdit* WidthEdit() const { return widthEdit_; }
  QLineEdit* HeightEdit() const { return heightEdit_; }

  int m_width = 0;
  int m_height = 0;

 private:
  QLineEdit* widthEdit_;
  QLineEdit* heightEdit_;
};

// "問題を自動作成": width and height, validated as the size dialog validates
// them, the grade (0 any to 4 beyond) and the symmetry (0 none, 1 a half
// turn, 2 left to right).
class CGenerateDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CGenerateDialog(QWidget* parent = nullptr);
  int exec() override;
  void accept() override;

  QLineEdit* WidthEdit() const { return widthEdit_; }
  QLineEdit* HeightEdit() const { return heightEdit_; }

  int m_width = 10;
  int m_height = 10;
  int m_grade = 0;
  int m_symmetry = 0;
  int m_level = 0;
  int m_whiteShare = 66;

 private:
  QLineEdit* widthEdit_;
  QLineEdit* heightEdit_;
  QComboBox* grade_;
  QComboBox* symmetry_;
  QComboBox* level_;
  QSpinBox* whiteShare_;
};

// "問題集を印刷": the puzzle files of the book (added through an open
// dialog that takes several at once), the puzzles on a page (1, 2, 4 or 6),
// the paper (A4, A5, B5, Letter), the title and whether the solutions, the
// grades and the page numbers are printed; "印刷" or "PDFに保存" ends it.
// Neither ends it while no file is chosen.
class CBookDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Action { Print, Pdf };
  explicit CBookDialog(QWidget* parent = nullptr);
  int exec() override;

  QStringList m_files;
  int m_perPage = 4;
  int m_paper = 0;  // 0 A4, 1 A5, 2 B5, 3 Letter
  QString m_title;
  bool m_solutions = true;
  bool m_grade = false;
  bool m_numbers = true;
  Action m_action = Action::Print;

 private:
  void AddFiles();
  void Finish(Action action);

  QListWidget* files_;
  QComboBox* perPage_;
  QComboBox* paper_;
  QLineEdit* title_;
  QCheckBox* solutions_;
  QCheckBox* grade_;
  QCheckBox* numbers_;
};

// "一意にする候補": the suggestions, one a line; OK (or a double click)
// chooses the selected one.
class CSuggestionDialog : public QDialog {
  Q_OBJECT
 public:
  CSuggestionDialog(const std::vector<QString>& lines, QWidget* parent = nullptr);
  int Chosen() const;
  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_;
};

// A dialog of fixed lines of text and an OK button, all placed in dialog units.
class StaticTextDialog : public QDialog {
  Q_OBJECT
 public:
  struct Line {
    int x, y, width, height;
    const char* text;  // UTF-8
  };

  // A page laid out for one language: its title, size, lines and button.
  struct Layout {
    const char* title;
    int width;
    int height;
    std::vector<Line> lines;
    QRect okButton;
  };
  // The Japanese layout, or the English one where the window speaks English.
  StaticTextDialog(QWidget* parent, const Layout& japanese, const Layout& english);

  QPushButton* OkButton() const { return ok_; }

 protected:
  QPushButton* ok_;

 private:
  StaticTextDialog(QWidget* parent, const Layout& layout);
};

// "ルール説明".
class CRulesDialog : public StaticTextDialog {
  Q_OBJECT
 public:
  explicit CRulesDialog(QWidget* parent = nullptr);
};

// "操作説明(作成時)".
class CCreateHelpDialog : public StaticTextDialog {
  Q_OBJECT
 public:
  explicit CCreateHelpDialog(QWidget* parent = nullptr);
};

// "操作説明(解答時)".
class CSolveHelpDialog : public StaticTextDialog {
  Q_OBJECT
 public:
  explicit CSolveHelpDialog(QWidget* parent = nullptr);
};

// "その他の機能": drawing by dragging, undo and redo, the check, the hint
// and the mistakes shown.
class CMoreHelpDialog : public StaticTextDialog {
  Q_OBJECT
 public:
  explicit CMoreHelpDialog(QWidget* parent = nullptr);
};

// "ﾊﾞｰｼﾞｮﾝ情報": the title, the version and the program's icon.
class CAboutDialog : public StaticTextDialog {
  Q_OBJECT
 public:
  explicit CAboutDialog(QWidget* parent = nullptr);
};

// "言語 / Language": the language of the next start, Japanese or English.
class CLanguageDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CLanguageDialog(QWidget* parent = nullptr);
};

}  // namespace tobira::app
