#include "ydesk/stuff.h"

#include <QMessageBox>
#include <cstdlib>

#include "foundation/yfile.h"
#include "foundation/ystring.h"
#include "ydesk/plotter_record.h"
#include "ydesk/yprtmgr.h"

namespace ydesk {

Stuff* Stuff::getInstance() {
  // Kept until the process ends: the widgets call it as long as they live.
  static Stuff* const instance = new Stuff;
  return instance;
}

bool Stuff::supportedFileType(const char* type) {
  for (const char* supported : {"tiff", "jpeg", "cgm", "TIFF", "JPEG", "CGM", "CALS raster"}) {
    if (foundation::YStrcmp(type, supported) == 0) return true;
  }
  return false;
}

void Stuff::GetMaxPlotSize(double& width, double& length) {
  YPrtmgr* printers = YPrtmgr::getInstance();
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
    const char* dir = std::getenv("YDNPRG");
    return std::string(dir ? dir : "") + "yrdefault.cfg";
  }();
  const char* dpi = YPrtmgr::getInstance()->GetDPI(getFtype());
  double width = 0.0;
  double length = 0.0;
  GetMaxPlotSize(width, length);
  // Through a temporary: a stage never reads a half-written record.
  foundation::YFileReplace out(file.c_str());
  out.Put(PlotterRecord(dpi ? std::atof(dpi) : 0.0, width, length));
  if (!out.Commit())
    QMessageBox::warning(nullptr, "Yovaro", "Unable to write Plotter Configuration File");
}

}  // namespace ydesk
