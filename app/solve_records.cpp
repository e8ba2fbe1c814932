/*
 * Keeps solve records as strings in the program's settings and lists them in a dialog. Each store
 * call opens its own QSettings on one shared group, so the store object holds no state. QSettings
 * finds its place by the application and organization names, so these must be set before the first
 * call. The dialog reads the records once, in its constructor, and an open table does not follow
 * later changes.
 */
#include "app/solve_records.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/messages.h"
#include "interaction/solve_record.h"

namespace tobira::app {

namespace {
// A URL holds '/' and ':', which QSettings would read as groups; the key is
// kept percent-encoded.
const QString kGroup = QStringLiteral("Records");

// "a/b:c" becomes "a%2Fb%3Ac": pure ASCII, so the Latin-1 step loses nothing.
QString Encode(const std::string& key) {
  return QString::fromLatin1(QByteArray::fromStdString(key).toPercentEncoding());
}
}  // namespace

std::optional<std::string> SettingsRecordStore::Get(const std::string& key) const {
  QSettings settings;
  settings.beginGroup(kGroup);
  const QVariant value = settings.value(Encode(key));
  // An invalid value means the key is absent; a stored empty string is valid and is returned as
  // such.
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

void SettingsRecordStore::Set(const std::string& key, const std::string& value) {
  QSettings settings;
  settings.beginGroup(kGroup);
  settings.setValue(Encode(key), QString::fromStdString(value));
}

std::vector<std::string> SettingsRecordStore::Keys() const {
  QSettings settings;
  settings.beginGroup(kGroup);
  std::vector<std::string> keys;
  // childKeys lists direct entries only, which suffices because an encoded key has no slash to
  // open a subgroup.
  for (const QString& k : settings.childKeys()) {
    keys.push_back(QByteArray::fromPercentEncoding(k.toLatin1()).toStdString());
  }
  return keys;
}

RecordsDialog::RecordsDialog(const platform::RecordStore& store, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QCoreApplication::translate("Records", "記録"));
  auto records = AllRecords(store);
  // Equal times fall back to the key, so the order is stable between openings: 65 s "b", 40 s "c",
  // 65 s "a" lists c, a, b.
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return a.second.bestSeconds != b.second.bestSeconds ? a.second.bestSeconds < b.second.bestSeconds
                                                        : a.first < b.first;
  });
  auto* layout = new QVBoxLayout(this);
  if (records.empty()) {
    layout->addWidget(new QLabel(QCoreApplication::translate("Records", "まだ解いた問題はありません。"), this));
  } else {
    auto* table = new QTableWidget(static_cast<int>(records.size()), 3, this);
    table->setObjectName(QStringLiteral("records"));
    table->setHorizontalHeaderLabels({QCoreApplication::translate("Records", "問題"),
                                      QCoreApplication::translate("Records", "最高記録"),
                                      QCoreApplication::translate("Records", "正解した回数")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    for (int row = 0; row < static_cast<int>(records.size()); ++row) {
      const auto& [key, record] = records[row];
      table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(key)));
      auto* best = new QTableWidgetItem(QString::fromStdString(FormatDuration(record.bestSeconds)));
      best->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(row, 1, best);
      auto* count = new QTableWidgetItem(QString::number(record.solves));
      count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(row, 2, count);
    }
    table->resizeColumnsToContents();
    // Columns totalling 500 pixels ask for 524; 1200 is capped at 900, so a long key cannot force
    // a huge window.
    table->setMinimumWidth(std::min(900, table->horizontalHeader()->length() + 24));
    layout->addWidget(table);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close has the reject role, so it arrives here as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace tobira::app
