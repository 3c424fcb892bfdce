#include "foundation/regparse.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/regscan.h"
#include "foundation/ycfg.h"
#include "foundation/yres.h"

namespace foundation {

namespace {

// The whole file, or false when it cannot be opened or read.
bool ReadFile(const char* file, std::string& text) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(file, "r"), &std::fclose);
  if (!in) return false;
  char buf[8192];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in.get())) > 0) text.append(buf, n);
  return !std::ferror(in.get());
}

// The directory of the registry file, in which the names of its included files are
// looked up; the names themselves are kept as the file gives them, so that a saved
// registry still names the same files wherever the suite is moved or copied.
std::string IncludingDir(const char* registry) {
  return std::filesystem::path(registry).parent_path().string();
}

// Recursive structure of the grammar, driven without recursion: nesting is the
// object's section stack, whose capacity limits the depth.
class RegParser {
public:
  RegParser(YRes& object, const char* file, std::string_view text)
      : object_(object), file_(file), scan_(text) {}

  void yyparse();

private:
  RegToken Next() { return tok_ = scan_.yylex(); }
  bool yyerror(const char* message);
  bool Statement();
  bool IncludeIni(const std::string& name);
  bool Enter(const std::string& name);
  void Leave();

  YRes& object_;
  const char* file_;
  RegScanner scan_;
  RegToken tok_ = RegToken::End;
  YHash* table_ = nullptr;  // null inside a section that cannot be entered
  unsigned long depth_ = 0;
};

bool RegParser::yyerror(const char* message) {
  object_.Errnum(YErrSyntax);
  std::fprintf(stderr, "%s:%d: %s\n", file_, scan_.Line(), message);
  return false;
}

void RegParser::yyparse() {
  table_ = object_.Find(nullptr);
  Next();
  for (bool ok = true; ok;) {
    if (tok_ == RegToken::Word) {
      ok = Statement();
    } else if (tok_ == RegToken::Close && depth_ > 0) {
      Leave();
      Next();
    } else if (tok_ == RegToken::End && depth_ == 0) {
      break;
    } else {
      ok = yyerror("parse error");
    }
  }
  // After an error, the sections still open are left so that the next load starts
  // where this one started.
  for (; depth_ > 0; --depth_) object_.UpSection();
}

// At a word that starts a statement; on success the current token is the one after it.
bool RegParser::Statement() {
  const std::string name = scan_.Text();
  switch (Next()) {
    case RegToken::Equals: {
      if (Next() != RegToken::Word) return yyerror("parse error");
      const std::string value = scan_.Text();
      if (Next() != RegToken::Semicolon) return yyerror("parse error");
      if (table_) table_->Set(name.c_str(), value.c_str());
      Next();
      return true;
    }
    case RegToken::Open:
      switch (Next()) {
        case RegToken::Close:  // an empty section is not stored
          Next();
          return true;
        case RegToken::Include:
          return IncludeIni(name);
        case RegToken::Word:
          return Enter(name);
        default:
          return yyerror("parse error");
      }
    case RegToken::Include:  // a properties include is accepted and ignored
      if (Next() != RegToken::Properties || Next() != RegToken::Word ||
          Next() != RegToken::Semicolon)
        return yyerror("parse error");
      Next();
      return true;
    default:
      return yyerror("parse error");
  }
}

bool RegParser::IncludeIni(const std::string& name) {
  if (Next() != RegToken::Ini || Next() != RegToken::Word) return yyerror("parse error");
  const std::string file = scan_.Text();
  if (Next() != RegToken::Semicolon || Next() != RegToken::Close) return yyerror("parse error");
  if (table_) {
    auto* cfg = new YCfg(file.c_str(), YCfg::ReadOnly, IncludingDir(file_));
    table_->Set(name.c_str(), static_cast<void*>(cfg));
    table_->SetType(name.c_str(), YHash::TypeConfig);
  }
  Next();
  return true;
}

// At the first word inside "name {": the section path goes one deeper.
bool RegParser::Enter(const std::string& name) {
  if (!object_.DownSection(name.c_str())) return yyerror("parser stack overflow");
  ++depth_;
  table_ = object_.Find(nullptr);
  return true;
}

void RegParser::Leave() {
  object_.UpSection();
  --depth_;
  table_ = object_.Find(nullptr);
}

}  // namespace

int do_read(YRes* object, const char* file) {
  std::string text;
  if (!file || !ReadFile(file, text)) return -1;
  RegParser(*object, file, text).yyparse();
  return 0;
}

}  // namespace foundation
