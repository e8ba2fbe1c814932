// The recent-file list of 4 entries kept in the program's settings. The
// program shows no menu for it; a file opened from the command line goes to
// its top, as a framework records the documents it opens.
#pragma once

#include <QString>
#include <QStringList>

namespace tobira::app {

class RecentFileList {
 public:
  static constexpr int kSize = 4;

  void Load();
  void Save() const;
  void Add(const QString& path);
  const QStringList& Files() const { return files_; }

 private:
  QStringList files_;
};

}  // namespace tobira::app
