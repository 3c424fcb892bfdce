// ydesk: the desk from which users send a raster file to a large-format plotter.
#include <sys/stat.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "foundation/yinit.h"
#include "foundation/ylocale.h"
#include "foundation/ysys.h"
#include "ydesk/mainwidget.h"
#include "ydesk/ydesk_log.h"
#include "ydesk/yending.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  foundation::YInit init(&app, argc, argv);
  foundation::YSys* sys = foundation::YSys::getInstance();
  const char* registry = sys->SysFile();
  struct stat st {};
  if (!registry || !*registry || stat(registry, &st) != 0) {
    std::fputs("Missing Registry File...\n", stderr);
    return 2;
  }
  ydesk::RedirectOutput(sys->TmpDir(), std::getenv("YDESK_DEBUG") != nullptr);

  ydesk::ending::Watch();
  int status = 0;
  {
    ydesk::MainWidget window(nullptr, "Yovaro");
    window.setWindowTitle(foundation::YLocale::Get("YDN_Caption"));
    window.show();
    // Closing the window ends the loop as well as Close, Exit and the ending signals do.
    status = app.exec();
  }
  ydesk::ending::ResendCaught();
  return status;
}
