// yprts: lists the printers (or, with -M, the printer models) of a registry file.
#include <cstdio>
#include <cstring>

#include "foundation/yres.h"

namespace tools {
namespace {

int Run(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: yprts <registry file> [-M]\n", stderr);
    return 2;
  }
  foundation::YRes res(argv[1]);
  const bool models = argc == 3 && !std::strcmp(argv[2], "-M");
  foundation::YHash* table = res.Find(models ? "PrinterModel" : "Printers");
  if (!table || res.Bad()) {
    std::fputs("Can't open registry file\n", stderr);
    return 3;
  }
  const char** keys = nullptr;
  table->KeyList(&keys);
  for (unsigned long i = 0; i < table->Count(); ++i) {
    if (keys[i] && std::strcmp(keys[i], "DefaultPrinter")) std::printf("%s\n", keys[i]);
  }
  return 0;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) { return tools::Run(argc, argv); }
