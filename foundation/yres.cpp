/*
 * Holds the registry as a tree of copying hash tables under root_, filled by do_read at
 * construction and on each Load. Every Find form turns its arguments into a list of names for
 * Resolve, which walks them from the root, creating missing sections and passing into included
 * files; Get and Set reach their sections through it. DownSection and UpSection keep the current
 * path in stack_, whose name copies this object owns and frees at its end.
 */
#include "foundation/yres.h"

#include <ostream>
#include <vector>

#include "foundation/regparse.h"
#include "foundation/ycfg.h"
#include "foundation/ysplit.h"
#include "foundation/ystring.h"
#include "foundation/ysys.h"

namespace foundation {

// With neither a file nor a system registry file, file_ stays empty and Load reads the empty name.
YRes::YRes(const char* file) {
  if (!file) file = YSys::getInstance()->SysFile();
  if (file) file_ = file;
  Load(nullptr);
}

YRes::~YRes() {
  while (stack_.Count() > 0) UpSection();
}

YRes& YRes::Load(const char* file) {
  if (do_read(this, file ? file : file_.c_str()) != 0) Errnum(YErrOpen);
  return *this;
}

YHash* YRes::Resolve(std::span<const char* const> path) {
  YHash* table = root_.get();
  for (const char* name : path) {
    if (!name) {
      Errnum(YErrNullKey);
      return nullptr;
    }
    // A missing name gets a new copying table, retyped as a section so that the owning table
    // deletes it as a table.
    void* value = nullptr;
    table->Get(name, value);
    if (!value) {
      value = new YHash(64, true);
      table->Set(name, value);
      table->SetType(name, YHash::TypeSection);
    }
    switch (table->GetType(name)) {
      case YHash::TypeEmpty:
        table->SetType(name, YHash::TypeSection);
        [[fallthrough]];
      case YHash::TypeSection:
        table = static_cast<YHash*>(value);
        break;
      case YHash::TypeConfig:
        // The next component names a section of the included file.
        table = static_cast<YCfg*>(value)->GetRoot();
        break;
      // Only an object that is an included file leads on; any other object ends the walk with
      // YErrThroughString.
      case YHash::TypeObject:  // leads on only when it is an included file
        if (auto* cfg = dynamic_cast<YCfg*>(static_cast<YBase*>(value))) {
          table = cfg->GetRoot();
          break;
        }
        [[fallthrough]];
      default:
        Errnum(YErrThroughString);
        return nullptr;
    }
  }
  return table;
}

YHash* YRes::Find(const char* path) {
  if (!path) return Find(nullptr);
  const std::vector<std::string> parts = SplitFields(path, ".\\");
  std::vector<const char*> names;
  for (const std::string& part : parts) names.push_back(part.c_str());
  return Resolve(names);
}

YHash* YRes::Find(const char* s1, const char* s2, const char* s3, const char* s4) {
  // s1 is kept even when null, so Resolve reports YErrNullKey; a null s3 also drops s4.
  std::vector<const char*> names{s1};
  for (const char* s : {s2, s3, s4}) {
    if (!s) break;
    names.push_back(s);
  }
  return Resolve(names);
}

YHash* YRes::Find(YStrstk* path) {
  if (!path) path = &stack_;
  std::vector<const char*> names;
  for (unsigned long i = 0; i < path->Count(); ++i) names.push_back(path->Index(i));
  return Resolve(names);
}

const char* YRes::Get(const char* section, const char* key) {
  YHash* table = Find(section);
  return table ? table->Get(key) : nullptr;
}

const char* YRes::Get(const char* key) { return Get(nullptr, key); }

YRes& YRes::Set(const char* section, const char* key, const char* value) {
  if (YHash* table = Find(section)) {
    table->Set(key, value);
    Errnum(*table);
  }
  return *this;
}

YRes& YRes::Set(const char* key, const char* value) { return Set(nullptr, key, value); }

bool YRes::DownSection(const char* name) {
  char* copy = YStrdup(name);
  const unsigned long before = stack_.Count();
  stack_.Push(copy);
  // Push refuses at the limit without reporting it; the unchanged count shows the refusal, and the
  // copy is then freed here.
  if (stack_.Count() == before) {
    delete[] copy;
    return false;
  }
  return true;
}

void YRes::UpSection() { delete[] stack_.Pop(); }

void YRes::Print(std::ostream& os) const { PrintClass(os); }

}  // namespace foundation
