#include "app/main_frame.h"

#include <QCoreApplication>
#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include <functional>
#include <optional>
#include <initializer_list>
#include <utility>

#include "app/book_commands.h"
#include "app/command_ids.h"
#include "app/dialogs.h"
#include "app/picture_commands.h"
#include "app/print_commands.h"
#include "app/qt_dialog_services.h"
#include "app/solve_records.h"
#include "app/tobira_view.h"
#include "interaction/interaction.h"
#include "solver/paced_solve.h"
#include "resources/resource_paths.h"

namespace tobira::app {

namespace {
// The items of "対称に置く" in the order of Symmetry.
constexpr int kSymmetryIds[] = {ID_EDIT_SYMMETRY_NONE, ID_EDIT_SYMMETRY_180,
                                ID_EDIT_SYMMETRY_LEFT_RIGHT, ID_EDIT_SYMMETRY_UP_DOWN};
}  // namespace

CMainFrame::CMainFrame(PuzzleState& state, QWidget* parent)
    : QMainWindow(parent), state_(state) {
  setObjectName(QStringLiteral("CMainFrame"));
  // The title the framework composes for the untitled document of "とびら"
  // in the window "解答ツール".
  setWindowTitle(QCoreApplication::translate("MainFrame", "とびら - 解答ツール"));
  setWindowIcon(QIcon(QString::fromLatin1(resources::kAppIconPath)));
  view_ = new CTobiraView(state_, this);
  setCentralWidget(view_);
  dialogs_ = std::make_unique<QtDialogServices>(this);
  interaction_ = std::make_unique<Interaction>(state_, *view_, *dialogs_, *view_);
  view_->SetInteraction(interaction_.get());
  records_ = std::make_unique<SettingsRecordStore>();
  interaction_->SetRecordStore(records_.get());
  // For tests of the running job only: every automatic solve lasts at least
  // this many milliseconds, so that it can be watched and cancelled.
  if (const auto minimum = TestMinimumSolveTime(); minimum.count() > 0) {
    interaction_->SetAutoSolveOptions({static_cast<int>(minimum.count())});
  }
  print_ = std::make_unique<PrintCommands>(this, state_, [this] { return interaction_->Marks(); });
  book_ = std::make_unique<BookCommands>(this, *interaction_);
  BuildMenu();
  BuildAccelerators();
  view_->OnInitialUpdate();
  // "作りながら判定": whatever changed the circles ends in a paint.
  connect(view_, &CTobiraView::Painted, this, [this] { UpdateLiveLine(); });
  // Files and text dropped anywhere on the window.
  setAcceptDrops(true);
}

CMainFrame::~CMainFrame() {
  view_->SetInteraction(nullptr);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  interaction_->StopJobs();
  QMainWindow::closeEvent(event);
}

namespace {

// The commands that still act while a background job runs: the ones that
// neither change nor read the puzzle, leaving, and the cancel itself.
bool ActsWhileBusy(int id) {
  switch (id) {
    case ID_APP_EXIT:
    case ID_HELP_RULES:
    case ID_HELP_CREATE:
    case ID_HELP_SOLVE:
    case ID_APP_ABOUT:
    case ID_HELP_MORE:
    case ID_HELP_LANGUAGE:
    // Only what the view shows changes.
    case ID_CHECK_MISTAKES:
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
    case ID_JOB_CANCEL:
    // Settings: they change how later presses act, not the puzzle.
    case ID_EDIT_SYMMETRY_NONE:
    case ID_EDIT_SYMMETRY_180:
    case ID_EDIT_SYMMETRY_LEFT_RIGHT:
    case ID_EDIT_SYMMETRY_UP_DOWN:
    case ID_CHECK_LIVE:
      return true;
    default:
      return false;
  }
}

// The items of the specified menus. They keep their specified behaviour and
// are never greyed out; the added items are greyed out while they cannot act.
bool IsSpecifiedItem(int id) {
  switch (id) {
    case ID_FILE_OPEN:
    case ID_FILE_SAVE_AS:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PRINT_SETUP:
    case ID_APP_EXIT:
    case ID_CHANGE_SIZE:
    case ID_HELP_RULES:
    case ID_HELP_CREATE:
    case ID_HELP_SOLVE:
    case ID_APP_ABOUT:
      return true;
    default:
      return false;
  }
}

std::optional<CircleTransform> TransformOf(int id) {
  switch (id) {
    case ID_EDIT_FLIP_LEFT_RIGHT: return CircleTransform::FlipLeftRight;
    case ID_EDIT_FLIP_UP_DOWN: return CircleTransform::FlipUpDown;
    case ID_EDIT_TURN_180: return CircleTransform::Turn180;
    case ID_EDIT_TURN_90: return CircleTransform::Turn90;
    case ID_EDIT_SHIFT_UP: return CircleTransform::ShiftUp;
    case ID_EDIT_SHIFT_DOWN: return CircleTransform::ShiftDown;
    case ID_EDIT_SHIFT_LEFT: return CircleTransform::ShiftLeft;
    case ID_EDIT_SHIFT_RIGHT: return CircleTransform::ShiftRight;
    default: return std::nullopt;
  }
}

}  // namespace

bool CMainFrame::CanAct(int id) const {
  if (IsSpecifiedItem(id)) return true;
  if (!ActsWhileBusy(id) && interaction_->Busy()) return false;
  if (const std::optional<CircleTransform> transform = TransformOf(id)) {
    return interaction_->CanTransformCircles(*transform);
  }
  switch (id) {
    case ID_EDIT_UNDO: return interaction_->CanUndo();
    case ID_EDIT_REDO: return interaction_->CanRedo();
    // An empty clipboard is nothing to paste.
    case ID_EDIT_PASTE: return !QGuiApplication::clipboard()->text().trimmed().isEmpty();
    case ID_CHECK_ANSWER:
    case ID_CHECK_HINT: return interaction_->CanLookAtLines();
    case ID_CHECK_HINT_APPLY: return interaction_->CanApplyHint();
    case ID_CHECK_HINT_DETAIL: return interaction_->CanShowHintDetail();
    case ID_CHECK_OTHER_SOLUTION: return interaction_->CanShowOtherSolution();
    case ID_CHECK_TRIAL_START: return interaction_->CanStartTrial();
    case ID_CHECK_TRIAL_CONFIRM:
    case ID_CHECK_TRIAL_DISCARD: return interaction_->CanEndTrial();
    default: return true;
  }
}

void CMainFrame::GreyOutWhatCannotAct(QMenu* menu) {
  for (QAction* item : menu->actions()) {
    if (item->isSeparator() || item->menu() != nullptr) continue;
    item->setEnabled(CanAct(item->data().toInt()));
  }
}

QAction* CMainFrame::AddCommand(QWidget* owner, const QString& text, int id) {
  auto* action = new QAction(text, this);
  action->setData(id);
  owner->addAction(action);
  if (std::function<void()> handler = Handler(id)) {
    if (!ActsWhileBusy(id)) {
      handler = [this, handler = std::move(handler)] {
        if (!interaction_->Busy()) handler();
      };
    }
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
      interaction_->OnCommand();
      handler();
    });
  }
  return action;
}

// One place routes every command, so a menu item and the key for the same
// command always do the same.
std::function<void()> CMainFrame::Handler(int id) {
  switch (id) {
    case ID_FILE_NEW: return [this] { OnFileNew(); };
    case ID_FILE_OPEN: return [this] { interaction_->OnFileOpen(); };
    // The standard save key saves through the program's own save: the
    // document has nothing of its own to write.
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS: return [this] { interaction_->OnFileSave(); };
    case ID_FILE_PRINT: return [this] { print_->Print(); };
    case ID_FILE_PRINT_PREVIEW: return [this] { print_->Preview(); };
    case ID_FILE_PRINT_SETUP: return [this] { print_->PrinterSetup(); };
    case ID_APP_EXIT: return [this] { close(); };
    case ID_CHANGE_SIZE: return [this] { interaction_->OnChangeSize(); };
    case ID_FILE_SAVE_PICTURE: return [this] { OnSavePicture(); };
    case ID_FILE_PRINT_BOOK: return [this] { book_->PrintBook(); };
    case ID_EDIT_COPY:
      return [this] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(interaction_->PuzzLinkText()));
      };
    case ID_EDIT_COPY_PEARL:
      return [this] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(interaction_->PearlIdText()));
      };
    case ID_EDIT_PASTE:
      return [this] { interaction_->Paste(QGuiApplication::clipboard()->text().toStdString()); };
    case ID_EDIT_UNDO: return [this] { interaction_->OnUndo(); };
    case ID_EDIT_REDO: return [this] { interaction_->OnRedo(); };
    case ID_CHECK_EXACT: return [this] { interaction_->OnExactCheck(); };
    case ID_CHECK_OTHER_SOLUTION: return [this] { interaction_->OnOtherSolution(); };
    case ID_CHECK_ANSWER: return [this] { interaction_->OnCheck(); };
    case ID_CHECK_HINT: return [this] { interaction_->OnHint(); };
    case ID_CHECK_HINT_APPLY: return [this] { interaction_->OnApplyHint(); };
    case ID_CHECK_HINT_DETAIL: return [this] { interaction_->OnHintDetail(); };
    case ID_CHECK_MISTAKES: return [this] { OnShowMistakes(); };
    case ID_CHECK_HAND_CROSSES: return [this] { OnHandCrosses(); };
    case ID_CHECK_TRIAL_START: return [this] { interaction_->OnStartTrial(); };
    case ID_CHECK_TRIAL_CONFIRM: return [this] { interaction_->OnConfirmTrial(); };
    case ID_CHECK_TRIAL_DISCARD: return [this] { interaction_->OnDiscardTrial(); };
    case ID_CHECK_RECORDS:
      return [this] {
        RecordsDialog dialog(*records_, this);
        dialog.exec();
      };
    case ID_CHECK_REPAIR: return [this] { interaction_->OnRepair(); };
    case ID_CHECK_REDUNDANT: return [this] { interaction_->OnRedundant(); };
    case ID_FILE_GENERATE: return [this] { interaction_->OnGenerate(); };
    case ID_HELP_MORE: return [this] { RunDialog<CMoreHelpDialog>(); };
    case ID_HELP_LANGUAGE: return [this] { RunDialog<CLanguageDialog>(); };
    case ID_HELP_RULES: return [this] { RunDialog<CRulesDialog>(); };
    case ID_HELP_CREATE: return [this] { RunDialog<CCreateHelpDialog>(); };
    case ID_HELP_SOLVE: return [this] { RunDialog<CSolveHelpDialog>(); };
    case ID_APP_ABOUT: return [this] { RunDialog<CAboutDialog>(); };
    case ID_JOB_CANCEL: return [this] { interaction_->CancelJob(); };
    case ID_EDIT_SYMMETRY_NONE: return [this] { OnSymmetry(Symmetry::None); };
    case ID_EDIT_SYMMETRY_180: return [this] { OnSymmetry(Symmetry::Turn180); };
    case ID_EDIT_SYMMETRY_LEFT_RIGHT: return [this] { OnSymmetry(Symmetry::LeftRight); };
    case ID_EDIT_SYMMETRY_UP_DOWN: return [this] { OnSymmetry(Symmetry::UpDown); };
    case ID_CHECK_LIVE: return [this] { OnLiveVerdict(); };
    // No handler: the key is taken and nothing happens.
    default:
      if (const std::optional<CircleTransform> transform = TransformOf(id)) return Transform(*transform);
      return {};
  }
}

namespace {

// A menu item: its caption, marked for the catalogue, and its command; a
// separator where there is no caption.
struct MenuItem {
  const char* caption;
  int id;
};
constexpr MenuItem kSeparator{nullptr, 0};

QString Caption(const char* text) { return QCoreApplication::translate("MainFrame", text); }

}  // namespace

void CMainFrame::BuildMenu() {
  QMenuBar* bar = menuBar();
  // The size command stands directly on the bar, which a global menu of the
  // desktop would not keep.
  bar->setNativeMenuBar(false);
  auto fill = [this](QMenu* menu, std::initializer_list<MenuItem> items) {
    for (const MenuItem& item : items) {
      if (item.caption == nullptr) menu->addSeparator();
      else AddCommand(menu, Caption(item.caption), item.id);
    }
    return menu;
  };
  auto addMenu = [bar, fill](const char* title, std::initializer_list<MenuItem> items) {
    return fill(bar->addMenu(Caption(title)), items);
  };

  QMenu* file = addMenu(QT_TRANSLATE_NOOP("MainFrame", "ﾌｧｲﾙ(&F)"), {
      {QT_TRANSLATE_NOOP("MainFrame", "問題を読み込む(&O)"), ID_FILE_OPEN},
      {QT_TRANSLATE_NOOP("MainFrame", "問題を保存する(&S)"), ID_FILE_SAVE_AS},
      kSeparator,
      {QT_TRANSLATE_NOOP("MainFrame", "印刷(&P)"), ID_FILE_PRINT},
      {QT_TRANSLATE_NOOP("MainFrame", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"), ID_FILE_PRINT_PREVIEW},
      {QT_TRANSLATE_NOOP("MainFrame", "ﾌﾟﾘﾝﾀの設定(&R)"), ID_FILE_PRINT_SETUP},
      {QT_TRANSLATE_NOOP("MainFrame", "画像として保存(&I)..."), ID_FILE_SAVE_PICTURE},
      {QT_TRANSLATE_NOOP("MainFrame", "問題を自動作成(&G)..."), ID_FILE_GENERATE},
      {QT_TRANSLATE_NOOP("MainFrame", "問題集を印刷(&B)..."), ID_FILE_PRINT_BOOK},
      kSeparator,
      {QT_TRANSLATE_NOOP("MainFrame", "終了(&X)"), ID_APP_EXIT},
  });

  AddCommand(bar, Caption(QT_TRANSLATE_NOOP("MainFrame", "ｻｲｽﾞ変更(&S)")), ID_CHANGE_SIZE);

  // The keys are the accelerators' (one key, one action); the items only
  // show them.
  QMenu* edit = addMenu(QT_TRANSLATE_NOOP("MainFrame", "編集(&E)"), {
      {QT_TRANSLATE_NOOP("MainFrame", "元に戻す(&U)\tCtrl+Z"), ID_EDIT_UNDO},
      {QT_TRANSLATE_NOOP("MainFrame", "やり直し(&R)\tCtrl+Y"), ID_EDIT_REDO},
      kSeparator,
      {QT_TRANSLATE_NOOP("MainFrame", "URL をコピー(&C)\tCtrl+C"), ID_EDIT_COPY},
      {QT_TRANSLATE_NOOP("MainFrame", "Pearl ID をコピー(&P)"), ID_EDIT_COPY_PEARL},
      {QT_TRANSLATE_NOOP("MainFrame", "貼り付け(&V)\tCtrl+V"), ID_EDIT_PASTE},
      kSeparator,
  });
  auto addSubmenu = [fill](QMenu* menu, const char* title, std::initializer_list<MenuItem> items) {
    return fill(menu->addMenu(Caption(title)), items);
  };
  // The composer's edits of the circles, in creation mode.
  addSubmenu(edit, QT_TRANSLATE_NOOP("MainFrame", "変形(&T)"), {
      {QT_TRANSLATE_NOOP("MainFrame", "左右反転(&L)"), ID_EDIT_FLIP_LEFT_RIGHT},
      {QT_TRANSLATE_NOOP("MainFrame", "上下反転(&V)"), ID_EDIT_FLIP_UP_DOWN},
      {QT_TRANSLATE_NOOP("MainFrame", "180°回転(&H)"), ID_EDIT_TURN_180},
      {QT_TRANSLATE_NOOP("MainFrame", "90°回転(&N)"), ID_EDIT_TURN_90},
  });
  addSubmenu(edit, QT_TRANSLATE_NOOP("MainFrame", "丸をずらす(&M)"), {
      {QT_TRANSLATE_NOOP("MainFrame", "上へ(&U)"), ID_EDIT_SHIFT_UP},
      {QT_TRANSLATE_NOOP("MainFrame", "下へ(&D)"), ID_EDIT_SHIFT_DOWN},
      {QT_TRANSLATE_NOOP("MainFrame", "左へ(&L)"), ID_EDIT_SHIFT_LEFT},
      {QT_TRANSLATE_NOOP("MainFrame", "右へ(&R)"), ID_EDIT_SHIFT_RIGHT},
  });
  addSubmenu(edit, QT_TRANSLATE_NOOP("MainFrame", "対称に置く(&Y)"), {
      {QT_TRANSLATE_NOOP("MainFrame", "しない(&N)"), ID_EDIT_SYMMETRY_NONE},
      {QT_TRANSLATE_NOOP("MainFrame", "180°回転(&H)"), ID_EDIT_SYMMETRY_180},
      {QT_TRANSLATE_NOOP("MainFrame", "左右対称(&L)"), ID_EDIT_SYMMETRY_LEFT_RIGHT},
      {QT_TRANSLATE_NOOP("MainFrame", "上下対称(&V)"), ID_EDIT_SYMMETRY_UP_DOWN},
  });
  auto* symmetry = new QActionGroup(this);
  for (const int id : kSymmetryIds) {
    QAction* item = Command(id);
    item->setCheckable(true);
    symmetry->addAction(item);
  }
  Command(ID_EDIT_SYMMETRY_NONE)->setChecked(true);

  QMenu* check = addMenu(QT_TRANSLATE_NOOP("MainFrame", "検査(&C)"), {
      {QT_TRANSLATE_NOOP("MainFrame", "厳密に判定(&E)\tCtrl+E"), ID_CHECK_EXACT},
      {QT_TRANSLATE_NOOP("MainFrame", "もう一つの解(&A)\tF7"), ID_CHECK_OTHER_SOLUTION},
      kSeparator,
      {QT_TRANSLATE_NOOP("MainFrame", "答え合わせ(&K)"), ID_CHECK_ANSWER},
      {QT_TRANSLATE_NOOP("MainFrame", "ヒント(&H)\tH"), ID_CHECK_HINT},
      {QT_TRANSLATE_NOOP("MainFrame", "ヒントの手を打つ(&P)\tShift+H"), ID_CHECK_HINT_APPLY},
      {QT_TRANSLATE_NOOP("MainFrame", "詳しく(&W)"), ID_CHECK_HINT_DETAIL},
      {QT_TRANSLATE_NOOP("MainFrame", "間違いを表示(&M)"), ID_CHECK_MISTAKES},
      {QT_TRANSLATE_NOOP("MainFrame", "右クリックで×を置く(&X)"), ID_CHECK_HAND_CROSSES},
      kSeparator,
      {QT_TRANSLATE_NOOP("MainFrame", "仮置きを始める(&T)\tT"), ID_CHECK_TRIAL_START},
      {QT_TRANSLATE_NOOP("MainFrame", "仮置きを確定(&F)"), ID_CHECK_TRIAL_CONFIRM},
      {QT_TRANSLATE_NOOP("MainFrame", "仮置きを破棄(&D)"), ID_CHECK_TRIAL_DISCARD},
      {QT_TRANSLATE_NOOP("MainFrame", "記録(&S)..."), ID_CHECK_RECORDS},
      kSeparator,
      {QT_TRANSLATE_NOOP("MainFrame", "一意にする候補(&R)..."), ID_CHECK_REPAIR},
      {QT_TRANSLATE_NOOP("MainFrame", "不要な丸(&N)"), ID_CHECK_REDUNDANT},
      kSeparator,
      {QT_TRANSLATE_NOOP("MainFrame", "作りながら判定(&L)"), ID_CHECK_LIVE},
  });
  mistakes_ = Command(ID_CHECK_MISTAKES);
  mistakes_->setCheckable(true);
  handCrosses_ = Command(ID_CHECK_HAND_CROSSES);
  handCrosses_->setCheckable(true);
  live_ = Command(ID_CHECK_LIVE);
  live_->setCheckable(true);

  QMenu* help = addMenu(QT_TRANSLATE_NOOP("MainFrame", "ﾍﾙﾌﾟ(&H)"), {
      {QT_TRANSLATE_NOOP("MainFrame", "ﾙｰﾙ説明(&R)"), ID_HELP_RULES},
      kSeparator,
      {QT_TRANSLATE_NOOP("MainFrame", "操作説明(作成時)(&M)"), ID_HELP_CREATE},
      {QT_TRANSLATE_NOOP("MainFrame", "操作説明(解答時)(&A)"), ID_HELP_SOLVE},
      kSeparator,
      {QT_TRANSLATE_NOOP("MainFrame", "ﾊﾞｰｼﾞｮﾝ情報(&V)"), ID_APP_ABOUT},
      kSeparator,
      {QT_TRANSLATE_NOOP("MainFrame", "その他の機能(&X)"), ID_HELP_MORE},
  });
  // In both languages in either, for a user who cannot read the other.
  AddCommand(help, QStringLiteral("言語 / Language(&L)"), ID_HELP_LANGUAGE);

  // Qt's own measure of a menu leaves a few pixels too little for Japanese
  // captions with a mnemonic, and the widest item ("問題を読み込む(&O)") came
  // out cut short with an ellipsis; two average characters more are enough.
  for (QMenu* menu : {file, edit, check, help}) {
    menu->setMinimumWidth(menu->sizeHint().width() + 2 * menu->fontMetrics().averageCharWidth());
  }
  // Each time a menu opens, its added items show whether they can act.
  for (QMenu* menu : bar->findChildren<QMenu*>()) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { GreyOutWhatCannotAct(menu); });
  }
}

void CMainFrame::BuildAccelerators() {
  struct Accelerator {
    QKeySequence key;
    int id;
  };
  const Accelerator table[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
      {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
      {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
      {QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT},
      {QKeySequence(Qt::CTRL | Qt::Key_Z), ID_EDIT_UNDO},
      {QKeySequence(Qt::CTRL | Qt::Key_X), ID_EDIT_CUT},
      {QKeySequence(Qt::CTRL | Qt::Key_C), ID_EDIT_COPY},
      {QKeySequence(Qt::CTRL | Qt::Key_V), ID_EDIT_PASTE},
      {QKeySequence(Qt::ALT | Qt::Key_Backspace), ID_EDIT_UNDO},
      {QKeySequence(Qt::SHIFT | Qt::Key_Delete), ID_EDIT_CUT},
      {QKeySequence(Qt::CTRL | Qt::Key_Insert), ID_EDIT_COPY},
      {QKeySequence(Qt::SHIFT | Qt::Key_Insert), ID_EDIT_PASTE},
      {QKeySequence(Qt::Key_F6), ID_NEXT_PANE},
      {QKeySequence(Qt::SHIFT | Qt::Key_F6), ID_PREV_PANE},
      {QKeySequence(Qt::Key_Escape), ID_JOB_CANCEL},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), ID_EDIT_REDO},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), ID_EDIT_REDO},
      {QKeySequence(Qt::Key_H), ID_CHECK_HINT},
      {QKeySequence(Qt::SHIFT | Qt::Key_H), ID_CHECK_HINT_APPLY},
      {QKeySequence(Qt::Key_T), ID_CHECK_TRIAL_START},
      {QKeySequence(Qt::CTRL | Qt::Key_E), ID_CHECK_EXACT},
      {QKeySequence(Qt::Key_F7), ID_CHECK_OTHER_SOLUTION},
  };
  for (const Accelerator& a : table) {
    QAction* action = AddCommand(this, QString(), a.id);
    action->setShortcut(a.key);
    action->setShortcutContext(Qt::WindowShortcut);
  }
}

QAction* CMainFrame::Command(int id) const {
  const QList<QAction*> all = findChildren<QAction*>();
  for (QAction* action : all) {
    if (action->data().toInt() == id && !action->menu()) return action;
  }
  return nullptr;
}

// The new document holds nothing, so only the view's scroll range starts
// over; the board stays as it is, and there is never anything to save.
void CMainFrame::OnFileNew() { view_->OnInitialUpdate(); }

void CMainFrame::OnSavePicture() {
  if (const std::optional<PictureChoice> choice = ChoosePicture(this)) {
    WriteBoardPicture(this, state_, *choice, interaction_->Marks());
  }
}

void CMainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && interaction_) {
    interaction_->SetMinimised(isMinimized());
  }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  const bool file = data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile();
  if (file || data->hasText()) event->acceptProposedAction();
}

// A dropped file opens as if chosen in the open dialog; dropped text is
// pasted. Nothing happens while a job runs, as for every command that
// changes the puzzle.
void CMainFrame::dropEvent(QDropEvent* event) {
  if (interaction_->Busy()) return;
  // Like a command, a drop ends the marks of a check or a hint.
  interaction_->OnCommand();
  const QMimeData* data = event->mimeData();
  if (data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile()) {
    interaction_->OpenFile(QFile::encodeName(data->urls().front().toLocalFile()).toStdString());
  } else if (data->hasText()) {
    interaction_->DropText(data->text().toStdString());
  } else {
    return;
  }
  event->acceptProposedAction();
}

template <typename Dialog>
void CMainFrame::RunDialog() {
  Dialog dialog(this);
  dialog.exec();
}

namespace {
const QString kShowMistakesKey = QStringLiteral("Settings/ShowMistakes");
const QString kHandCrossesKey = QStringLiteral("Settings/HandCrosses");
const QString kSymmetryKey = QStringLiteral("Settings/Symmetry");
const QString kLiveVerdictKey = QStringLiteral("Settings/LiveVerdict");
}  // namespace

void CMainFrame::LoadSettings() {
  QSettings settings;
  const bool show = settings.value(kShowMistakesKey, false).toBool();
  mistakes_->setChecked(show);
  interaction_->SetShowMistakes(show);
  const bool crosses = settings.value(kHandCrossesKey, false).toBool();
  handCrosses_->setChecked(crosses);
  interaction_->SetHandCrosses(crosses);
  const int symmetry = settings.value(kSymmetryKey, 0).toInt();
  if (symmetry >= 0 && symmetry < static_cast<int>(std::size(kSymmetryIds))) {
    Command(kSymmetryIds[symmetry])->setChecked(true);
    interaction_->SetSymmetry(static_cast<Symmetry>(symmetry));
  }
  live_->setChecked(settings.value(kLiveVerdictKey, false).toBool());
  OnLiveVerdict();
}

void CMainFrame::OnHandCrosses() {
  const bool on = handCrosses_->isChecked();
  interaction_->SetHandCrosses(on);
  QSettings().setValue(kHandCrossesKey, on);
}

std::function<void()> CMainFrame::Transform(CircleTransform transform) {
  return [this, transform] { interaction_->OnTransform(transform); };
}

void CMainFrame::OnSymmetry(Symmetry symmetry) {
  interaction_->SetSymmetry(symmetry);
  QSettings().setValue(kSymmetryKey, static_cast<int>(symmetry));
}

void CMainFrame::OnLiveVerdict() {
  const bool on = live_->isChecked();
  interaction_->SetLiveVerdict(on);
  QSettings().setValue(kLiveVerdictKey, on);
  // The second status line exists only while the setting is on, so that
  // the window is otherwise the one without a status bar.
  if (on && !liveLine_) {
    liveLine_ = new QLabel(this);
    liveLine_->setObjectName(QStringLiteral("LiveVerdict"));
    statusBar()->addWidget(liveLine_, 1);
    statusBar()->setSizeGripEnabled(false);
  }
  if (liveLine_) statusBar()->setVisible(on);
  UpdateLiveLine();
}

void CMainFrame::UpdateLiveLine() {
  interaction_->SyncLive();
  if (liveLine_) liveLine_->setText(QString::fromStdString(interaction_->LiveText()));
}

void CMainFrame::OnShowMistakes() {
  const bool show = mistakes_->isChecked();
  interaction_->SetShowMistakes(show);
  QSettings().setValue(kShowMistakesKey, show);
}

void CMainFrame::OpenAfterFirstPaint(const std::string& path, std::function<void()> opened) {
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(view_, &CTobiraView::Painted, this, [this, path, opened, connection] {
    if (state_.layoutState != LAYOUT_PAINTED) return;
    disconnect(*connection);
    // After the paint has returned, so the reader's repaint request is a new one.
    QTimer::singleShot(0, this, [this, path, opened] {
      if (interaction_->OpenFile(path) && opened) opened();
    });
  });
}

}  // namespace tobira::app
