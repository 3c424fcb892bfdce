#pragma once
// A fixture program directory, as an installed suite has it: <root>/bin with the registry
// file ydesk.reg and links to the built programs, <root>/locale for the translation
// catalogue, <root>/temp (the default work directory) and <root>/home, where HOME points.
// Programs started with argv[0] in bin/ take it as their program directory.
#include <string>
#include <vector>

namespace ydesk_test {

// The top of the build tree, and the English catalogue built in it.
std::string BuildDir();
std::string BuiltCatalogue();
// This support folder (the stand-in scripts, the leak suppressions).
std::string SupportDir();

// One record that the record-args script wrote.
struct ArgsRecord {
  std::vector<std::string> args;  // without the program's name
  std::string cwd;                // physical
  long pid = 0;
  long pgid = 0;
  std::string lang;               // "(unset)" when LANG was not set
  std::string stdinTarget;        // what standard input was open on
};

class ProgramDir {
public:
  // Writes bin/ydesk.reg from the text; links raster, applymedia and ydesk (those built)
  // and the stand-ins record-args and sleeper into bin/; points HOME at home/.
  explicit ProgramDir(const std::string& registry = "");
  ~ProgramDir();
  ProgramDir(const ProgramDir&) = delete;
  ProgramDir& operator=(const ProgramDir&) = delete;

  // locale/ydesk.qm beside bin/, a copy of the catalogue given (the English one by default).
  void AddCatalogue(const std::string& qm = BuiltCatalogue()) const;
  // YDNPRG and YDNWRK in the environment, as start-up would export them, for cases that
  // start children without it.
  void ExportDirs() const;

  const std::string& Root() const { return root_; }  // physical, no trailing '/'
  std::string Bin() const { return root_ + "/bin/"; }
  std::string Work() const { return root_ + "/temp/"; }
  std::string Argv0() const { return Bin() + "ydesk"; }
  std::string File(const std::string& relative) const { return root_ + "/" + relative; }

  // What record-args wrote in the work directory so far, oldest first.
  std::vector<ArgsRecord> Records() const;

private:
  std::string root_;
};

// The text of a whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
// The newline-ended lines of a text, without their newlines.
std::vector<std::string> Lines(const std::string& text);

}  // namespace ydesk_test
