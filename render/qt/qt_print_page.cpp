#include "render/qt/qt_print_page.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "platform/qt/qt_device_context.h"
#include "render/print_page.h"

namespace tobira::render {

bool PaintPrintedPage(const PuzzleState& state, QPagedPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  {
    platform::QtDeviceContext dc(painter);
    OnPrint(state, dc);
  }
  return painter.end();
}

}  // namespace tobira::render
