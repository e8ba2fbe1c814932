// The program's one window: the menu bar, the accelerators, and the view of
// the board in the middle; no status bar and no tool bar. Routes every
// command to its handler.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>

#include "board/puzzle_state.h"
#include "interaction/circle_edits.h"

class QAction;
class QMenu;
class QLabel;

namespace tobira {
class Interaction;
}

namespace tobira::app {

class CTobiraView;
class BookCommands;
class PrintCommands;
class QtDialogServices;
class SettingsRecordStore;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(PuzzleState& state, QWidget* parent = nullptr);
  ~CMainFrame() override;

  CTobiraView* View() const { return view_; }
  Interaction& GetInteraction() const { return *interaction_; }

  // The action of a menu command or accelerator, by command id; the first
  // one when a command has both (the menu item comes first).
  QAction* Command(int id) const;

  // Reads a puzzle file with the program's reader once the first paint has
  // set up the board (a file named on the command line).
  // path is the file's name in the system's own bytes; opened runs once the
  // file was read (not when it could not be).
  void OpenAfterFirstPaint(const std::string& path, std::function<void()> opened = {});

  // Whether the menu item of the command can act now. The specified items
  // always can (they do what they are specified to do, or nothing, by
  // themselves); an added item cannot while a job runs (unless it acts then
  // too) or while there is nothing for it to do.
  bool CanAct(int id) const;

  // Applies the user's settings kept from earlier runs ("間違いを表示",
  // "対称に置く", "作りながら判定").
  void LoadSettings();

 protected:
  // Closing the window cancels a running job, then closes.
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // The time of a solve does not count while the window is minimised.
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenu();
  void BuildAccelerators();
  // A new action for the command, connected to the command's handler.
  QAction* AddCommand(QWidget* owner, const QString& text, int id);
  // What the command does; empty for a command the program takes and ignores.
  std::function<void()> Handler(int id);

  void GreyOutWhatCannotAct(QMenu* menu);
  void OnFileNew();
  void OnSavePicture();
  void OnShowMistakes();
  void OnHandCrosses();
  std::function<void()> Transform(CircleTransform transform);
  void OnSymmetry(Symmetry symmetry);
  void OnLiveVerdict();
  // The line of "作りながら判定" below the view, brought up to date.
  void UpdateLiveLine();
  template <typename Dialog>
  void RunDialog();

  PuzzleState& state_;
  CTobiraView* view_;
  std::unique_ptr<QtDialogServices> dialogs_;
  std::unique_ptr<Interaction> interaction_;
  std::unique_ptr<PrintCommands> print_;
  std::unique_ptr<BookCommands> book_;
  std::unique_ptr<SettingsRecordStore> records_;
  QAction* mistakes_ = nullptr;
  QAction* handCrosses_ = nullptr;
  QAction* live_ = nullptr;
  QLabel* liveLine_ = nullptr;
};

}  // namespace tobira::app
