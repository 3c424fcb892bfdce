#pragma once
// The process-wide system object: the variable table and its expansion into texts and
// argument vectors, the program and work directories, and the process's registry.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ybase.h"

namespace foundation {

class YHash;
class YRes;

class YSys : public YBase {
public:
  // How Eval inserts a variable's value: as it is, or single-quoted for a command
  // line that goes to the shell (so a value is always one shell word, whatever it holds).
  enum class EvalMode { Plain, Shell };

  // The one system object, made on first use and kept until the process ends.
  static YSys* getInstance();

  YSys(const YSys&) = delete;
  YSys& operator=(const YSys&) = delete;

  virtual YSys& setArgs(long argc, char** argv) = 0;
  virtual const char* ProgName() = 0;  // argv[0]; null without setArgs
  virtual char Separator() const = 0;
  virtual bool CanDebug() const = 0;  // the registry file name is known
  virtual bool IsUnix() const = 0;
  virtual bool IsWindows() const = 0;
  // Copies a variable into the process environment.
  virtual YSys& Export(const char* name) = 0;
  // Copies an environment variable into the table ("" when the environment lacks it).
  virtual YSys& Import(const char* name) = 0;
  virtual const char* SysFile() = 0;  // the registry file; null when it cannot be found
  virtual const char* Arch() const = 0;
  virtual const char* BaseArch() const = 0;
  virtual long Pid() const = 0;
  // The program directory and the work directory, each ending with the separator;
  // empty when the program's directory cannot be found.
  virtual const char* SysDir() = 0;
  virtual const char* TmpDir() = 0;

  // Stores a copy of the value; the process environment is not touched.
  YSys& SetEnv(const char* name, const char* value);
  // out = the value; empty when unset or empty. Takes over the table's error number.
  YSys& GetEnv(const char* name, std::string& out);

  // Replaces every %NAME% by the variable's value (nothing when unset or empty; a name
  // left open at the end is dropped) and every '/' and '\\' of the template by the
  // separator. Values are never expanded again. Plain mode inserts them as they are; Shell
  // mode makes each exactly its own text where the template's quotes leave it: single-
  // quoted outside quotes, with each ' escaped inside single quotes, and with \, ", $ and
  // backquote escaped inside double quotes.
  YSys& Eval(const char* src, std::string& dst, EvalMode mode = EvalMode::Plain);
  // The same into the caller's buffer: 1003 when there is no buffer (nothing written)
  // or the result and its terminator do not fit (the buffer then holds "").
  YSys& Eval(const char* src, std::span<char> dst, EvalMode mode = EvalMode::Plain);

  // Splits a command line at blanks and TABs into an argument vector ending with a
  // null, for a program run without a shell. With eval, each word is then expanded on
  // its own (plain), so a value always stays within its one argument; a word that
  // expands to nothing is dropped. More than 255
  // words: the "arglist overflow" line on standard error, 1003 and null. The vector
  // belongs to the object and is valid until the next ArgList.
  char** ArgList(const char* cmd, bool eval);

  // The process's registry on SysFile(), made on first use; null without a file name.
  YRes* Resources();

  static bool IsBigEndian();

protected:
  YSys();
  ~YSys() override;

private:
  std::string Expand(std::string_view src, EvalMode mode);

  std::unique_ptr<YHash> vars_;
  std::unique_ptr<YRes> registry_;
  std::vector<std::string> args_;
  std::vector<char*> argv_{nullptr};
};

}  // namespace foundation
