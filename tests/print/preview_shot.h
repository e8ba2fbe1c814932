// The page of an open print preview as the screen shows it.
#pragma once

#include <QApplication>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QSize>
#include <QWidget>

namespace tobira::pixels {

// Resizes the preview dialog, fits its page into the view and grabs the
// view; a null image when the dialog has no preview.
inline QImage PreviewShot(QWidget* dialog, QSize size) {
  auto* widget = dialog->findChild<QPrintPreviewWidget*>();
  if (widget == nullptr) return QImage();
  dialog->resize(size);
  widget->fitInView();
  widget->updatePreview();
  QApplication::processEvents();
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace tobira::pixels
