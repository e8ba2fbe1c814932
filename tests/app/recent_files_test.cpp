// The recent-file list of 4 entries in the settings.
#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include "app/recent_files.h"
#include "app_test_support.h"

namespace tobira::app {
namespace {

TEST(RecentFileList, KeepsTheFourNewestWithoutDuplicatesAcrossRuns) {
  support::SetUpOnce();
  QSettings().remove(QStringLiteral("Recent File List"));
  RecentFileList list;
  list.Load();
  EXPECT_TRUE(list.Files().isEmpty());
  for (const char* f : {"/p/a.tbr", "/p/b.tbr", "/p/c.tbr", "/p/a.tbr", "/p/d.tbr", "/p/e.tbr"})
    list.Add(QString::fromLatin1(f));
  const QStringList want{"/p/e.tbr", "/p/d.tbr", "/p/a.tbr", "/p/c.tbr"};
  EXPECT_EQ(list.Files(), want);
  list.Save();
  RecentFileList again;
  again.Load();
  EXPECT_EQ(again.Files(), want);
  QSettings settings;
  EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(), want[0]);
  EXPECT_FALSE(settings.contains(QStringLiteral("Recent File List/File5")));
  // A relative name is kept as the absolute path it names.
  again.Add(QStringLiteral("x.tbr"));
  EXPECT_EQ(again.Files().front(), QDir::current().absoluteFilePath(QStringLiteral("x.tbr")));
}

}  // namespace
}  // namespace tobira::app
