/*
 * Keeps a most-recent-first list of absolute paths in memory, which Load fills from the settings
 * and Save writes back.
 */
#include "app/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace tobira::app {

namespace {
const QString kGroup = QStringLiteral("Recent File List");
QString Key(int i) { return QStringLiteral("File%1").arg(i + 1); }
}  // namespace

void RecentFileList::Load() {
  QSettings settings;
  settings.beginGroup(kGroup);
  files_.clear();
  for (int i = 0; i < kSize; ++i) {
    const QString path = settings.value(Key(i)).toString();
    if (!path.isEmpty()) files_.append(path);
  }
}

void RecentFileList::Save() const {
  QSettings settings;
  settings.beginGroup(kGroup);
  for (int i = 0; i < kSize; ++i) {
    // Removing the keys past the end keeps older entries from returning at the next Load.
    if (i < files_.size()) settings.setValue(Key(i), files_[i]);
    else settings.remove(Key(i));
  }
}

void RecentFileList::Add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // A path already listed moves up instead of appearing twice: adding C to A, B, C, D gives C, A,
  // B, D.
  files_.removeAll(absolute);
  files_.prepend(absolute);
  while (files_.size() > kSize) files_.removeLast();
}

}  // namespace tobira::app
