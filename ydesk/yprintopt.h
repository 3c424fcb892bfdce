#pragma once
// The print options panel: printer, quality, paper size, rotation by 90 degrees and reverse
// black and white. Its changes go to the printer manager or the job controller.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace ydesk {

class YComboBox;

class YPrintOpt : public QWidget {
  Q_OBJECT
public:
  // The group box and its controls are made with parent (the main window) as their parent.
  // The printer box gets the printer manager's printers, popped from its list, and shows
  // the default printer.
  YPrintOpt(QWidget* parent, const char* name);

  QComboBox* getPaperSize() const;
  QComboBox* getPrintList() const;
  QComboBox* getPrintQuality() const;
  QCheckBox* getRotate() const { return rotate_; }
  QCheckBox* getReverseBW() const { return reverse_; }
  bool disableQualitySelection() const { return qualityDisabled_; }

public slots:
  void quality(int index);
  void paperSize(int index);
  void rotate();
  void reverseBW();
  // Makes the printer of the item current (-1: the printer current already) and fills the
  // quality and paper boxes for it.
  void setPrinter(int index);
  void setPrinting(bool printing);

private:
  QGroupBox* box_;
  YComboBox* paperSize_;
  YComboBox* printList_;
  YComboBox* quality_;
  QCheckBox* rotate_;
  QCheckBox* reverse_;
  bool qualityDisabled_ = false;
};

}  // namespace ydesk
