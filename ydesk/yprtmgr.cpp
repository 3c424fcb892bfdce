/*
 * Printer manager, one instance for the process, reading the registry's Printers and PrinterModel
 * sections. SetCurrent chooses a printer and derives from its model the quality list, whether
 * quality may be chosen, whether it takes sheets or rolls, and its paper names; ApplyMedia then
 * sets the chosen paper's size, margins and code. Choices are also set as environment values
 * (QUEUE, PRINTER, QUALITY, SPEED, PAPERCODE) through the system object. Lists are YStrstk stacks
 * pushed so that popping gives the intended order, over strings this object owns.
 */
#include "ydesk/yprtmgr.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <ostream>

#include "foundation/yhash.h"
#include "foundation/ylocale.h"
#include "foundation/yres.h"
#include "foundation/ysplit.h"
#include "foundation/ysys.h"

namespace ydesk {

using foundation::YHash;
using foundation::YLocale;
using foundation::YStrstk;
using foundation::YSys;

namespace {

// A null section yields null, so callers can chain a lookup on a section that may be missing.
const char* Value(YHash* section, const std::string& key) {
  return section ? section->Get(key.c_str()) : nullptr;
}

// A value that is there and not empty, else null.
const char* Given(YHash* section, const char* key) {
  const char* value = Value(section, key);
  return value && *value ? value : nullptr;
}

// A missing or non-numeric text gives 0.
double Number(const char* text) { return text ? std::atof(text) : 0.0; }

// Empties a list that may hold strings its reader has not popped.
void Empty(YStrstk& list) { list.Flush().Clear(); }

}  // namespace

YPrtmgr* YPrtmgr::getInstance() {
  // Kept until the process ends: the panels and the requests hold its texts.
  static YPrtmgr* const instance = new YPrtmgr;
  return instance;
}

YPrtmgr::YPrtmgr() : sys_(YSys::getInstance()), registry_(sys_->Resources()) {
  YHash* printers = registry_ ? registry_->Find("Printers") : nullptr;
  if (printers) {
    const char** keys = nullptr;
    // KeyList fills a null-terminated array; every key but DefaultPrinter names a printer.
    printers->KeyList(&keys);
    for (; keys && *keys; ++keys) {
      if (std::strcmp(*keys, "DefaultPrinter") != 0) printerNames_.emplace_back(*keys);
    }
  }
  // Popping a stack gives the last push first, so the printer box lists the printers in reverse
  // key order.
  for (const std::string& name : printerNames_) printers_.Push(name.c_str());
  default_ = Value(printers, "DefaultPrinter");
  // With neither DefaultPrinter nor any printer, default_ stays null and SetCurrent leaves no
  // printer current.
  if (!default_ && !printerNames_.empty()) default_ = printerNames_.front().c_str();
  SetCurrent(default_);
  // The registry's own word, not the one SetQuality made of it.
  const char* quality = Value(PrinterSection(), "Quality");
  sys_->SetEnv("SPEED", quality ? quality : "");
}

YPrtmgr::~YPrtmgr() = default;

YHash* YPrtmgr::PrinterSection() {
  // hasCurrent_ tells no printer apart from a printer with an empty name.
  return registry_ && hasCurrent_ ? registry_->Find("Printers", current_.c_str()) : nullptr;
}

YHash* YPrtmgr::ModelSection() {
  const char* model = GetModel();
  // GetModel is null whenever registry_ is, so registry_ is only used here when there.
  return model ? registry_->Find("PrinterModel", model) : nullptr;
}

YHash* YPrtmgr::TypeSection(const char* type) {
  const char* model = GetModel();
  return model && type ? registry_->Find("PrinterModel", model, type) : nullptr;
}

const char* YPrtmgr::GetModel() { return Given(PrinterSection(), "Model"); }

YPrtmgr& YPrtmgr::SetCurrent(const char* printer) {
  hasCurrent_ = printer != nullptr;
  current_ = printer ? printer : "";

  Empty(qualities_);
  // Pushed Fast, Normal, Best, so popping gives Best, Normal, Fast, the indices 0, 1, 2 that the
  // options panel counts on.
  for (const char* quality : {"YDN_Fast", "YDN_Normal", "YDN_Best"}) qualities_.Push(quality);
  const char* quality = Value(PrinterSection(), "Quality");
  // A printer without a Quality value starts at Normal.
  SetQuality(quality ? quality : "Normal");

  sys_->SetEnv("QUEUE", current_.c_str());
  sys_->SetEnv("PRINTER", current_.c_str());

  YHash* model = ModelSection();
  const char* disable = Value(model, "DisableQualitySelection");
  // Only "yes", in any case, disables the choice; a missing or other value leaves quality
  // selectable.
  qualityDisabled_ = disable && strcasecmp(disable, "yes") == 0;
  const char* sheets = Given(model, "PaperSizes");
  // A non-empty PaperSizes means sheets; otherwise the roll widths come from OptionalPaperSizes.
  sheetFed_ = sheets != nullptr;
  // The papers of the printer before do not stay current for this one.
  paper_.clear();
  paperWidth_ = paperLength_ = -1.0;
  ReadPapers(sheetFed_ ? sheets : Value(model, "OptionalPaperSizes"));
  return *this;
}

void YPrtmgr::ReadPapers(const char* text) {
  Empty(papers_);
  paperNames_.clear();
  const std::string_view list = text ? text : "";
  // The first name may end with ':' instead of ','.
  const std::size_t start = list.find_first_not_of(",:");
  if (start == std::string_view::npos) return;
  // Example: "A4:A3,A2" gives A4, then A3 and A2 split at commas; ",:A4" skips the leading
  // separators; with no separator after the first name, the rest is one name.
  const std::size_t end = list.find_first_of(",:", start);
  paperNames_.emplace_back(list.substr(start, end - start));
  if (end != std::string_view::npos) {
    for (std::string& name : foundation::SplitFields(list.substr(end + 1), ","))
      paperNames_.push_back(std::move(name));
  }
  // Pushed last to first, so that popping gives them in written order.
  for (auto it = paperNames_.rbegin(); it != paperNames_.rend(); ++it) papers_.Push(it->c_str());
  // The current paper becomes the last name, A2 in the example; the list is not empty here, as a
  // first name was found.
  paper_ = paperNames_.back();
}

YPrtmgr& YPrtmgr::SetQuality(const char* text) {
  quality_ = text ? text : "";
  const QString shown = YLocale::Decode(quality_.c_str());
  // A text matching the translated Normal gives "normal", the translated Fast "fast", and anything
  // else, including an empty text, "best".
  speedWord_ = shown == YLocale::Get("YDN_Normal") ? "normal"
               : shown == YLocale::Get("YDN_Fast") ? "fast"
                                                   : "best";
  sys_->SetEnv("QUALITY", speedWord_.c_str());
  sys_->SetEnv("SPEED", speedWord_.c_str());
  return *this;
}

YPrtmgr& YPrtmgr::ApplyMedia(const char* paper) {
  paper_ = paper ? paper : "";
  paperWidth_ = paperLength_ = -1.0;
  if (!sheetFed_) {
    // A roll: the name is its width; margins and paper code stay.
    paperWidth_ = std::atof(paper_.c_str());
    return *this;
  }
  std::string sheet;
  for (char c : paper_) {
    // Spaces are dropped, so "A 4" looks up SizeA4, MarginA4 and PaperCodeA4.
    if (c != ' ') sheet += c;
  }
  YHash* model = ModelSection();
  if (const char* size = Value(model, "Size" + sheet)) {
    paperWidth_ = std::atof(size);
    // Example: "8.27x11.69" gives width 8.27 and length 11.69; without an 'x' the length stays -1.
    if (const char* x = std::strchr(size, 'x')) paperLength_ = std::atof(x + 1);
  }
  sideMargin_ = Number(Value(model, "Margin" + sheet));
  topMargin_ = Number(Value(model, "MarginTop"));
  bottomMargin_ = Number(Value(model, "MarginBottom"));
  const char* code = Value(model, "PaperCode" + sheet);
  // A paper without its own code sets PAPERCODE to "2".
  sys_->SetEnv("PAPERCODE", code ? code : "2");
  return *this;
}

YHash* YPrtmgr::GetStage(const char* type, unsigned long n) {
  YHash* section = TypeSection(type);
  // The key is kept in a member, so its text outlives this call.
  stageKey_ = "stage_" + std::to_string(n);
  // Only a subsection counts as a stage; a plain value named stage_n does not.
  if (!section || section->GetType(stageKey_.c_str()) != YHash::TypeSection) return nullptr;
  void* stage = nullptr;
  section->Get(stageKey_.c_str(), stage);
  return static_cast<YHash*>(stage);
}

unsigned long YPrtmgr::TotalStages(const char* type) {
  unsigned long n = 0;
  while (GetStage(type, n + 1)) ++n;
  return n;
}

const char* YPrtmgr::GetDPI(const char* type) {
  YHash* section = TypeSection(type);
  if (!section) return nullptr;
  // The word counts too: a catalogue may call Fast by another name.
  const bool fast = strcasecmp(quality_.c_str(), "fast") == 0 || speedWord_ == "fast";
  const char* dpi = fast ? Value(section, "Fast") : nullptr;
  // Without a Fast value, or when not fast, the type's Dpi is used, and null when neither is set.
  return dpi ? dpi : Value(section, "Dpi");
}

double YPrtmgr::GetMargin() { return Number(Given(ModelSection(), "MarginSize")); }

int YPrtmgr::GetRotation() {
  const char* rotation = Value(PrinterSection(), "Rotation");
  // A Rotation such as "90" gives 90; a missing value gives 0.
  return rotation ? std::atoi(rotation) : 0;
}

const char* YPrtmgr::GetUnits() {
  YHash* printer = PrinterSection();
  if (const char* units = Given(printer, "Units")) return units;
  if (const char* unit = Given(printer, "Unit")) return unit;
  // With neither Units nor Unit, the translated inches text is kept in units_ so the returned
  // pointer stays valid until the next call.
  units_ = YLocale::Encode(YLocale::Get("YDN_IN"));
  return units_.c_str();
}

// Printing delegates to the base's PrintClass.
void YPrtmgr::Print(std::ostream& os) const { PrintClass(os); }

}  // namespace ydesk
