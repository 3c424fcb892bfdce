// yregcat: merges registry files into one; a later file's values replace earlier ones
// of the same names.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "foundation/yres.h"

namespace tools {
namespace {

using foundation::YRes;

constexpr int kFailed = 254;

int Usage() {
  std::fputs("Usage: yregcat [-o <outfile>] file1 [file2 [... [fileN]]]\n", stderr);
  return 2;
}

// An input named "-" is the terminal.
const char* InputPath(const char* name) { return std::strcmp(name, "-") ? name : "/dev/tty"; }

// Looks at the result of the load just made: 0 to go on, else the exit status. A syntax
// error of a named input after the first is dropped (what came before it stays; the load
// has closed the sections the broken file left open, so the next input starts at the root).
int Loaded(YRes& res, const char* name, bool first) {
  const int error = errno;
  if (res.Good()) return 0;
  if (res.Errnum() == foundation::YErrSyntax && !first && std::strcmp(name, "-")) {
    res.Clear();
    return 0;
  }
  std::fprintf(stderr, "Error while reading files...(%s:%ld)\n", InputPath(name), res.Errnum());
  return error ? error : kFailed;
}

int Run(int argc, char** argv) {
  if (argc < 2) return Usage();
  const char* output = "/dev/tty";
  int first = 1;
  const std::string_view option = argv[1];
  if (option == "-o" || option == "-a") {
    if (argc < 4) return Usage();
    output = argv[2];
    first = option == "-o" ? 3 : 2;  // with -a the output is read first and added to
  }
  YRes res(InputPath(argv[first]));
  if (const int status = Loaded(res, argv[first], true)) return status;
  for (int i = first + 1; i < argc; ++i) {
    res.Load(InputPath(argv[i]));
    if (const int status = Loaded(res, argv[i], false)) return status;
  }
  if (res.Save(output).Bad()) {
    std::fprintf(stderr, "Error while writing file...(%s:%ld)\n", output, res.Errnum());
    return kFailed;
  }
  return 0;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) { return tools::Run(argc, argv); }
