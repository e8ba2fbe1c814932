/*
 * Saves the board as a PNG or SVG picture in two steps. ChoosePicture asks for the file and the
 * cell size and returns nothing when the user cancels; WriteBoardPicture takes that choice,
 * encodes the whole picture in memory and then writes it out. The path travels between them in the
 * system's own file name encoding, and its ending alone decides the format.
 */
#include "app/picture_commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "app/file_dialogs.h"
#include "app/language.h"
#include "app/messages.h"
#include "formats/puzzle_file_io.h"
#include "interaction/commands.h"
#include "render/board_picture.h"
#include "render/qt/qt_board_picture.h"

namespace tobira::app {

std::optional<PictureChoice> ChoosePicture(QWidget* parent) {
  QFileDialog dialog(parent, QCoreApplication::translate("PictureCommands", "画像として保存"));
  SetUpFileDialog(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QString png = QCoreApplication::translate("PictureCommands", "PNG 画像 (*.png)");
  const QString svg = QCoreApplication::translate("PictureCommands", "SVG 画像 (*.svg)");
  dialog.setNameFilters({png, svg});
  dialog.setDefaultSuffix(QStringLiteral("png"));
  // The chosen filter only supplies the ending for a name typed without one: "board" becomes
  // "board.svg" under the SVG filter, while "board.png" keeps its ending and is written as PNG.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    dialog.setDefaultSuffix(filter == svg ? QStringLiteral("svg") : QStringLiteral("png"));
  });
  // Qt's own dialog lays itself out in a grid; the cell size takes a row
  // below the file type.
  auto* spin = new QSpinBox(&dialog);
  spin->setObjectName(QStringLiteral("cellSize"));
  spin->setRange(render::kMinPictureCell, render::kMaxPictureCell);
  spin->setValue(render::kDefaultPictureCell);
  spin->setSuffix(QCoreApplication::translate("PictureCommands", " ピクセル"));
  auto* label = new QLabel(QCoreApplication::translate("PictureCommands", "マスの大きさ(&C):"), &dialog);
  label->setBuddy(spin);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    // Read once before adding, because the label itself raises rowCount(): with 4 rows both
    // widgets go into row 4, side by side.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(spin, row, 1, Qt::AlignLeft);
  }
  // A cancelled dialog leaves here, before RememberFolder, so its folder is not remembered.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  RememberFolder(dialog);
  // The spin box belongs to the dialog, so its value has to be read before the dialog goes out of
  // scope.
  return PictureChoice{QFile::encodeName(files.front()).toStdString(), spin->value()};
}

bool WriteBoardPicture(QWidget* parent, const PuzzleState& state, const PictureChoice& choice,
                       const BoardMarks& marks) {
  const QString name = QFile::decodeName(QByteArray::fromStdString(choice.path));
  // "BOARD.SVG" gives SVG; "board.svg.png" or a name with no ending gives PNG.
  const render::PictureFormat format = name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                                           ? render::PictureFormat::Svg
                                           : render::PictureFormat::Png;
  std::vector<std::uint8_t> bytes;
  std::string message;
  // Encoding comes first, so a failure here returns before the file on disk is touched.
  if (!render::EncodeBoardPicture(state, format, choice.cell, bytes, message, marks)) {
    ShowMessage(parent, QCoreApplication::translate("PictureCommands", "画像を作れませんでした。"));
    return false;
  }
  const SaveResult saved = ReplaceFileContents(choice.path, bytes);
  if (!saved.ok) {
    ShowMessage(parent, QString::fromStdString(
                            WriteFailureMessage(LookUpText("PictureCommands", QT_TRANSLATE_NOOP("PictureCommands", "画像を保存できませんでした。")),
                                                choice.path, saved, LookUpText)));
    return false;
  }
  return true;
}

}  // namespace tobira::app
