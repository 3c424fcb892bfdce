/*
 * Builds the print options panel from the printer manager (YPrtmgr) and sends each change back:
 * printer, quality and paper to the manager, rotation and reverse to the job controller. The
 * constructor fills only the printer list; setPrinter fills the quality and paper boxes and resets
 * the check boxes, so these stay empty until it runs. Each combo item keeps the registry's bytes
 * as its data, separate from the shown text. setPrinting enables the controls between jobs,
 * reverse only for CGM files and quality only when the model allows its choice.
 */
#include "ydesk/yprintopt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "foundation/ylocale.h"
#include "foundation/ystring.h"
#include "foundation/ysys.h"
#include "ydesk/stuff.h"
#include "ydesk/yfocus.h"
#include "ydesk/ypanel.h"
#include "ydesk/yprtmgr.h"

namespace ydesk {

using foundation::YLocale;

namespace {

// Check boxes sit in the right column at x 340, disabled until setPrinting enables them.
QCheckBox* MakeCheckBox(QWidget* box, const char* name, const char* key, int y) {
  auto* check = new QCheckBox(YLocale::Get(key), box);
  check->setObjectName(name);
  check->setGeometry(340, y, 135, 20);
  check->setEnabled(false);
  return check;
}

// Pops every text of the list into the box, each at the next index, shown as show makes it.
// The item keeps the list's own bytes, which go back to the printer manager as they were.
void PopInto(QComboBox* box, foundation::YStrstk* list, QString (*show)(const char*)) {
  // The loop ends when the list is empty or Pop returns null; text is assigned in the condition.
  for (const char* text; list->Count() > 0 && (text = list->Pop());)
    box->insertItem(box->count(), show(text), QByteArray(text));
}

// The registry's bytes of the box's current item; empty without one.
QByteArray CurrentBytes(const QComboBox* box) { return box->currentData().toByteArray(); }

}  // namespace

YPrintOpt::YPrintOpt(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(name);
  YPrtmgr* printers = YPrtmgr::getInstance();
  box_ = MakeGroupBox(parent, "PrintOptBox", "YDN_PrintOpt", 170, 100);

  MakeLabel(box_, "PrinterLabel", YLocale::Get("YDN_PrinterLabel"), 20, 15);
  printList_ = MakeComboBox(box_, "PrinterList", 120, 20, 200);
  printList_->setEnabled(true);
  // Printer names are shown decoded from the locale while the item data keeps the registry's
  // bytes.
  PopInto(printList_, printers->GetPrinterList(), YLocale::Decode);
  if (const char* chosen = printers->GetDefault())
    printList_->setCurrentIndex(printList_->findData(QByteArray(chosen)));
  // activated comes only from the user, so the setCurrentIndex above does not call setPrinter.
  connect(printList_, &QComboBox::activated, this, &YPrintOpt::setPrinter);

  MakeLabel(box_, "PrintQualityLabel", YLocale::Get("YDN_QualityLabel"), 20, 40);
  quality_ = MakeComboBox(box_, "QualityButton", 120, 45, 100);
  connect(quality_, &QComboBox::activated, this, &YPrintOpt::quality);

  rotate_ = MakeCheckBox(box_, "RotateBox", "YDN_Rotate90", 45);
  // Any non-zero Rotation of the default printer, such as "90", starts the box checked.
  rotate_->setChecked(printers->GetRotation() != 0);
  connect(rotate_, &QCheckBox::clicked, this, &YPrintOpt::rotate);
  reverse_ = MakeCheckBox(box_, "ReverseBWBox", "YDN_ReverseBW", 70);
  connect(reverse_, &QCheckBox::clicked, this, &YPrintOpt::reverseBW);

  MakeLabel(box_, "PaperSizeLabel", YLocale::Get("YDN_PaperLabel"), 20, 65);
  paperSize_ = MakeComboBox(box_, "PaperSizeButton", 120, 70, 100);
  connect(paperSize_, &QComboBox::activated, this, &YPrintOpt::paperSize);
}

QComboBox* YPrintOpt::getPaperSize() const { return paperSize_; }
QComboBox* YPrintOpt::getPrintList() const { return printList_; }
QComboBox* YPrintOpt::getPrintQuality() const { return quality_; }

void YPrintOpt::quality(int index) {
  // Sends the shown text re-encoded, not the item's key; SetQuality maps it back by comparing it
  // with the translated Normal and Fast.
  YPrtmgr::getInstance()->SetQuality(YLocale::Encode(quality_->itemText(index)).c_str());
}

void YPrintOpt::paperSize(int) {
  // Reads the current item, not the index argument, so setPrinter must set the current index
  // before it calls paperSize(0).
  const QByteArray paper = CurrentBytes(paperSize_);
  foundation::YSys::getInstance()->SetEnv("PAPER_SIZE", paper.constData());
  YPrtmgr::getInstance()->ApplyMedia(paper.constData());
}

void YPrintOpt::rotate() { Stuff::getInstance()->Rotate(); }

void YPrintOpt::reverseBW() { Stuff::getInstance()->ReverseBW(); }

void YPrintOpt::setPrinter(int index) {
  YPrtmgr* printers = YPrtmgr::getInstance();
  // Both boxes are cleared first, so a new printer starts unchecked unless its own Rotate says
  // otherwise.
  rotate_->setChecked(false);
  reverse_->setChecked(false);
  quality_->clear();
  paperSize_->clear();
  // -1 skips SetCurrent and refills the boxes for the printer already current.
  if (index >= 0) printers->SetCurrent(CurrentBytes(printList_).constData());
  if (printers->Rotate()) rotate_->setChecked(true);

  // Quality items are locale keys, shown translated; popping gives Best, Normal, Fast, in that
  // order.
  PopInto(quality_, printers->GetPrintQualityList(), YLocale::Get);
  qualityDisabled_ = printers->DisableQualitySelection();
  // With quality selection disabled the first item, Best, is shown.
  int item = 0;
  if (!qualityDisabled_) {
    const QString chosen = YLocale::Decode(printers->GetQuality());
    // The index follows that pop order: Best gives 0, Normal 1, any other text 2.
    item = chosen == YLocale::Get("YDN_Best") ? 0 : chosen == YLocale::Get("YDN_Normal") ? 1 : 2;
  }
  quality_->setCurrentIndex(item);

  PopInto(paperSize_, printers->GetPaperSizeList(), YLocale::Decode);
  paperSize_->setCurrentIndex(0);
  // setCurrentIndex emits no activated signal, so the first paper is applied here by hand.
  paperSize(0);
  Stuff* controller = Stuff::getInstance();
  controller->ResetUnits(printers->GetUnits());
  // The controller's rotation and reverse flags follow the boxes just set.
  controller->FollowBoxes();
}

void YPrintOpt::setPrinting(bool printing) {
  for (QWidget* control : std::initializer_list<QWidget*>{paperSize_, printList_, rotate_})
    control->setEnabled(!printing);
  // Reverse black and white is offered only while the controller's file type is CGM.
  reverse_->setEnabled(!printing && foundation::YStrcmp(Stuff::getInstance()->getFtype(), "CGM") == 0);
  quality_->setEnabled(!printing && !qualityDisabled_);
}

}  // namespace ydesk
