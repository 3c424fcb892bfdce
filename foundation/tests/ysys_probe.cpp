// Started by the system object's tests as a program of its own: prints the directories
// the system object finds for it and what it exports.
#include <cstdio>
#include <cstdlib>

#include "foundation/ysys.h"

int main(int argc, char** argv) {
  foundation::YSys* sys = foundation::YSys::getInstance();
  sys->setArgs(argc, argv);
  const char* file = sys->SysFile();
  const char* prg = std::getenv("YDNPRG");
  const char* wrk = std::getenv("YDNWRK");
  std::printf("SysDir=%s\nSysFile=%s\nTmpDir=%s\nYDNPRG=%s\nYDNWRK=%s\n", sys->SysDir(),
              file ? file : "(null)", sys->TmpDir(), prg ? prg : "(null)", wrk ? wrk : "(null)");
  return 0;
}
