/*
 * Holds the controller's shared parts: the singleton, the check that every panel is wired, the
 * helpers for progress, status and message boxes, and the printable paper size. Together these
 * feed the plotter configuration record that is written before each request.
 */
#include "ydesk/stuff.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <cstdlib>

#include "foundation/yfile.h"
#include "foundation/ystring.h"
#include "ydesk/plotter_record.h"
#include "ydesk/ybuttons.h"
#include "ydesk/ydstatus.h"
#include "ydesk/yfileinfo.h"
#include "ydesk/ymenubar.h"
#include "ydesk/yprintopt.h"
#include "ydesk/yprtmgr.h"
#include "ydesk/ystage.h"

namespace ydesk {

Stuff* Stuff::getInstance() {
  // Kept until the process ends: the widgets call it as long as they live.
  static Stuff* const instance = new Stuff;
  return instance;
}

Stuff::Stuff() = default;

Stuff::~Stuff() = default;

bool Stuff::supportedFileType(const char* type) {
  for (const char* supported : {"tiff", "jpeg", "cgm", "TIFF", "JPEG", "CGM", "CALS raster"}) {
    if (foundation::YStrcmp(type, supported) == 0) return true;
  }
  return false;
}

bool Stuff::Wired() const {
  // Any null among the six gives false, so callers that touch the panels return early until all
  // six are set, and again after the window's destructor.
  return buttons_ && fileInfo_ && menuBar_ && printOpt_ && status_ && timer_;
}

void Stuff::setPrinting(bool printing) {
  if (!Wired()) return;
  buttons_->setPrinting(printing);
  menuBar_->setPrinting(printing);
  printOpt_->setPrinting(printing);
  fileInfo_->setPrinting(printing);
}

// Has no Wired check of its own, so callers must have checked Wired first.
QProgressBar* Stuff::Progress() const { return status_->getProgress(); }

void Stuff::ResetProgress() {
  Progress()->setValue(0);
  Progress()->reset();
}

void Stuff::Status(const QString& text) { status_->getPrintStatus()->setText(text); }

void Stuff::Warn(const QString& text) { QMessageBox::warning(nullptr, "Yovaro", text); }

bool Stuff::Ask(const QString& text) {
  return QMessageBox::warning(nullptr, "Yovaro", text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

void Stuff::GetMaxPlotSize(double& width, double& length) {
  YPrtmgr* printers = YPrtmgr::getInstance();
  // Sheet example: an 11 inch wide sheet with 0.25 inch side margins gives a width of 10.5. A roll
  // returns length 0, which PlotterRecord turns into 600 inches.
  if (printers->IsSheetFed()) {
    width = printers->GetPaperWidth() - 2 * printers->GetSideMargin();
    length = printers->GetPaperLength() - printers->GetTopMargin() - printers->GetBottomMargin();
  } else {
    width = printers->GetPaperWidth() - printers->GetMargin();
    length = 0.0;
  }
}

void Stuff::WritePlotterConfig() {
  // Made once: later changes of the environment do not move the record.
  static const std::string file = [] {
    // The directory text is joined directly, with no separator added, and an unset variable leaves
    // a name relative to the working directory.
    const char* dir = std::getenv("YDNPRG");
    return std::string(dir ? dir : "") + "yrdefault.cfg";
  }();
  const char* dpi = YPrtmgr::getInstance()->GetDPI(getFtype());
  double width = 0.0;
  double length = 0.0;
  GetMaxPlotSize(width, length);
  // Through a temporary: a stage never reads a half-written record.
  foundation::YFileReplace out(file.c_str());
  // With no model DPI for the file type the resolution is 0, so every resolution-derived word of
  // the record is 0.
  out.Put(PlotterRecord(dpi ? std::atof(dpi) : 0.0, width, length));
  if (!out.Commit()) Warn("Unable to write Plotter Configuration File");
}

}  // namespace ydesk
