// The program's own page setup, for printers that Qt's page-setup dialog
// cannot serve (a PDF printer, or no print system at all): the paper size,
// the orientation and one margin for all four sides.
#pragma once

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace tobira::app {

class CPageSetupDialog : public QDialog {
  Q_OBJECT
 public:
  // Opens on the layout given: its paper where it is one of the four offered
  // (A4 otherwise), its orientation and its left margin.
  CPageSetupDialog(const QPageLayout& layout, QWidget* parent = nullptr);

  // The layout chosen: paper, orientation and the margin on every side.
  QPageLayout Layout() const;

 private:
  QComboBox* paper_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
  QDoubleSpinBox* margin_;
};

}  // namespace tobira::app
