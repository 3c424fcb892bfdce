// yreg: sets, gets, deletes and lists entries of one registry file.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/yres.h"
#include "foundation/ysplit.h"
#include "foundation/ystring.h"

namespace tools {
namespace {

using foundation::YHash;
using foundation::YRes;

enum Exit : int {
  kDone = 0,
  kRefused = 1,        // refused, absent, or a section path through a value
  kFileError = 3,      // the registry file cannot be read or written
  kNoParent = 4,       // a section path without '.' or '\\' cannot be deleted
  kUsage = 254,
};

int Usage() {
  std::fputs("usage:\tyreg set <file> <section> <name> <value>\n"
             "\tyreg get <file> <section> <name>\n"
             "\tyreg delete <file> <section> [<name>]\n"
             "\tyreg list <file> [-k|-v] <section>\n",
             stderr);
  return kUsage;
}

bool IsListFlag(const char* s) { return !std::strcmp(s, "-k") || !std::strcmp(s, "-v"); }

// The operation and its argument count (after the program name) agree.
bool ArgumentsFit(std::string_view op, int count, char** argv) {
  if (op == "set") return count == 5;
  if (op == "get") return count == 4;
  if (op == "delete") return count == 3 || count == 4;
  if (op == "list") return count == 3 || (count == 4 && IsListFlag(argv[3]));
  return false;
}

// The registry file, loaded; a file that does not exist yet is an empty registry.
class Registry {
public:
  explicit Registry(const char* file) : file_(file), missing_(IsMissing(file)), res_(file) {}

  // A section named like a value that holds a string (1018) was skipped with its
  // statements, and loading went on: the rest can be read.
  bool Loaded() {
    if (res_.Errnum() == foundation::YErrOpen && missing_) res_.Clear();
    if (res_.Errnum() == foundation::YErrThroughString) {
      skipped_ = true;
      res_.Clear();
    }
    if (res_.Good()) return true;
    std::fprintf(stderr, "Can't read registry file %s\n", file_);
    return false;
  }

  // Saving a file that was read with a section skipped would lose that section.
  bool Changeable() const {
    if (!skipped_) return true;
    std::fprintf(stderr,
                 "Registry file %s not changed: a section has the name of a value, "
                 "and its statements were not read\n",
                 file_);
    return false;
  }

  // Writes the whole tree back; a file that was not written is never a success.
  int Save() {
    if (res_.Save(nullptr).Good()) return kDone;
    std::fprintf(stderr, "Can't write registry file %s\n", file_);
    return kFileError;
  }

  YRes& res() { return res_; }

private:
  static bool IsMissing(const char* file) {
    struct stat st {};
    return stat(file, &st) != 0 && errno == ENOENT;
  }

  const char* file_;
  bool missing_;
  bool skipped_ = false;
  YRes res_;
};

// True when the section path leads into an included ini file, whose entries the
// registry file does not hold (a change there would never be written).
bool ReachesIncludedFile(YRes& res, const char* path) {
  YHash* table = res.GetRoot();
  for (const std::string& name : foundation::SplitFields(path, ".\\")) {
    const YHash::YType kind = table->GetType(name.c_str());
    if (kind != YHash::TypeSection) return kind == YHash::TypeConfig;
    void* next = nullptr;
    table->Get(name.c_str(), next);
    table = static_cast<YHash*>(next);
  }
  return false;
}

// The file syntax has no escape for a double quote inside a word.
bool Quotable(const char* word) {
  if (!std::strchr(word, '"')) return true;
  std::fprintf(stderr, "Can't write %s in a registry file\n", word);
  return false;
}

// Refuses a change in the section that could not be written to the registry file.
bool Writable(YRes& res, const char* section, std::initializer_list<const char*> words = {}) {
  if (!Quotable(section)) return false;
  for (const char* word : words) {
    if (!Quotable(word)) return false;
  }
  if (ReachesIncludedFile(res, section)) {
    std::fprintf(stderr, "Section %s is in an included file\n", section);
    return false;
  }
  return true;
}

int Set(Registry& reg, const char* section, const char* name, const char* value) {
  if (!Writable(reg.res(), section, {name, value})) return kRefused;
  YHash* table = reg.res().Find(section);
  if (!table || table->Set(name, value).Bad()) return kRefused;
  return reg.Save();
}

int Get(Registry& reg, const char* section, const char* name) {
  YHash* table = reg.res().Find(section);
  const char* value = table ? table->Get(name) : nullptr;
  if (!value) return kRefused;
  std::printf("%s\n", value);
  return kDone;
}

int DeleteName(Registry& reg, const char* section, const char* name) {
  if (!Writable(reg.res(), section)) return kRefused;
  YHash* table = reg.res().Find(section);
  if (!table) return kRefused;
  table->Delete(name);
  return reg.Save();
}

int DeleteSection(Registry& reg, const char* section) {
  if (!reg.res().Find(section)) return kRefused;
  const char* cut = foundation::YStrrchr(section, ".\\");
  if (!cut) {
    std::fputs("Can't delete section\n", stderr);
    return kNoParent;
  }
  const std::string parent(section, cut);
  if (!Writable(reg.res(), parent.c_str())) return kRefused;
  YHash* table = reg.res().Find(parent.c_str());
  if (!table) return kRefused;
  table->Delete(cut + 1);
  return reg.Save();
}

// Lists string entries as key=value, or keys only (-k, sections included) or values
// only (-v); a section has no text value to show.
int List(Registry& reg, const char* flag, const char* section) {
  YHash* table = reg.res().Find(section);
  if (!table) {
    std::fputs("Section not found\n", stderr);
    return kRefused;
  }
  const unsigned long count = table->Count();
  if (count == 0) return kDone;
  const bool keysOnly = flag && !std::strcmp(flag, "-k");
  const char** keys = nullptr;
  table->KeyList(&keys);
  for (unsigned long i = 0; i < count; ++i) {
    if (!keys[i]) continue;
    if (keysOnly) {
      std::printf("%s\n", keys[i]);
      continue;
    }
    const char* value = table->Get(keys[i]);
    if (!value) continue;  // a section
    if (flag)
      std::printf("%s\n", value);
    else
      std::printf("%s=%s\n", keys[i], value);
  }
  return kDone;
}

int Run(int argc, char** argv) {
  const int count = argc - 1;
  if (count < 3 || !ArgumentsFit(argv[1], count, argv)) return Usage();
  const std::string_view op = argv[1];
  Registry reg(argv[2]);
  if (!reg.Loaded()) return kFileError;
  if ((op == "set" || op == "delete") && !reg.Changeable()) return kFileError;
  if (op == "set") return Set(reg, argv[3], argv[4], argv[5]);
  if (op == "get") return Get(reg, argv[3], argv[4]);
  if (op == "delete") {
    return count == 4 ? DeleteName(reg, argv[3], argv[4]) : DeleteSection(reg, argv[3]);
  }
  // list [-k|-v] [section]: without a section, the root
  const char* flag = IsListFlag(argv[3]) ? argv[3] : nullptr;
  const int at = flag ? 4 : 3;
  return List(reg, flag, at < argc ? argv[at] : ".");
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) { return tools::Run(argc, argv); }
