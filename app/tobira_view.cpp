#include "app/tobira_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "app/language.h"
#include "app/job_overlay.h"
#include "app/tobira_app.h"
#include "interaction/interaction.h"
#include "platform/qt/qt_device_context.h"
#include "render/screen_paint.h"

namespace tobira::app {

CTobiraView::CTobiraView(PuzzleState& state, QWidget* parent)
    : QAbstractScrollArea(parent), state_(state) {
  setObjectName(QStringLiteral("CTobiraView"));
  // The status line is laid out in this font's pixels, whatever the screen.
  setFont(DefaultFont());
  setFrameShape(QFrame::NoFrame);
  // The paint covers every pixel itself, so the background is never erased.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  overlay_ = new JobOverlay(viewport());
  connect(overlay_, &JobOverlay::CancelRequested, this, [this] {
    if (interaction_ != nullptr) interaction_->CancelJob();
  });
  connect(&ticks_, &QTimer::timeout, this, [this] {
    // A copy: the tick may end the job and stop the ticks.
    if (const std::function<void()> tick = tick_) tick();
  });
}

void CTobiraView::PostToWindowThread(std::function<void()> task) {
  // Queued to this view's thread; dropped if the view is destroyed first.
  QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void CTobiraView::SetBusyCursor(bool busy) {
  if (busy) viewport()->setCursor(Qt::BusyCursor);
  else viewport()->unsetCursor();
}

void CTobiraView::StartTicks(int intervalMs, std::function<void()> tick) {
  tick_ = std::move(tick);
  ticks_.start(intervalMs);
}

void CTobiraView::StopTicks() {
  ticks_.stop();
  tick_ = nullptr;
}

void CTobiraView::ShowProgress(const platform::JobProgress& progress) {
  overlay_->ShowProgress(progress);
}

void CTobiraView::HideProgress() { overlay_->hide(); }

bool CTobiraView::IsSecondPressOfCancel(const QMouseEvent* event) const {
  return overlay_->Button()->IsSecondPressAfterMine(event->timestamp(), event->globalPosition());
}

void CTobiraView::OnInitialUpdate() { render::OnInitialUpdate(state_, *this); }

void CTobiraView::InvalidateAll() { viewport()->update(); }

void CTobiraView::InvalidateRect(const platform::Rect& client) {
  viewport()->update(QRect(client.left, client.top, client.right - client.left,
                           client.bottom - client.top));
}

void CTobiraView::RedrawNow() { viewport()->repaint(); }

platform::Point CTobiraView::ScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CTobiraView::ScrollTo(platform::Point position) {
  horizontalScrollBar()->setValue(position.x);
  verticalScrollBar()->setValue(position.y);
}

platform::Size CTobiraView::ClientSize() const {
  return {viewport()->width(), viewport()->height()};
}

void CTobiraView::StartTimer(int id, int milliseconds) {
  QTimer*& timer = timers_[id];
  if (timer == nullptr) {
    timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id] {
      if (interaction_ != nullptr) interaction_->OnTimer(id);
    });
  }
  timer->start(milliseconds);
}

// A widget that got a press keeps receiving the mouse until the button is
// released (Qt's implicit grab), which is what the capture is for; an
// explicit grab could outlive a release that never arrives.
void CTobiraView::SetCapture() {}
void CTobiraView::ReleaseCapture() {}

void CTobiraView::ResizeFrame(platform::Size outer) {
  // The paint asks for this; the frame is resized once the paint is over.
  QTimer::singleShot(0, this, [this, outer] { FitFrame(outer); });
}

void CTobiraView::FitFrame(platform::Size outer) {
  // Always this view's own frame: the active window may be none (the program
  // is in the background) or a dialog that is just closing.
  QWidget* frame = window();
  const QSize decorations = frame->frameGeometry().size() - frame->geometry().size();
  frame->resize(std::max(1, outer.cx - decorations.width()),
                std::max(1, outer.cy - decorations.height()));
  frame->raise();
}

void CTobiraView::SetScrollSizes(platform::Size total) {
  document_ = total;
  UpdateScrollBars();
}

void CTobiraView::UpdateScrollBars() {
  // Which bars the document needs, from the room without any: the
  // viewport's present size shrinks while a bar is shown, and a document
  // that fits the whole view would then keep both bars for a few pixels. A
  // bar is needed where the document is wider (or taller) than the room,
  // or than the room the other bar leaves.
  const QSize room = maximumViewportSize();
  const int barWidth = verticalScrollBar()->sizeHint().width();
  const int barHeight = horizontalScrollBar()->sizeHint().height();
  bool across = document_.cx > room.width();
  bool down = document_.cy > room.height();
  if (across && !down) down = document_.cy > room.height() - barHeight;
  if (down && !across) across = document_.cx > room.width() - barWidth;
  const QSize view(room.width() - (down ? barWidth : 0), room.height() - (across ? barHeight : 0));
  // The default steps of a scrolling view: a page is a tenth of the document,
  // a line a tenth of a page.
  auto setUp = [](QScrollBar* bar, int total, int visible) {
    const int page = std::max(1, total / 10);
    bar->setPageStep(page);
    bar->setSingleStep(std::max(1, page / 10));
    bar->setRange(0, std::max(0, total - visible));
  };
  setUp(horizontalScrollBar(), document_.cx, view.width());
  setUp(verticalScrollBar(), document_.cy, view.height());
}

void CTobiraView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  {
    platform::QtDeviceContext dc(painter);
    if (interaction_ != nullptr) render::PaintView(state_, dc, *this, interaction_->Marks());
    else render::PaintView(state_, dc, *this);
  }
  painter.end();
  emit Painted();
}

namespace {
platform::Point ClientPoint(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return {p.x(), p.y()};
}
}  // namespace

void CTobiraView::mousePressEvent(QMouseEvent* event) {
  if (interaction_ == nullptr || IsSecondPressOfCancel(event)) return;
  if (event->button() == Qt::LeftButton) interaction_->OnLeftButtonDown(ClientPoint(event));
  else if (event->button() == Qt::RightButton) interaction_->OnRightButtonDown(ClientPoint(event));
}

// The second press of a double click is not a press: it reaches the view as
// a double-click message, which the view leaves alone, on the board and on
// the panel, left and right. Otherwise a double click on "自動解答" would
// press "全クリア", which takes its place once the solve is done. A third
// quick press is an ordinary press again. The release that ends the ignored
// press is not passed on either, so it ends nothing that press did not start.
void CTobiraView::mouseDoubleClickEvent(QMouseEvent* event) {
  ignoredRelease_ = event->button();
}

void CTobiraView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == ignoredRelease_) {
    ignoredRelease_ = Qt::NoButton;
    return;
  }
  if (interaction_ == nullptr) return;
  if (event->button() == Qt::LeftButton) interaction_->OnLeftButtonUp(ClientPoint(event));
  else if (event->button() == Qt::RightButton) interaction_->OnRightButtonUp(ClientPoint(event));
}

// Qt sends moves to the view only while a button is held (no mouse
// tracking), and keeps sending them when the pointer leaves the view.
void CTobiraView::mouseMoveEvent(QMouseEvent* event) {
  if (interaction_ == nullptr) return;
  if (event->buttons() & (Qt::LeftButton | Qt::RightButton)) {
    interaction_->OnMouseMove(ClientPoint(event));
  }
}

// The keyboard's cursor: arrows move it, Shift draws, Ctrl marks a cross;
// Space and Delete edit its circle in creation mode. The view does not
// scroll with the arrows, the cursor scrolls it.
void CTobiraView::keyPressEvent(QKeyEvent* event) {
  if (interaction_ == nullptr) return QAbstractScrollArea::keyPressEvent(event);
  using Arrow = Interaction::Arrow;
  std::optional<Arrow> arrow;
  switch (event->key()) {
    case Qt::Key_Up: arrow = Arrow::Up; break;
    case Qt::Key_Down: arrow = Arrow::Down; break;
    case Qt::Key_Left: arrow = Arrow::Left; break;
    case Qt::Key_Right: arrow = Arrow::Right; break;
    default: break;
  }
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (arrow) {
    using Use = Interaction::ArrowUse;
    if (mods == Qt::NoModifier) interaction_->OnArrowKey(*arrow, Use::Move);
    else if (mods == Qt::ShiftModifier) interaction_->OnArrowKey(*arrow, Use::Draw);
    else if (mods == Qt::ControlModifier) interaction_->OnArrowKey(*arrow, Use::Cross);
    else return QAbstractScrollArea::keyPressEvent(event);
    event->accept();
    return;
  }
  if (mods == Qt::NoModifier && event->key() == Qt::Key_Space) {
    interaction_->OnCycleKey();
    event->accept();
    return;
  }
  if (mods == Qt::NoModifier && event->key() == Qt::Key_Delete) {
    interaction_->OnClearKey();
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void CTobiraView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void CTobiraView::scrollContentsBy(int, int) { viewport()->update(); }

std::string CTobiraView::StatusLine(std::string_view text) const { return TranslatedStatusLine(text); }

std::string CTobiraView::Translate(const char* context, const char* text) const {
  return LookUpText(context, text);
}

}  // namespace tobira::app
