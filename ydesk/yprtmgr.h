#pragma once
// The printer manager: ydesk's view of the printers and printer models in the registry —
// the printers, the current printer and its model, the qualities, the papers of the model
// and the current paper's size and margins, the resolutions and the stage sections. It
// publishes the printer choices as the job variables QUEUE, PRINTER, QUALITY, SPEED and
// PAPERCODE.
#include <deque>
#include <string>

#include "foundation/ybase.h"
#include "foundation/ystrstk.h"

namespace foundation {
class YHash;
class YRes;
class YSys;
}  // namespace foundation

namespace ydesk {

class YPrtmgr : public foundation::YBase {
public:
  // The one manager, made on first use and kept until the process ends.
  static YPrtmgr* getInstance();
  YPrtmgr(const YPrtmgr&) = delete;
  YPrtmgr& operator=(const YPrtmgr&) = delete;

  // Makes the printer current: its quality, a fresh quality list, its model's papers
  // (the current paper becomes the last one listed), QUEUE and PRINTER. Null: none.
  YPrtmgr& SetCurrent(const char* printer);
  // The quality text as the quality box shows it; QUALITY and SPEED become "normal",
  // "fast" or "best" by the texts of YDN_Normal and YDN_Fast.
  YPrtmgr& SetQuality(const char* text);
  // Makes the paper current: a sheet's size, margins and PAPERCODE from the model, or a
  // roll's width from the name.
  YPrtmgr& ApplyMedia(const char* paper);

  const char* GetModel();  // the current printer's model; null without one
  // The section stage_<n> of the model's section for the file type; null without one.
  foundation::YHash* GetStage(const char* type, unsigned long n);
  unsigned long TotalStages(const char* type);  // stage_1 upward to the first missing
  // The model's resolution for the file type: Fast when the quality is fast (and the
  // model has one), else Dpi. Null without a model.
  const char* GetDPI(const char* type);
  double GetMargin();  // the model's MarginSize (roll margin), 0.0 without one
  int GetRotation();   // the current printer's Rotation, 0 without one
  int Rotate() { return GetRotation(); }
  // The current printer's Units, else Unit, else the text of YDN_IN.
  const char* GetUnits();

  bool DisableQualitySelection() const { return qualityDisabled_; }
  bool IsSheetFed() const { return sheetFed_; }
  double GetSideMargin() const { return sideMargin_; }
  double GetBottomMargin() const { return bottomMargin_; }
  double GetTopMargin() const { return topMargin_; }
  double GetPaperLength() const { return paperLength_; }  // -1.0 when not known
  double GetPaperWidth() const { return paperWidth_; }    // -1.0 when not known
  const char* GetPaperSize() const { return paper_.c_str(); }
  const char* GetQuality() const { return quality_.c_str(); }
  // The lists as they are: their reader pops them empty; SetCurrent fills the paper and
  // quality lists anew. Popping yields the papers in written order and the qualities as
  // "YDN_Best", "YDN_Normal", "YDN_Fast"; the printers are pushed in the registry's order.
  foundation::YStrstk* GetPaperSizeList() { return &papers_; }
  foundation::YStrstk* GetPrintQualityList() { return &qualities_; }
  foundation::YStrstk* GetPrinterList() { return &printers_; }
  const char* GetDefault() const { return default_; }  // null without printers
  const char* GetCurrent() const { return current_.c_str(); }

  const char* Name() const override { return "YPrtmgr"; }
  void Print(std::ostream& os) const override;

private:
  YPrtmgr();
  ~YPrtmgr() override;

  foundation::YHash* PrinterSection();  // null without a current printer
  foundation::YHash* ModelSection();    // null without a model
  foundation::YHash* TypeSection(const char* type);
  void ReadPapers(const char* text);

  std::string stageKey_;
  std::string paper_;
  std::string current_;
  bool hasCurrent_ = false;
  std::string quality_;
  std::string speedWord_;  // the word SetQuality made of the quality text
  const char* default_ = nullptr;
  std::deque<std::string> printerNames_;  // what the printer list points into
  std::deque<std::string> paperNames_;    // what the paper list points into
  std::string units_;
  foundation::YStrstk printers_{1024, false};
  foundation::YStrstk papers_{1024, false};
  foundation::YStrstk qualities_{1024, false};
  foundation::YSys* sys_;
  foundation::YRes* registry_;
  bool qualityDisabled_ = false;
  bool sheetFed_ = false;
  double paperWidth_ = -1.0;
  double paperLength_ = -1.0;
  double topMargin_ = 0.0;
  double bottomMargin_ = 0.0;
  double sideMargin_ = 0.0;
};

}  // namespace ydesk
