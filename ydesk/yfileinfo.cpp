/*
 * Builds the file information panel and passes each edit to the job controller (Stuff): a typed or
 * browsed file name, the length and width texts, and the chosen unit. The panel keeps no file
 * state of its own except the last browsed directory. Size texts pass through ApplySize, so a text
 * that the field's validator rejects, that is not a number, or that is too small reaches the
 * controller as null. The size fields and units box start disabled; setPrinting(false) enables
 * them with the other controls.
 */
#include "ydesk/yfileinfo.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cstdlib>

#include "foundation/ylocale.h"
#include "ydesk/sizefield.h"
#include "ydesk/stuff.h"
#include "ydesk/yfocus.h"
#include "ydesk/ypanel.h"

namespace ydesk {

using foundation::YLocale;

namespace {

// The field's text when it is a size: a number that its validator takes (finite and within
// the field's range) and above the threshold. Else null: the controller shows the size it had.
void ApplySize(SizeField* field, double threshold, void (Stuff::*apply)(const char*)) {
  // The byte array keeps the UTF-8 text alive for both strtod and the controller call below.
  const QByteArray text = field->text().toUtf8();
  char* end = nullptr;
  // When no digit is read, end stays at the start of the text, e.g. "abc", and the text counts as
  // no size.
  const double value = std::strtod(text.constData(), &end);
  // Example for the length: "0.0000005" parses to 5e-7, which is not above 1e-6, so null is
  // passed; "12.5" is passed as its own text.
  const bool size = field->hasAcceptableInput() && end != text.constData() && value > threshold;
  (Stuff::getInstance()->*apply)(size ? text.constData() : nullptr);
}

// Each size field sits on row y 70 at the given x, starts with "0.000" and stays disabled until
// setPrinting enables it.
SizeField* MakeSizeField(QWidget* box, const char* name, int x) {
  auto* field = new SizeField(box, name);
  field->setGeometry(x, 70, 80, 20);
  field->setText("0.000");
  field->setMaxLength(32);
  field->setEnabled(false);
  return field;
}

}  // namespace

YFileInfo::YFileInfo(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(name);
  QGroupBox* box = MakeGroupBox(parent, "FileInfoBox", "YDN_GraphicInfo", 40, 120);
  MakeLabel(box, "FileNameLabel", YLocale::Get("YDN_FileNameLabel"), 20, 15);
  fileName_ = new QLineEdit(box);
  fileName_->setObjectName("FileName");
  fileName_->setGeometry(120, 20, 240, 20);
  fileName_->setMaxLength(512);
  // Only Enter applies a typed name; the text is not sent on each keystroke.
  connect(fileName_, &QLineEdit::returnPressed, this, &YFileInfo::fixFileName);

  browse_ = new YPushButton(YLocale::Get("YDN_Browse"), box);
  browse_->setObjectName("BrowseButton");
  browse_->setGeometry(380, 20, 90, 20);
  connect(browse_, &QPushButton::clicked, this, &YFileInfo::openBrowse);

  MakeLabel(box, "FileTypeLabel", YLocale::Get("YDN_FileTypeLabel"), 20, 40);
  fileType_ = MakeLabel(box, "FileType", QString(), 120, 40);

  MakeLabel(box, "ImageSizeLabel", YLocale::Get("YDN_SizeLabel"), 20, 65);
  length_ = MakeSizeField(box, "Length", 120);
  MakeLabel(box, "X-Label", "X", 212, 65);
  width_ = MakeSizeField(box, "Width", 230);
  // The slots ignore the text that sizeChanged carries; ApplySize reads the field again.
  connect(length_, &SizeField::sizeChanged, this, &YFileInfo::fixLength);
  connect(width_, &SizeField::sizeChanged, this, &YFileInfo::fixWidth);
  MakeLabel(box, "LengthLabel", YLocale::Get("YDN_LengthLabel"), 145, 87);
  MakeLabel(box, "WidthLabel", YLocale::Get("YDN_WidthLabel"), 260, 87);

  MakeLabel(box, "UnitsLabel", YLocale::Get("YDN_UnitsLabel"), 330, 65);
  units_ = MakeComboBox(box, "UnitsBox", 380, 70, 90);
  units_->insertItem(0, YLocale::Get("YDN_IN"));
  units_->insertItem(1, YLocale::Get("YDN_CM"));
  units_->setCurrentIndex(0);
  // activated is emitted only on a user's choice, so the setCurrentIndex above does not send a
  // unit to the controller.
  connect(units_, &QComboBox::activated, this, &YFileInfo::fixUnits);
}

void YFileInfo::setPrinting(bool printing) {
  for (QWidget* control : std::initializer_list<QWidget*>{browse_, fileName_, length_, width_, units_})
    control->setEnabled(!printing);
}

void YFileInfo::openBrowse() {
  // An object of its own: the static function could not give the dialog its name.
  QFileDialog dialog(this, QString(), lastDir_);
  dialog.setObjectName("fileDialog");
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Cancel, or no selected file, leaves both the controller and the last directory as they were.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  // encodeName turns the path into the local file system's bytes, which the controller gets as a C
  // string.
  Stuff::getInstance()->setNewFileInfo(QFile::encodeName(path).constData());
  // Updated only after an accepted choice, so the next dialog opens in this file's directory.
  lastDir_ = QFileInfo(path).absolutePath();
}

void YFileInfo::fixFileName() {
  Stuff::getInstance()->setNewFileInfo(QFile::encodeName(fileName_->text()).constData());
}

// The length accepts any size above 1e-6; the width below needs more than 5e-6.
void YFileInfo::fixLength(const char*) { ApplySize(length_, 1e-6, &Stuff::ResetHeight); }

void YFileInfo::fixWidth(const char*) { ApplySize(width_, 5e-6, &Stuff::ResetWidth); }

void YFileInfo::fixUnits(int) {
  // The unit goes as its shown text encoded back to the locale's bytes; the index is not used.
  Stuff::getInstance()->ResetUnits(YLocale::Encode(units_->currentText()).c_str());
}

}  // namespace ydesk
