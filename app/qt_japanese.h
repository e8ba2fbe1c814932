// What Qt's own dialogs need beyond Debian's Japanese catalogue of Qt
// (qtbase_ja) to speak Japanese throughout: the texts the catalogue lacks,
// file sizes in the program's locale, and the type of puzzle files.
#pragma once

#include <QIdentityProxyModel>
#include <QTranslator>

namespace tobira::app {

// The Japanese for the texts of Qt's dialogs that qtbase_ja does not have
// (the file dialog's "Folder", the print dialog's "Pages" and its two-sided
// choices). Installed after Qt's catalogue, so it is asked first; it knows
// only those texts and leaves every other one to Qt's catalogue.
class MissingQtTranslations : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;
  bool isEmpty() const override { return false; }
};

// For a file dialog's model: shows the sizes and dates in the program's
// locale ("2 バイト", "2026/12/18 20:04") instead of the system's ("2 bytes",
// "18 Dec 2026"), which Qt's file model uses whatever locale the program sets.
class FileSizesInProgramLocale : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

// Puts the folder beside the program that holds the MIME type of puzzle
// files (share/mime/packages/tobira.xml) first in XDG_DATA_DIRS, unless the
// type is installed: without it the file dialog calls every puzzle file of
// unknown type. Must run before the first MIME lookup, and so before the
// application object is made.
void UseOwnMimeTypeUnlessInstalled(const char* argv0);

}  // namespace tobira::app
