#pragma once
// The job controller of ydesk: the one object that the widgets call and that calls back into
// them. It chooses and sizes the file, and runs its print request.
#include <optional>
#include <string>

#include "foundation/ybase.h"

namespace ydesk {

class Stuff : public foundation::YBase {
public:
  // The one controller, made on first use and kept until the process ends.
  static Stuff* getInstance();
  Stuff(const Stuff&) = delete;
  Stuff& operator=(const Stuff&) = delete;

  // The file types ydesk prints.
  static bool supportedFileType(const char* type);

  // The type identification gave the current file; null without one.
  const char* getFtype() const { return ftype_ ? ftype_->c_str() : nullptr; }

  // The printable size of the current paper in inches: a sheet less its side, top and
  // bottom margins; a roll's width less the model's MarginSize, and length 0.
  void GetMaxPlotSize(double& width, double& length);
  // Rewrites yrdefault.cfg in the program directory for the current paper and the model's
  // resolution for the file type. A failure shows a warning box and leaves the old file.
  void WritePlotterConfig();

  const char* Name() const override { return "Stuff"; }

private:
  Stuff() = default;
  ~Stuff() override = default;

  std::optional<std::string> ftype_;
};

}  // namespace ydesk
