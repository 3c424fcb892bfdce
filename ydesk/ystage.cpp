/*
 * Carries one print request through its stages. Set publishes the job variables and hands over to
 * MakeParFile, Start makes a fresh shell runner, and each Restart asks Next for the following
 * stage's command line and starts it. Stage numbers count from 1 and select the printer manager's
 * stage_<n> sections of the model for the request's type, so CurrentStage gives null before the
 * first Next. Refuse marks a request that must not run, and Restart then does nothing.
 * ComputeProgress and GetMessage read the runner's last recorded state.
 */
#include "ydesk/ystage.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "foundation/yhash.h"
#include "foundation/ylocale.h"
#include "foundation/ystring.h"
#include "foundation/ysys.h"
#include "ydesk/inch_text.h"
#include "ydesk/yprtmgr.h"

namespace ydesk {

using foundation::YHash;
using foundation::YLocale;
using foundation::YSys;

YStage::YStage() : sys_(YSys::getInstance()) {}

YStage::~YStage() = default;

// Returns an empty string when GetEnv writes nothing into value.
std::string YStage::Var(const char* name) {
  std::string value;
  sys_->GetEnv(name, value);
  return value;
}

void YStage::Refuse(long error) {
  refused_ = true;
  Errnum(error);
}

YStage& YStage::Setup(const char*) {
  sys_->SetEnv("SEPARATOR", std::string(1, sys_->Separator()).c_str());
  registry_ = sys_->Resources();
  return *this;
}

YStage& YStage::Set(const char* name, const char* type, double length, double width, long rotate,
                    bool reverse, int quality) {
  // Setup runs first so that registry_ is set before MakeParFile reads the ParFile sections.
  Setup(nullptr);
  length_ = length;
  width_ = width;
  rotate_ = rotate;
  reverse_ = reverse;
  // The copies are taken before the size check, so a refused request still keeps its type and name
  // for Start.
  type_ = type ? std::optional<std::string>(type) : std::nullopt;
  name_ = name ? std::optional<std::string>(name) : std::nullopt;
  // The engine would read "inf" or a negative page as a size; nothing is published or written.
  if (!(std::isfinite(length) && length > 0.0 && std::isfinite(width) && width > 0.0)) {
    std::fprintf(stderr, "parameter file: %g x %g is no size; request refused\n", length, width);
    Refuse(foundation::YErrInvalid);
    return *this;
  }

  sys_->SetEnv("ROTATE", rotate ? "90" : "0");
  sys_->SetEnv("FILETYPE", type);
  sys_->SetEnv("FILENAME", name);
  sys_->SetEnv("DIRNAME", foundation::YDirname(name).c_str());
  const std::string base = foundation::YBasename(name);
  const std::size_t dot = base.rfind('.');
  // Only the base name is searched, so a dot in a directory never makes an extension: "plot.hpgl"
  // gives "hpgl", and "a.b/plot" gives an empty EXTENSION.
  sys_->SetEnv("EXTENSION", dot == std::string::npos ? "" : base.c_str() + dot + 1);

  // The engine's plot size runs along the scans' count first: the length, except for a
  // metafile that is not turned.
  const bool upright = foundation::YStrcmp(type, "CGM") == 0 && !rotate;
  sys_->SetEnv("WIDTH", InchText(upright ? width : length).c_str());
  sys_->SetEnv("HEIGHT", InchText(upright ? length : width).c_str());

  // Emptied when the model has none: the previous printer's resolution is not this one's.
  const char* dpi = YPrtmgr::getInstance()->GetDPI(type);
  sys_->SetEnv("DPI", dpi ? dpi : "");
  static const char* const kModeSwitch[] = {"", "-mf", "-md"};
  // A quality outside 0 to 2 leaves MODESWITCH as an earlier request set it, or unset.
  if (quality >= 0 && quality < 3) sys_->SetEnv("MODESWITCH", kModeSwitch[quality]);
  return MakeParFile();
}

YStage& YStage::Start() {
  proc_.reset();  // a stage of an earlier start dies with its runner
  proc_.reset(MakeProc());
  proc_->SetMode(YProc::Shell);
  stage_ = 0;
  eof_ = 0;
  if (!type_ || type_->empty()) {
    const std::string type = Var("FILETYPE");
    type_ = type.empty() ? "unknown" : type;
    eof_ = 1;
    Refuse(foundation::YErrNoFileType);
  }
  return *this;
}

YStage& YStage::Restart() {
  // A request without its parameter file, or without a type, would print something else.
  if (refused_) return *this;
  if (!proc_) {
    Errnum(foundation::YErrNothingToRun);
    return *this;
  }
  std::string line;
  // Next advances stage_ before its lookup, so the first Restart after Start runs stage 1 and each
  // later Restart runs the stage after that.
  Next(&line);
  if (eof_ || line.empty()) {
    Errnum(foundation::YErrNothingToRun);
    return *this;
  }
  proc_->Start(line.c_str(), true);
  return *this;
}

YStage& YStage::Next(std::string* line) {
  if (!line) {
    Errnum(foundation::YErrMissingArg);
    eof_ = 1;
    if (proc_) proc_->SetWhere(YProc::Failed);
    return *this;
  }
  line->clear();
  // stage_ is advanced even when the lookup then fails, so StageNo ends one past the last stage.
  ++stage_;
  YHash* stage = CurrentStage();
  if (!stage) {
    eof_ = 1;
    if (proc_) proc_->SetWhere(YProc::Failed);
    Errnum(foundation::YErrNoStageSection);
    return *this;
  }
  // The most specific key wins: the architecture's own command line, then the base architecture's,
  // then the plain CommandLine.
  const std::string keys[] = {std::string(sys_->Arch()) + "_CommandLine",
                              std::string(sys_->BaseArch()) + "_CommandLine", "CommandLine"};
  for (const std::string& key : keys) {
    // A section marked bad stops the search, and the stage ends as if it had no command line.
    if (stage->Bad()) break;
    const char* value = nullptr;
    stage->Get(key.c_str(), value);
    if (value) {
      *line = value;
      return *this;
    }
  }
  if (proc_) proc_->SetWhere(YProc::NoCommand);
  eof_ = 1;
  return *this;
}

YStage& YStage::Abort() {
  if (proc_) proc_->Stop();
  return *this;
}

YHash* YStage::CurrentStage() {
  return stage_ > 0 ? YPrtmgr::getInstance()->GetStage(Type(), static_cast<unsigned long>(stage_))
                    : nullptr;
}

unsigned long YStage::TotalStages(const char* type) {
  return YPrtmgr::getInstance()->TotalStages(type);
}

long YStage::ComputeProgress(const char* type) {
  // Each stage counts eight steps: while stage 2 is running this gives 8 + 7 = 15. A stage without
  // a command jumps straight to the total of ComputeSteps.
  const long done = 8 * (stage_ - 1);
  switch (proc_ ? proc_->RunState() : YProc::Idle) {
    case YProc::Starting:
      return done + 5;
    case YProc::Running:
      return done + 7;
    case YProc::Finished:
      return done + 8;
    case YProc::NoCommand:
      return ComputeSteps(type);
    default:
      return done + 4;
  }
}

QString YStage::GetMessage() {
  // The stage is looked up at each call, so the text follows stage_ as Next advances it. Without a
  // stage, YLocale::Get receives null.
  const auto text = [this](const char* key) {
    YHash* stage = CurrentStage();
    return YLocale::Get(stage ? stage->Get(key) : nullptr);
  };
  switch (proc_ ? proc_->RunState() : YProc::Idle) {
    case YProc::Failed:
      return text("ErrorMessage");
    case YProc::Finished:
    case YProc::NoCommand:
      return YLocale::Get("YDN_CommandSucceeded");
    case YProc::Starting:
    case YProc::Running:
      return text("Message");
    case YProc::Killed:
      return YLocale::Get("YDN_CommandCancelled");
    default:
      return {};
  }
}

void YStage::Print(std::ostream& os) const { PrintClass(os); }

}  // namespace ydesk
