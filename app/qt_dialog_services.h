// The dialogs the puzzle logic can ask for, on Qt: the size dialog, the open
// and save dialogs for puzzle files, and message boxes.
#pragma once

#include "platform/view_window.h"

class QWidget;

namespace tobira::app {

class QtDialogServices : public platform::DialogServices {
 public:
  explicit QtDialogServices(QWidget* parent) : parent_(parent) {}

  bool RunSizeDialog(int& width, int& height) override;
  std::optional<std::size_t> ChooseSuggestion(const std::vector<std::string>& lines) override;
  bool RunGenerateDialog(platform::GenerateChoice& choice) override;
  std::optional<std::string> ChooseOpenPath() override;
  std::optional<std::string> ChooseSavePath() override;
  void ShowError(const std::string& message) override;
  void ShowMessage(const std::string& message) override;
  void ShowNotice(const std::string& message) override;
  void ShowHintNotice(const std::string& message) override;
  std::string Translate(const char* context, const char* text) const override;

 private:
  QWidget* parent_;
};

}  // namespace tobira::app
