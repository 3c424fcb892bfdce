#pragma once
// The system object of Unix: the program directory from how the program was started,
// the registry file in it and the work directory the registry names.
#include <optional>
#include <string>

#include "foundation/ysys.h"

namespace foundation {

// The directory a program was started from, ending with '/': the directory part of
// argv0 when it has one, else that of the running executable (selfExe, empty when
// unknown), else that of the first PATH entry holding a readable argv0. Empty when none
// gives it; the current directory is never assumed.
std::string FindLocation(const char* argv0, const std::string& selfExe, const char* path);

// FindLocation made absolute with realpath (which drops the trailing '/') when
// absolute is set and realpath succeeds; else as found.
std::string ProgramLocation(const char* argv0, const std::string& selfExe, const char* path,
                            bool absolute);

class YUnixSys : public YSys {
public:
  static YUnixSys* getUnixInstance();

  YSys& setArgs(long argc, char** argv) override;
  const char* ProgName() override;
  char Separator() const override { return '/'; }
  bool CanDebug() const override { return sysFile_.has_value(); }
  bool IsUnix() const override { return true; }
  bool IsWindows() const override { return false; }
  YSys& Export(const char* name) override;
  YSys& Import(const char* name) override;
  const char* SysFile() override;
  const char* Arch() const override { return "solaris"; }
  const char* BaseArch() const override { return "unix"; }
  long Pid() const override;
  const char* SysDir() override;
  const char* TmpDir() override;

  // Fixes the program directory, the registry file and the work directory once and
  // exports YDNPRG and YDNWRK; does nothing when they are known.
  void WhereAmI();
  std::string getLocation();

  const char* Name() const override { return "YUnixSys"; }
  void Print(std::ostream& os) const override;

private:
  YUnixSys() = default;
  ~YUnixSys() override = default;
  std::string WithSeparator(std::string dir) const;

  long argc_ = 0;
  char** argv_ = nullptr;
  std::optional<std::string> progName_;
  std::optional<std::string> sysFile_;
  std::optional<std::string> sysDir_;
  std::optional<std::string> tmpDir_;
};

}  // namespace foundation
