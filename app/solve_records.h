// The record of solves in the window: kept in the settings under
// "Records/", and listed by 検査 › "記録(&L)...".
#pragma once

#include <QDialog>

#include "platform/record_store.h"

namespace tobira::app {

class SettingsRecordStore : public platform::RecordStore {
 public:
  std::optional<std::string> Get(const std::string& key) const override;
  void Set(const std::string& key, const std::string& value) override;
  std::vector<std::string> Keys() const override;
};

// The table of every puzzle solved by hand: the puzzle's URL, the number of
// solves and the best time, the best first.
class RecordsDialog : public QDialog {
  Q_OBJECT
 public:
  RecordsDialog(const platform::RecordStore& store, QWidget* parent = nullptr);
};

}  // namespace tobira::app
