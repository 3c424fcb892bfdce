/*
 * Implements the Unix system object: the program directory comes from argv[0], the running
 * executable's link or a PATH search, and the registry file and work directory follow from it.
 * WhereAmI fixes all three lazily, from SysFile, SysDir or TmpDir, and exports YDNPRG and YDNWRK,
 * so setArgs must come before the first of those calls for argv[0] to count.
 */
#include "foundation/yunixsys.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ostream>

#include "foundation/yres.h"

namespace foundation {

namespace {

// The viewer's build keeps its program location as found, with its trailing '/'.
#ifdef YDN_VIEWER_BUILD
constexpr bool kAbsoluteLocation = false;
#else
constexpr bool kAbsoluteLocation = true;
#endif

// The path up to and including its last '/'.
std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

bool Readable(const std::string& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

std::string SelfExe() {
  std::string buf(PATH_MAX, '\0');
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
  // A count equal to the buffer size may mean a truncated path, so that and failure both give an
  // empty string, which FindLocation treats as unknown.
  if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return {};
  buf.resize(static_cast<std::size_t>(n));
  return buf;
}

}  // namespace

std::string FindLocation(const char* argv0, const std::string& selfExe, const char* path) {
  const std::string program = argv0 ? argv0 : "";
  // A name holding a slash already locates the program, so its own directory wins: "bin/ydesk"
  // gives "bin/", "/opt/y/ydesk" gives "/opt/y/".
  if (program.find('/') != std::string::npos) return DirectoryOf(program);
  if (selfExe.find('/') != std::string::npos) return DirectoryOf(selfExe);
  if (program.empty() || !path) return {};
  std::string_view rest = path;
  for (;;) {
    const std::size_t colon = rest.find(':');
    std::string entry(rest.substr(0, colon));
    // An empty entry would mean the current directory, which is never assumed.
    if (!entry.empty()) {
      if (entry.back() != '/') entry += '/';
      if (Readable(entry + program)) return entry;
    }
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

std::string ProgramLocation(const char* argv0, const std::string& selfExe, const char* path,
                            bool absolute) {
  std::string location = FindLocation(argv0, selfExe, path);
  if (absolute && !location.empty()) {
    if (char* real = realpath(location.c_str(), nullptr)) {
      location = real;
      std::free(real);
    }
  }
  return location;
}

YUnixSys* YUnixSys::getUnixInstance() {
  // Kept until the process ends: other objects may use it while they are destroyed.
  static YUnixSys* const instance = new YUnixSys;
  return instance;
}

YSys& YUnixSys::setArgs(long argc, char** argv) {
  argc_ = argc;
  argv_ = argv;
  return *this;
}

const char* YUnixSys::ProgName() {
  // The name is copied on first use; while argv is still unset nothing is cached, so a call after
  // setArgs can still pick it up.
  if (!progName_ && argv_ && argc_ > 0 && argv_[0]) progName_ = argv_[0];
  return progName_ ? progName_->c_str() : nullptr;
}

YSys& YUnixSys::Export(const char* name) {
  std::string value;
  GetEnv(name, value);
  // Good() reflects the error number GetEnv took over from the table; with an error, the process
  // environment is left as it is.
  if (Good()) setenv(name, value.c_str(), 1);
  return *this;
}

YSys& YUnixSys::Import(const char* name) {
  const char* value = name ? std::getenv(name) : nullptr;
  return SetEnv(name, value ? value : "");
}

long YUnixSys::Pid() const { return static_cast<long>(getpid()); }

const char* YUnixSys::SysFile() {
  WhereAmI();
  return sysFile_ ? sysFile_->c_str() : nullptr;
}

const char* YUnixSys::SysDir() {
  WhereAmI();
  return sysDir_ ? sysDir_->c_str() : "";
}

const char* YUnixSys::TmpDir() {
  WhereAmI();
  return tmpDir_ ? tmpDir_->c_str() : "";
}

std::string YUnixSys::getLocation() {
  return ProgramLocation(ProgName(), SelfExe(), std::getenv("PATH"), kAbsoluteLocation);
}

std::string YUnixSys::WithSeparator(std::string dir) const {
  if (dir.empty() || dir.back() != Separator()) dir += Separator();
  return dir;
}

void YUnixSys::WhereAmI() {
  // Any of the three being set means an earlier call finished or chose the empty result, so the
  // lookup and exports happen once.
  if (sysDir_ || sysFile_ || tmpDir_) return;
  const std::string location = getLocation();
  if (location.empty()) {
    // Nowhere to look for a registry: no directory is made up.
    sysDir_.emplace();
    tmpDir_.emplace();
    return;
  }
  sysDir_ = WithSeparator(location);
  SetEnv("YDNPRG", sysDir_->c_str());
  Export("YDNPRG");
  const std::string separator(1, Separator());
  sysFile_ = location + separator + "ydesk.reg";
  // Resources calls SysFile, which re-enters WhereAmI; that returns at once because sysDir_ is
  // already set, and sysFile_ must be set first for the registry to be made.
  YRes* registry = Resources();
  const char* work = registry ? registry->Get("WorkingDir", "Name") : nullptr;
  // An empty name would make the root directory the work directory.
  tmpDir_ = WithSeparator(work && *work ? work : location + separator + "../temp/");
  SetEnv("YDNWRK", tmpDir_->c_str());
  Export("YDNWRK");
}

void YUnixSys::Print(std::ostream& os) const { PrintClass(os); }

}  // namespace foundation
