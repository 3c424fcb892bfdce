/*
 * Loads an ini-style file into a table of tables: the outer YHash maps section names to inner
 * YHash tables typed TypeSection, each holding key/value strings. The constructor reads at once.
 * Section(name) both selects and creates a section, and the overloads without a section argument
 * go through that current section. Save rebuilds the whole text and replaces the file through
 * YFileReplace; a Writable object saves itself when destroyed.
 */
#include "foundation/ycfg.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>

#include "foundation/yfile.h"
#include "foundation/ysys.h"

namespace foundation {

namespace {

// Lines longer than this are reported with 1003 and skipped.
constexpr std::size_t kMaxLine = 1023;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Color and 3 give "Color_3"; a null key gives "_3".
std::string IndexedKey(const char* key, unsigned long index) {
  return std::string(key ? key : "") + "_" + std::to_string(index);
}

}  // namespace

YCfg::YCfg(const char* file, CfgMode mode, std::string dir)
    : dir_(std::move(dir)), sections_(std::make_unique<YHash>(64, true)), mode_(mode) {
  // When both the given name and the registry file are null, the name is empty and Read stores
  // 1013.
  const char* name = file ? file : YSys::getInstance()->SysFile();
  fileName_ = name ? name : "";
  Read();
}

YCfg::~YCfg() {
  if (mode_ == Writable) Save();
}

YCfg& YCfg::Read() {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(Path().c_str(), "r"),
                                                         &std::fclose);
  if (!in) {
    Errnum(YErrOpen);
    return *this;
  }
  // The old table is discarded only after the file has opened, so a failed re-read keeps the
  // earlier contents.
  sections_ = std::make_unique<YHash>(64, true);
  // Key lines before the first header have no section and are dropped.
  YHash* section = nullptr;  // set by the first header of this file
  YLineReader reader(in.get(), kMaxLine);
  std::string line;
  for (YLineReader::Result r; (r = reader.Next(line)) != YLineReader::End;) {
    if (r == YLineReader::TooLong) {
      Errnum(YErrInvalid);  // reported; the rest of the file is still read
      continue;
    }
    if (line.empty()) continue;
    // The name runs up to the last ']', so "[a]b]" names "a]b". Reading moves the current section,
    // which ends as the file's last header.
    if (line[0] == '[') {
      const auto close = line.rfind(']');
      if (close == std::string::npos) continue;
      Section(line.substr(1, close - 1).c_str());
      section = FindSection(Section());
    } else if (IsAsciiLetter(line[0])) {
      const auto equals = line.find('=');
      if (equals == std::string::npos) {
        Errnum(YErrInvalid);
        continue;
      }
      // The key ends at the first blank, tab or '=', so "Name = x" stores "Name".
      const std::string key = line.substr(0, line.find_first_of(" \t="));
      std::string_view value(line);
      value.remove_prefix(equals + 1);
      while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
      // A quoted value runs to the last '"' on the line. Without one, it keeps everything after
      // the opening quote. Trailing blanks of an unquoted value stay.
      if (!value.empty() && value.front() == '"') {
        value.remove_prefix(1);
        const auto closeQuote = value.rfind('"');
        if (closeQuote == std::string_view::npos)
          Errnum(YErrInvalid);
        else
          value = value.substr(0, closeQuote);
      }
      if (section) section->Set(key.c_str(), std::string(value).c_str());
    }
  }
  return *this;
}

YCfg& YCfg::Save() {
  if (mode_ != Writable) {
    Errnum(YErrInvalid);
    return *this;
  }
  std::string text;
  const char** names = nullptr;
  KeyList(&names);
  // Sections and keys are walked from the highest index down, and null entries are skipped.
  for (unsigned long s = Count() + 1; s-- > 0;) {
    YHash* section = FindSection(names[s]);
    if (!section) continue;
    // The "# N Keys found" line starts with '#', so Read ignores it.
    text += "\n[" + std::string(names[s]) + "]\n# " + std::to_string(section->Count()) +
            " Keys found\n";
    const char** keys = nullptr;
    section->KeyList(&keys);
    for (unsigned long k = section->Count() + 1; k-- > 0;) {
      if (!keys[k]) continue;
      const std::string value = section->Get(keys[k]) ? section->Get(keys[k]) : "";
      // Values holding a blank or tab are quoted so that Read gets them back whole.
      const bool quote = value.find_first_of(" \t") != std::string::npos;
      text += std::string(keys[k]) + "=" + (quote ? "\"" + value + "\"" : value) + "\n";
    }
  }
  text += "\n";
  // The text goes to a temporary file that replaces the target only on a successful Commit.
  YFileReplace out(Path().c_str());
  out.Put(text);
  if (!out.Commit()) Errnum(YErrOpen);
  return *this;
}

std::string YCfg::Path() const {
  // Absolute names, and any name when no directory is set, are used as they are; dir "/etc/app"
  // and "a.reg" give "/etc/app/a.reg".
  if (dir_.empty() || fileName_.empty() || fileName_.front() == '/') return fileName_;
  return (std::filesystem::path(dir_) / fileName_).string();
}

YHash* YCfg::FindSection(const char* name) {
  // Only entries typed as sections count, so a plain string entry of that name is not found.
  if (!name || sections_->GetType(name) != YHash::TypeSection) return nullptr;
  void* table = nullptr;
  sections_->Get(name, table);
  return static_cast<YHash*>(table);
}

YCfg& YCfg::Section(const char* name) {
  // A null name clears the current section, and calls without a section argument then find none.
  current_ = name ? std::optional<std::string>(name) : std::nullopt;
  if (name && !FindSection(name)) {
    sections_->Set(name, new YHash(64, true));
    sections_->SetType(name, YHash::TypeSection);
  }
  return *this;
}

const char* YCfg::Section() const { return current_ ? current_->c_str() : nullptr; }

const char* YCfg::Get(const char* section, const char* key) {
  YHash* table = FindSection(section);
  return table ? table->Get(key) : nullptr;
}

const char* YCfg::Get(const char* key) { return Get(Section(), key); }

YCfg& YCfg::Get(const char* section, const char* key, long& out) {
  const char* value = Get(section, key);
  // atoi takes the leading number: "12abc" gives 12, a non-number 0.
  out = value ? std::atoi(value) : 0;
  return *this;
}

YCfg& YCfg::Get(const char* key, long& out) { return Get(Section(), key, out); }

YCfg& YCfg::Set(const char* section, const char* key, const char* value) {
  // Set never creates a section; call Section(name) first.
  if (YHash* table = FindSection(section))
    table->Set(key, value);
  else
    Errnum(YErrNoSection);
  return *this;
}

YCfg& YCfg::Set(const char* key, const char* value) { return Set(Section(), key, value); }

YCfg& YCfg::Set(const char* section, const char* key, long value) {
  return Set(section, key, std::to_string(value).c_str());
}

YCfg& YCfg::Set(const char* key, long value) { return Set(Section(), key, value); }

YCfg& YCfg::SetIndex(const char* section, const char* key, unsigned long index, const char* value) {
  return Set(section, IndexedKey(key, index).c_str(), value);
}

YCfg& YCfg::SetIndex(const char* key, unsigned long index, const char* value) {
  return SetIndex(Section(), key, index, value);
}

const char* YCfg::GetIndex(const char* section, const char* key, unsigned long index) {
  return Get(section, IndexedKey(key, index).c_str());
}

const char* YCfg::GetIndex(const char* key, unsigned long index) {
  return GetIndex(Section(), key, index);
}

YCfg& YCfg::Delete(const char* section, const char* key) {
  if (YHash* table = FindSection(section))
    table->Delete(key);
  else
    Errnum(YErrNoSection);
  return *this;
}

YCfg& YCfg::Delete(const char* key) { return Delete(Section(), key); }

YCfg& YCfg::KeyList(const char*** out) {
  sections_->KeyList(out);
  return *this;
}

YCfg& YCfg::SectionKeyList(const char*** out) { return KeyList(out); }

void YCfg::Print(std::ostream& os) const { PrintClass(os); }

}  // namespace foundation
