/*
 * Builds a throwaway program directory under the system temp directory, removed whole when the
 * object dies, and reads back what the record-args script left there. The free helpers read and
 * write whole files as bytes, and split text into lines.
 */
#include "program_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace ydesk_test {

std::string BuildDir() { return YDN_TEST_BUILD_DIR; }

std::string BuiltCatalogue() { return BuildDir() + "/ydesk/locale/ydesk.qm"; }

std::string SupportDir() { return YDN_TEST_SUPPORT_DIR; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // Only newline-ended lines are kept: "a\nb" gives {"a"}, dropping the unterminated "b".
  for (std::size_t pos = 0, end; (end = text.find('\n', pos)) != std::string::npos; pos = end + 1)
    lines.push_back(text.substr(pos, end - pos));
  return lines;
}

ProgramDir::ProgramDir(const std::string& registry) {
  std::string name = (fs::temp_directory_path() / "ydn-ydesk-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place; on failure root_ stays empty and the destructor removes
  // nothing.
  if (!mkdtemp(name.data())) return;
  // Resolves any symlinks in the temp path, so Root() is the physical path.
  root_ = fs::canonical(name).string();
  for (const char* dir : {"bin", "locale", "temp", "home"}) fs::create_directory(File(dir));
  WriteFile(Bin() + "ydesk.reg", registry);
  for (const char* program : {"raster/raster", "tools/applymedia", "ydesk/ydesk"}) {
    const fs::path built = BuildDir() + "/" + program;
    // Programs not built are skipped, so their links are absent from bin/.
    if (fs::exists(built)) fs::create_symlink(built, Bin() + built.filename().string());
  }
  for (const char* script : {"record-args", "sleeper"})
    fs::create_symlink(SupportDir() + "/" + script, Bin() + script);
  // Replaces HOME for the whole process, not just for children.
  setenv("HOME", File("home").c_str(), 1);
}

ProgramDir::~ProgramDir() {
  std::error_code ignored;
  if (!root_.empty()) fs::remove_all(root_, ignored);
}

void ProgramDir::AddCatalogue(const std::string& qm) const {
  fs::copy_file(qm, File("locale/ydesk.qm"), fs::copy_options::overwrite_existing);
}

void ProgramDir::ExportDirs() const {
  setenv("YDNPRG", Bin().c_str(), 1);
  setenv("YDNWRK", Work().c_str(), 1);
}

std::vector<ArgsRecord> ProgramDir::Records() const {
  const std::string text = ReadFile(Work() + "record-args.out");
  std::vector<std::string> fields;
  // The script's output is a stream of NUL-terminated fields; a trailing piece without its NUL is
  // dropped.
  for (std::size_t pos = 0, end; (end = text.find('\0', pos)) != std::string::npos; pos = end + 1)
    fields.push_back(text.substr(pos, end - pos));
  std::vector<ArgsRecord> records;
  for (std::size_t i = 0; i < fields.size();) {
    ArgsRecord r;
    // Each record is a count, that many arguments, then five fields: a count of 2 needs 1+2+5 = 8
    // fields.
    const std::size_t count = std::stoul(fields[i++]);
    if (i + count + 5 > fields.size()) break;  // a record still being written
    r.args.assign(fields.begin() + static_cast<long>(i), fields.begin() + static_cast<long>(i + count));
    i += count;
    r.cwd = fields[i++];
    r.pid = std::stol(fields[i++]);
    r.pgid = std::stol(fields[i++]);
    r.lang = fields[i++];
    r.stdinTarget = fields[i++];
    records.push_back(std::move(r));
  }
  return records;
}

}  // namespace ydesk_test
