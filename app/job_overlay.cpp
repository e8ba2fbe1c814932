#include "app/job_overlay.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QStyleHints>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

namespace tobira::app {

CancelButton::CancelButton(QWidget* parent) : QPushButton(QCoreApplication::translate("JobOverlay", "中止"), parent) {
  setObjectName(QStringLiteral("JobCancel"));
}

void CancelButton::mousePressEvent(QMouseEvent* event) {
  lastPressTime_ = event->timestamp();
  lastPressPoint_ = event->globalPosition();
  QPushButton::mousePressEvent(event);
}

bool CancelButton::IsSecondPressAfterMine(quint64 time, QPointF global) const {
  if (lastPressTime_ == 0 || time < lastPressTime_) return false;
  const QPointF d = global - lastPressPoint_;
  return time - lastPressTime_ <= static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
         std::max(std::abs(d.x()), std::abs(d.y())) <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

void CancelButton::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

JobOverlay::JobOverlay(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("JobOverlay"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  // The view shows the busy cursor; over the panel the button must look
  // pressable.
  setCursor(Qt::ArrowCursor);
  // Presses beside the button stay on the panel instead of reaching the
  // board under it.
  setAttribute(Qt::WA_NoMousePropagation);

  // It covers the top band of the view (banner and status line, 50 pixels
  // high) and no more, so the board and the panel stay in sight.
  QFont small = font();
  small.setPixelSize(12);
  setFont(small);
  setFixedHeight(kHeight);
  setMinimumWidth(kMinimumWidth);

  title_ = new QLabel(this);
  QFont bold = small;
  bold.setBold(true);
  title_->setFont(bold);
  detail_ = new QLabel(this);
  bar_ = new QProgressBar(this);
  bar_->setTextVisible(false);
  bar_->setFixedHeight(12);
  elapsed_ = new QLabel(this);
  elapsed_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  elapsed_->setMinimumWidth(elapsed_->fontMetrics().horizontalAdvance(QCoreApplication::translate("JobOverlay", "9999.9 秒")));
  cancel_ = new CancelButton(this);
  cancel_->setFocusPolicy(Qt::NoFocus);
  cancel_->setFixedHeight(22);
  connect(cancel_, &QPushButton::clicked, this, &JobOverlay::CancelRequested);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 3, 6, 3);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(title_);
  top->addWidget(detail_, 1);
  grid->addLayout(top, 0, 0, 1, 3);
  grid->addWidget(bar_, 1, 0);
  grid->addWidget(elapsed_, 1, 1);
  grid->addWidget(cancel_, 1, 2);
  grid->setColumnStretch(0, 1);
  hide();
}

void JobOverlay::ShowProgress(const platform::JobProgress& progress) {
  title_->setText(QString::fromStdString(progress.title));
  detail_->setText(QString::fromStdString(progress.detail));
  detail_->setVisible(!progress.detail.empty());
  if (progress.fraction < 0) {
    bar_->setRange(0, 0);  // no fraction known: the bar only shows that work goes on
  } else {
    bar_->setRange(0, 1000);
    bar_->setValue(static_cast<int>(std::lround(1000 * std::min(1.0, progress.fraction))));
  }
  elapsed_->setText(QCoreApplication::translate("JobOverlay", "%1 秒").arg(progress.elapsedSeconds, 0, 'f', 1));
  // Grows with a longer text, never shrinks while shown, so it does not jitter.
  resize(sizeHint().expandedTo(isVisible() ? size() : QSize()));
  if (!isVisible()) {
    move(0, 0);
    show();
    raise();
  }
}

}  // namespace tobira::app
