// Writing the registry tree in the registry file syntax.
#include <cctype>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string_view>

#include "foundation/ycfg.h"
#include "foundation/yfile.h"
#include "foundation/yres.h"
#include "foundation/ystring.h"

namespace foundation {

namespace {

// A bare word of the syntax: letters, digits and '_'.
bool IsBareName(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    if (!std::isalnum(c) && c != '_') return false;
  }
  return true;
}

// The syntax has no escape: a double quote cannot be written inside a word.
bool Writable(const char* s) { return !s || !std::strchr(s, '"'); }

void PutWord(std::ostream& os, const char* s, bool quote) {
  if (quote)
    os << '"' << (s ? s : "") << '"';
  else
    os << s;
}

}  // namespace

YRes& YRes::Save(const char* file) {
  if (Errnum() == YErrSyntax) return *this;
  std::ostringstream text;
  if (!Traverse(text, root_.get(), 0)) return *this;
  YFileReplace out(file ? file : file_.c_str());
  if (!out.Ok()) {
    Errnum(YErrOpen);
    return *this;
  }
  out.Put(text.str());
  if (!out.Commit()) Errnum(YErrInvalid);
  return *this;
}

void YRes::FillSp(std::ostream& os, unsigned long n) {
  for (; n > 0; --n) os << ' ';
}

bool YRes::Traverse(std::ostream& os, YHash* table, unsigned long indent) {
  if (!table || table->Count() == 0) return true;
  const char** keys = nullptr;
  table->KeyList(&keys);
  for (unsigned long i = 0; i <= table->Count(); ++i) {
    if (keys[i] && !WriteEntry(os, table, keys[i], indent)) return false;
  }
  return true;
}

bool YRes::WriteEntry(std::ostream& os, YHash* table, const char* key, unsigned long indent) {
  const auto refuse = [this] {
    Errnum(YErrInvalid);
    return false;
  };
  // A section's name is quoted unless the scanner reads it back as one word.
  const auto open = [&] {
    FillSp(os, indent);
    PutWord(os, key, !IsBareName(key));
    os << " {\n";
  };
  const auto close = [&] {
    FillSp(os, indent);
    os << "}\n";
  };
  void* value = nullptr;
  table->Get(key, value);
  switch (table->GetType(key)) {
    case YHash::TypeString: {
      const char* text = static_cast<const char*>(value);
      if (!Writable(key) || !Writable(text)) return refuse();
      FillSp(os, indent);
      PutWord(os, key, YStrQuote(key));
      os << " = ";
      PutWord(os, text, YStrQuote(text));
      os << ";\n";
      return true;
    }
    case YHash::TypeSection:
      if (!Writable(key)) return refuse();
      open();
      if (!Traverse(os, static_cast<YHash*>(value), indent + 4)) return false;
      close();
      return true;
    case YHash::TypeConfig: {
      const char* file = static_cast<YCfg*>(value)->FileName();
      if (!Writable(key) || !Writable(file)) return refuse();
      open();
      FillSp(os, indent + 4);
      os << ":include:ini\"" << file << "\";\n";
      close();
      return true;
    }
    case YHash::TypeObject:  // would be ":res", which no statement reads back
      return refuse();
    default:  // other kinds are not part of the file
      return true;
  }
}

}  // namespace foundation
