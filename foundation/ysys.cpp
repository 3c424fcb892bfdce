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

// A shell word holding exactly the text: single quotes, and each ' as '\''.
void AppendShellQuoted(std::string& out, std::string_view value) {
  out += '\'';
  for (char c : value) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  out += '\'';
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
  for (char c : src) {
    if (c == '%') {
      if (inName) {
        std::string value;
        GetEnv(name.c_str(), value);
        if (mode == EvalMode::Shell && !value.empty())
          AppendShellQuoted(out, value);
        else
          out += value;
      }
      name.clear();
      inName = !inName;
      continue;
    }
    if (c == '/' || c == '\\') c = Separator();
    (inName ? name : out) += c;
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
