/*
 * Turns a board into PNG or SVG bytes in memory. EncodeBoardPicture sizes the canvas from the
 * board and cell, then hands an image or an SVG generator to Paint, which draws the same shapes on
 * either. Both formats collect in one buffer, copied to the caller at the end.
 */
#include "render/qt/qt_board_picture.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "board/puzzle_state.h"
#include "platform/qt/qt_device_context.h"
#include "render/board_picture.h"
#include "render/print_page.h"

namespace tobira::render {
namespace {

bool Paint(const PuzzleState& state, QPaintDevice& device, const QSize& size, int cell,
           const BoardMarks& marks) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // A new QImage holds uninitialised pixels, so the whole canvas is filled before the board is
  // drawn.
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  {
    // The block destroys the device context before painter.end(), as the context draws through
    // that painter.
    platform::QtDeviceContext dc(painter);
    DrawBoardPicture(state, dc, cell, marks);
  }
  return painter.end();
}

}  // namespace

bool EncodeBoardPicture(const PuzzleState& state, PictureFormat format, int cell,
                        std::vector<std::uint8_t>& bytes, std::string& message,
                        const BoardMarks& marks) {
  const platform::Size s = BoardPictureSize(state, cell);
  const QSize size(s.cx, s.cy);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (format == PictureFormat::Png) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull() || !Paint(state, image, size, cell, marks) || !image.save(&buffer, "PNG")) {
      message = "the PNG picture could not be made";
      return false;
    }
  } else {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // At 96 dpi the picture's nominal size is its size in CSS pixels.
    svg.setResolution(96);
    svg.setTitle(QCoreApplication::translate("Print", kPrintHeading));
    svg.setDescription(QStringLiteral("%1 x %2").arg(state.boardWidth).arg(state.boardHeight));
    if (!Paint(state, svg, size, cell, marks)) {
      message = "the SVG picture could not be made";
      return false;
    }
  }
  const QByteArray& data = buffer.data();
  // Reached only on success: after a failure bytes still holds what the caller passed in.
  bytes.assign(data.begin(), data.end());
  return true;
}

}  // namespace tobira::render
