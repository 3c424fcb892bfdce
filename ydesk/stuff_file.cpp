// The job controller's file: its choice and identification, its size in the chosen units,
// and the rotation and reverse flags.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QAction>
#include <cstdlib>
#include <utility>

#include "fileid/file_id.h"
#include "foundation/yhash.h"
#include "foundation/ylocale.h"
#include "foundation/yres.h"
#include "foundation/ystring.h"
#include "foundation/ysys.h"
#include "ydesk/inch_text.h"
#include "ydesk/sizefield.h"
#include "ydesk/stuff.h"
#include "ydesk/ybuttons.h"
#include "ydesk/yfileinfo.h"
#include "ydesk/ymenubar.h"
#include "ydesk/yprintopt.h"
#include "ydesk/yprtmgr.h"

namespace ydesk {

using foundation::YLocale;

namespace {

bool IsCgm(const char* type) { return foundation::YStrcmp(type, "CGM") == 0; }

}  // namespace

void Stuff::SetControls(Choice choice) {
  // Each control's state after a refused file, a file accepted before its identification,
  // and a file of a type not printed or that cannot be read; - leaves it as it is.
  enum State { Off, On, Keep };
  struct Row {
    QObject* control;
    State states[3];
  };
  const Row rows[] = {
      {printOpt_->getRotate(), {Off, On, Off}},
      {printOpt_->getReverseBW(), {Off, Keep, Off}},
      {buttons_->getPrintButton(), {Off, On, Off}},
      {buttons_->getCancelButton(), {Off, Off, Off}},
      {buttons_->getPreviewButton(), {Off, On, Off}},
      {menuBar_->getPrintItem(), {Keep, On, Off}},
      {menuBar_->getCancelItem(), {Keep, Off, Off}},
      {menuBar_->getPreviewItem(), {Keep, On, Off}},
      {fileInfo_->getWidth(), {Off, On, Off}},
      {fileInfo_->getLength(), {Off, On, Off}},
      {fileInfo_->getUnits(), {Off, On, Off}},
      {printOpt_->getPaperSize(), {Off, On, Off}},
      {printOpt_->getPrintQuality(), {Off, On, Off}},
  };
  for (const Row& row : rows) {
    // Widgets and menu items alike have the property.
    const State state = row.states[static_cast<int>(choice)];
    if (state != Keep) row.control->setProperty("enabled", state == On);
  }
}

void Stuff::setNewFileInfo(const char* path) {
  if (!Wired()) return;
  ResetProgress();
  Status(QString());
  fileName_.reset();
  ftype_.reset();
  message_.reset();
  units_.reset();
  accepted_ = false;

  // Absolute: the stages run in the work directory, and an absolute name never begins
  // with '-'.
  QString name = path ? QFile::decodeName(path) : QString();
  if (!name.isEmpty()) name = QFileInfo(name).absoluteFilePath();
  if (path) fileName_ = QFile::encodeName(name).toStdString();
  const QFileInfo info(name);
  if (name.isEmpty() || !info.exists() || !info.isReadable() || info.isDir() || info.size() == 0) {
    if (!name.isEmpty()) Warn(YLocale::Get("YDN_NoSuchFile"));
    SetControls(Choice::Refused);
    fileInfo_->getFileName()->clear();
    return;
  }

  foundation::YSys::getInstance()->SetEnv("FILENAME", fileName_->c_str());
  SetControls(Choice::Accepted);
  const fileid::FileId file(fileName_->c_str());
  if (file.FileType()) ftype_ = file.FileType();
  const bool supported = supportedFileType(getFtype());
  if (!supported || file.HasErrors()) {
    Warn(YLocale::Get(supported ? "YDN_UnknownReadError" : "YDN_NotSupportedFileType"));
    SetControls(Choice::Unprintable);
    return;
  }
  SizeFile(file);
  accepted_ = true;
  // The flags start from the boxes, whatever an earlier file left in them.
  rotate_ = 0;
  if (printOpt_->getRotate()->isChecked()) Rotate();
  reverse_ = printOpt_->getReverseBW()->isChecked();
  DisplayAll();
}

void Stuff::SizeFile(const fileid::FileId& file) {
  if (file.Message()) message_ = file.Message();
  units_ = file.UnitsDescription();
  resolution_ = Resolution();
  record_ = file.SizeValues();
  if (!IsCgm(getFtype())) {
    printOpt_->getReverseBW()->setEnabled(false);
    fileLength_ = printLength_ = file.Height(resolution_);
    fileWidth_ = printWidth_ = file.Width(resolution_);
    return;
  }
  printOpt_->getReverseBW()->setEnabled(true);
  const auto [x0, y0, x1, y1, width, height] = record_;
  if (file.SizeStatus() != 1) {
    fileLength_ = printLength_ = height;
    fileWidth_ = printWidth_ = width;
    return;
  }
  // Only the extent: fitted into 8 inches one way and at most 10 the other.
  fileWidth_ = x1 - x0;
  fileLength_ = y1 - y0;
  double scale = 8.0 / (rotate_ ? fileWidth_ : fileLength_);
  if (fileWidth_ * scale > 10.0) scale = 10.0 / (rotate_ ? fileLength_ : fileWidth_);
  fileWidth_ *= scale;
  fileLength_ *= scale;
  printWidth_ = fileLength_;
  printLength_ = fileWidth_;
  fileLength_ = printLength_;
  fileWidth_ = printWidth_;
}

double Stuff::Resolution() {
  // No lookup without a model: the section path would hold a null.
  const char* model = YPrtmgr::getInstance()->GetModel();
  foundation::YRes* registry = foundation::YSys::getInstance()->Resources();
  foundation::YHash* section =
      model && getFtype() && registry ? registry->Find("PrinterModel", model, getFtype()) : nullptr;
  const char* dpi = section ? section->Get("Dpi") : nullptr;
  const double resolution = dpi ? std::atof(dpi) : 0.0;
  return resolution > 0.0 ? resolution : 300.0;
}

void Stuff::DisplayAll() {
  if (!Wired() || !accepted_) return;
  ResetProgress();
  for (QObject* control : std::initializer_list<QObject*>{
           buttons_->getPrintButton(), buttons_->getPreviewButton(), menuBar_->getPrintItem(),
           menuBar_->getPreviewItem(), fileInfo_->getWidth(), fileInfo_->getLength(),
           fileInfo_->getUnits(), printOpt_->getPaperSize()})
    control->setProperty("enabled", true);
  SizeField* width = fileInfo_->getWidth();
  SizeField* length = fileInfo_->getLength();
  widthText_ = FieldText(printWidth_ * unitFactor_, width->maxLength());
  lengthText_ = FieldText(printLength_ * unitFactor_, length->maxLength());
  width->Show(QString::fromStdString(widthText_));
  length->Show(QString::fromStdString(lengthText_));
  fileInfo_->getFileName()->setText(QFile::decodeName(fileName_->c_str()));
  fileInfo_->getFileType()->setText(YLocale::Decode(getFtype()));
  printOpt_->getPrintQuality()->setEnabled(!YPrtmgr::getInstance()->DisableQualitySelection());
}

void Stuff::Resize(const char* text, double& typed, double& follower, double typedFile,
                   double followerFile) {
  if (!text || !accepted_) return;
  const double size = std::atof(text);
  // Without a size to keep the aspect by, the follower stays.
  const bool follows = typedFile != 0.0;
  // Judged in the units shown, as the typed size was: through inches a rounding could move
  // a follower on the range's edge past it.
  if (follows && !SizeField::Holds(size * followerFile / typedFile)) return;
  typed = size / unitFactor_;
  if (follows) follower = typed * followerFile / typedFile;
}

void Stuff::ResetHeight(const char* text) {
  Resize(text, printLength_, printWidth_, fileLength_, fileWidth_);
  DisplayAll();
}

void Stuff::ResetWidth(const char* text) {
  Resize(text, printWidth_, printLength_, fileWidth_, fileLength_);
  DisplayAll();
}

void Stuff::Rotate() {
  if (!Wired() || !accepted_) return;
  rotate_ = !rotate_;
  std::swap(printLength_, printWidth_);
  std::swap(fileLength_, fileWidth_);
  std::swap(lengthText_, widthText_);
  fileInfo_->getWidth()->Show(QString::fromStdString(widthText_));
  fileInfo_->getLength()->Show(QString::fromStdString(lengthText_));
}

void Stuff::ReverseBW() {
  if (accepted_) reverse_ = !reverse_;
}

void Stuff::ResetUnits(const char* text) {
  const QString units = YLocale::Decode(text);
  bool inches = units == YLocale::Get("YDN_IN") || units == YLocale::Get("YDN_Inches");
  for (const char* name : {"IN", "In", "in", "inches", "Inches", "YDN_Inches", "YDN_IN"})
    inches = inches || units == QLatin1String(name);
  unitFactor_ = inches ? 1.0 : 2.54;
  if (text) units_ = text;
  if (fileInfo_) fileInfo_->getUnits()->setCurrentIndex(inches ? 0 : 1);
  DisplayAll();
}

void Stuff::FollowBoxes() {
  if (!Wired() || !accepted_) return;
  if ((rotate_ != 0) != printOpt_->getRotate()->isChecked()) Rotate();
  reverse_ = printOpt_->getReverseBW()->isChecked();
}

}  // namespace ydesk
