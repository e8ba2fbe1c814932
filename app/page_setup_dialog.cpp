/*
 * Turns a page layout into a small form and the form back into a layout. The constructor fills the
 * widgets from the layout it is given and keeps no reference to it; OK and Cancel only close the
 * dialog with their result. A caller therefore runs the dialog, checks that it was accepted, and
 * reads Layout() while the dialog still exists.
 */
#include "app/page_setup_dialog.h"

#include <QCoreApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tobira::app {

namespace {

// The papers offered, in the order shown. B5 is the Japanese B5 (182 x 257
// mm) that paper of that name is in Japan, not the ISO one.
struct Paper {
  const char* name;
  QPageSize::PageSizeId id;
};
// The first entry is also the constructor's fallback, so a new order would change which paper an
// unlisted size opens on.
constexpr Paper kPapers[] = {{"A4", QPageSize::A4},
                             {"A5", QPageSize::A5},
                             {"B5", QPageSize::JisB5},
                             {"Letter", QPageSize::Letter}};

}  // namespace

CPageSetupDialog::CPageSetupDialog(const QPageLayout& layout, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CPageSetupDialog"));
  setWindowTitle(QCoreApplication::translate("PageSetup", "ページ設定"));
  // A fixed frame with a caption and a close box, as the program's other
  // dialogs have.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  paper_ = new QComboBox(this);
  paper_->setObjectName(QStringLiteral("paper"));
  // The page size id travels as the item's data, and Layout() reads it back from there,
  // independent of the name shown.
  for (const Paper& p : kPapers) paper_->addItem(QString::fromLatin1(p.name), static_cast<int>(p.id));
  const int current = paper_->findData(static_cast<int>(layout.pageSize().id()));
  // findData gives -1 for a paper that is not in the table, A3 for example; index 0 is selected
  // then.
  paper_->setCurrentIndex(current >= 0 ? current : 0);

  portrait_ = new QRadioButton(QCoreApplication::translate("PageSetup", "縦"), this);
  portrait_->setObjectName(QStringLiteral("portrait"));
  landscape_ = new QRadioButton(QCoreApplication::translate("PageSetup", "横"), this);
  landscape_->setObjectName(QStringLiteral("landscape"));
  // The group makes the two buttons exclusive, so Layout() needs to ask only one of them.
  auto* orientation = new QButtonGroup(this);
  orientation->addButton(portrait_);
  orientation->addButton(landscape_);
  (layout.orientation() == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);
  auto* orientationRow = new QHBoxLayout;
  orientationRow->addWidget(portrait_);
  orientationRow->addWidget(landscape_);
  orientationRow->addStretch();

  margin_ = new QDoubleSpinBox(this);
  margin_->setObjectName(QStringLiteral("margin"));
  // Range and decimals are set before the value, which is then fitted to them: a margin of 60 mm
  // becomes 50, and 12.34 mm becomes 12.3.
  margin_->setRange(0, 50);
  margin_->setDecimals(1);
  margin_->setSingleStep(1);
  margin_->setSuffix(QStringLiteral(" mm"));
  margin_->setValue(layout.margins(QPageLayout::Millimeter).left());

  auto* form = new QFormLayout;
  form->addRow(QCoreApplication::translate("PageSetup", "用紙サイズ"), paper_);
  form->addRow(QCoreApplication::translate("PageSetup", "印刷の向き"), orientationRow);
  form->addRow(QCoreApplication::translate("PageSetup", "余白"), margin_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("PageSetup", "キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* box = new QVBoxLayout(this);
  box->addLayout(form);
  box->addWidget(buttons);
  // Ties the dialog to the size its contents ask for, so the user cannot resize it.
  box->setSizeConstraint(QLayout::SetFixedSize);
}

QPageLayout CPageSetupDialog::Layout() const {
  const auto id = static_cast<QPageSize::PageSizeId>(paper_->currentData().toInt());
  const double m = margin_->value();
  // Built anew from the widgets: nothing else of the layout the dialog opened on, such as its
  // minimum margins, is carried over.
  return QPageLayout(QPageSize(id),
                     landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

}  // namespace tobira::app
