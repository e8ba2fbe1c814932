#include "app/qt_japanese.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QStandardPaths>

#include <cstring>

namespace tobira::app {

namespace {

struct Entry {
  const char* context;
  const char* source;
  const char* japanese;
};

// Found by asking the catalogue for every text the program's dialogs show.
constexpr Entry kEntries[] = {
    {"QAbstractFileIconProvider", "Folder", "フォルダー"},
    {"QAbstractFileIconProvider", "Drive", "ドライブ"},
    {"QAbstractFileIconProvider", "Shortcut", "ショートカット"},
    {"QAbstractFileIconProvider", "Unknown", "不明"},
    // The help of the command line (Qt's catalogue has only the version's).
    {"QCommandLineParser", "Displays help on commandline options.",
     "コマンドラインオプションのヘルプを表示する。"},
    {"QCommandLineParser", "Displays help including Qt specific options.",
     "Qt 固有のオプションも含めたヘルプを表示する。"},
    {"QPrintSettingsOutput", "Pages", "ページ指定"},
    {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
    {"QPrintSettingsOutput", "Off", "オフ"},
    {"QPrintSettingsOutput", "Long side binding", "長辺とじ"},
    {"QPrintSettingsOutput", "Short side binding", "短辺とじ"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
     "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "印刷するページまたは範囲をカンマで区切って指定します。範囲はハイフンでつないだ 2 つの数で"
     "指定します。例: 3,5-7,9 は 3、5、6、7、9 ページを印刷します。"},
};

}  // namespace

// Both context and source text must match an entry exactly, so a changed character in Qt's English
// text means no match. The disambiguation and the number are ignored.
QString MissingQtTranslations::translate(const char* context, const char* sourceText,
                                         const char*, int) const {
  if (context == nullptr || sourceText == nullptr) return {};
  for (const Entry& e : kEntries) {
    if (std::strcmp(context, e.context) == 0 && std::strcmp(sourceText, e.source) == 0) {
      return QString::fromUtf8(e.japanese);
    }
  }
  // A null string tells Qt that this translator has no answer, and it goes on to the one installed
  // before.
  return {};
}

QVariant FileSizesInProgramLocale::data(const QModelIndex& index, int role) const {
  // The columns of QFileSystemModel that it writes in the system's locale:
  // the size, for files (folders show none), and the date.
  constexpr int kSizeColumn = 1;
  constexpr int kDateColumn = 3;
  // Null when the source is another kind of model; every cell then goes to the base class.
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role == Qt::DisplayRole && files != nullptr) {
    // The file model understands only its own indexes, so the proxy's index is mapped before
    // isDir, size or lastModified is called.
    const QModelIndex source = mapToSource(index);
    if (index.column() == kSizeColumn && !files->isDir(source)) {
      return QLocale().formattedDataSize(files->size(source));
    }
    if (index.column() == kDateColumn) {
      return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    }
  }
  return QIdentityProxyModel::data(index, role);
}

void UseOwnMimeTypeUnlessInstalled(const char* argv0) {
  // The folders the type would be installed in: the user's and the
  // system's data folders, as the MIME database searches them.
  QStringList dirs;
  const QByteArray home = qgetenv("XDG_DATA_HOME");
  dirs << (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share")
                          : QFile::decodeName(home));
  QByteArray system = qgetenv("XDG_DATA_DIRS");
  // Setting the variable replaces the standard default, so the default is spelled out here and
  // kept in the value written at the end.
  if (system.isEmpty()) system = "/usr/local/share:/usr/share";
  for (const QByteArray& d : system.split(':')) {
    // An empty item would turn into a search from the root, "/mime/packages/tobira.xml".
    if (!d.isEmpty()) dirs << QFile::decodeName(d);
  }
  for (const QString& d : dirs) {
    if (QFileInfo::exists(d + QStringLiteral("/mime/packages/tobira.xml"))) return;
  }
  const QString own =
      QFileInfo(QFile::decodeName(argv0)).absolutePath() + QStringLiteral("/share");
  // Without the bundled file the environment stays as it was.
  if (!QFileInfo::exists(own + QStringLiteral("/mime/packages/tobira.xml"))) return;
  // With the program in /opt/tobira and the variable unset, the result is
  // "/opt/tobira/share:/usr/local/share:/usr/share".
  qputenv("XDG_DATA_DIRS", QFile::encodeName(own) + ':' + system);
}

}  // namespace tobira::app
