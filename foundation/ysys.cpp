#include "foundation/ysys.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "foundation/yhash.h"
#include "foundation/yres.h"
#include "foundation/ysplit.h"
#include "foundation/yunixsys.h"

namespace foundation {

namespace {

constexpr std::size_t kMaxWords = 255;

// Where the template's own quoting stands at a reference, in a shell-mode expansion.
enum class Quoting { None, Single, Double };

// The template's quoting after one of its characters (outside names). A backslash never
// reaches the shell here (it becomes the separator), so only the quotes count.
Quoting After(Quoting q, char c) {
  switch (q) {
    case Quoting::None:
      return c == '\'' ? Quoting::Single : c == '"' ? Quoting::Double : Quoting::None;
    case Quoting::Single:
      return c == '\'' ? Quoting::None : q;
    case Quoting::Double:
      return c == '"' ? Quoting::None : q;
  }
  return q;
}

// The value as exactly its own text at that point of a shell line: single-quoted outside
// quotes; with each ' closed, escaped and reopened inside single quotes; with \, ", $ and
// backquote escaped inside double quotes.
void AppendForShell(std::string& out, std::string_view value, Quoting q) {
  if (q == Quoting::None) out += '\'';
  for (char c : value) {
    if (q != Quoting::Double && c == '\'')
      out += "'\\''";
    else if (q == Quoting::Double && (c == '\\' || c == '"' || c == '$' || c == '`'))
      (out += '\\') += c;
    else
      out += c;
  }
  if (q == Quoting::None) out += '\'';
}

}  // namespace

YSys* YSys::getInstance() { return YUnixSys::getUnixInstance(); }

YSys::YSys() : vars_(std::make_unique<YHash>(64, true)) {}

YSys::~YSys() = default;

YSys& YSys::SetEnv(const char* name, const char* value) {
  vars_->Set(name, value);
  return *this;
}

YSys& YSys::GetEnv(const char* name, std::string& out) {
  const char* value = vars_->Get(name);
  Errnum(*vars_);
  out = value ? value : "";
  return *this;
}

std::string YSys::Expand(std::string_view src, EvalMode mode) {
  std::string out;
  std::string name;
  bool inName = false;
  Quoting quoting = Quoting::None;
  for (char c : src) {
    if (c == '%') {
      if (inName) {
        std::string value;
        GetEnv(name.c_str(), value);
        if (mode == EvalMode::Shell && !value.empty())
          AppendForShell(out, value, quoting);
        else
          out += value;
      }
      name.clear();
      inName = !inName;
      continue;
    }
    if (c == '/' || c == '\\') c = Separator();
    if (inName) {
      name += c;
    } else {
      out += c;
      quoting = After(quoting, c);
    }
  }
  return out;
}

YSys& YSys::Eval(const char* src, std::string& dst, EvalMode mode) {
  dst = Expand(src ? src : "", mode);
  return *this;
}

YSys& YSys::Eval(const char* src, std::span<char> dst, EvalMode mode) {
  if (dst.empty()) {
    Errnum(YErrInvalid);
    return *this;
  }
  std::string out;
  Eval(src, out, mode);
  if (out.size() >= dst.size()) {
    dst[0] = '\0';
    Errnum(YErrInvalid);
    return *this;
  }
  std::memcpy(dst.data(), out.c_str(), out.size() + 1);
  return *this;
}

char** YSys::ArgList(const char* cmd, bool eval) {
  std::vector<std::string> words = SplitFields(cmd ? cmd : "", " \t");
  args_.clear();
  argv_.assign(1, nullptr);
  if (eval) {
    for (std::string& word : words) word = Expand(word, EvalMode::Plain);
    std::erase(words, std::string());  // a word that expands to nothing is no argument
  }
  if (words.size() > kMaxWords) {
    // Running the command with words missing would do something nobody asked for.
    std::fprintf(stderr, "arglist overflow, arglist=%s\n", cmd);
    Errnum(YErrInvalid);
    return nullptr;
  }
  args_ = std::move(words);
  argv_.clear();
  for (std::string& word : args_) argv_.push_back(word.data());
  argv_.push_back(nullptr);
  return argv_.data();
}

YRes* YSys::Resources() {
  if (!registry_) {
    // Finding the file may itself have made the registry (the work directory is in it).
    const char* file = SysFile();
    if (!registry_ && file) registry_ = std::make_unique<YRes>(file);
  }
  return registry_.get();
}

bool YSys::IsBigEndian() { return std::endian::native == std::endian::big; }

}  // namespace foundation
