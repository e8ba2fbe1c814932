// Time of one whole paint of the board view onto an image, as the window
// paints it (sprite sheet loaded from the resources every time), for the
// start-up board and the largest board full of lines.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "platform/qt/qt_device_context.h"
#include "platform/view_window.h"
#include "render/screen_paint.h"

namespace {

class NoWindow : public tobira::platform::ViewWindow {
 public:
  void InvalidateAll() override {}
  void InvalidateRect(const tobira::platform::Rect&) override {}
  void RedrawNow() override {}
  tobira::platform::Point ScrollPosition() const override { return {}; }
  void SetCapture() override {}
  void ReleaseCapture() override {}
  void ResizeFrame(tobira::platform::Size) override {}
  void SetScrollSizes(tobira::platform::Size) override {}
};

void PaintBoard(benchmark::State& bench, int w, int h, bool lines) {
  tobira::PuzzleState state;
  state.boardWidth = w;
  state.boardHeight = h;
  tobira::ClearBoard(state);
  state.layoutState = tobira::LAYOUT_PAINTED;
  if (lines) {
    // Every inner edge a line: the most pictures a paint can combine.
    for (int x = 1; x < 2 * w; ++x)
      for (int y = 1; y < 2 * h; ++y)
        if (tobira::IsEdgePosition(x, y)) state.Cell(x, y) = tobira::EDGE_LINE;
  }
  const tobira::platform::Size doc = tobira::render::LayoutScrollSize(state);
  QImage image(doc.cx, doc.cy, QImage::Format_RGB32);
  NoWindow window;
  for (auto _ : bench) {
    QPainter painter(&image);
    tobira::platform::QtDeviceContext dc(painter);
    tobira::render::PaintView(state, dc, window);
  }
  bench.counters["cells"] = w * h;
}

void BM_PaintStartUpBoard(benchmark::State& s) { PaintBoard(s, 10, 10, false); }
void BM_PaintLargestBoardAllLines(benchmark::State& s) { PaintBoard(s, 31, 45, true); }
BENCHMARK(BM_PaintStartUpBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLargestBoardAllLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
