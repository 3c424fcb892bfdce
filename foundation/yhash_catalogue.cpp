// The hash table's message catalogue: msgid/msgstr pairs in a text file.
#include <cstdio>
#include <memory>

#include "foundation/yfile.h"
#include "foundation/yhash.h"

namespace foundation {

namespace {

// A longer line ends Read with YErrInvalid; the entries stored before it stay in the table.
constexpr std::size_t kMaxLine = 4095;

// The text between the line's first and last double quote; none when it lacks either.
std::optional<std::string> Quoted(const std::string& line) {
  // For the line msgid "ab" the quotes sit at 6 and 9, giving substr(7, 2) = "ab"; a line with a
  // single quote has last == first and gives none.
  const auto first = line.find('"');
  const auto last = line.rfind('"');
  if (first == std::string::npos || last == first) return std::nullopt;
  return line.substr(first + 1, last - first - 1);
}

}  // namespace

// Adds the pairs to the table without emptying it first; the name is remembered even when opening
// fails, and a null name forgets the last one.
YHash& YHash::Read(const char* file) {
  fileName_ = file ? std::optional<std::string>(file) : std::nullopt;
  if (!file) {
    Errnum(YErrNoFileName);
    return *this;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file, "r"), &std::fclose);
  if (!in) {
    Errnum(YErrOpen);
    return *this;
  }
  YLineReader reader(in.get(), kMaxLine);
  std::optional<std::string> pendingId;
  std::string line;
  for (YLineReader::Result r; (r = reader.Next(line)) != YLineReader::End;) {
    if (r == YLineReader::TooLong) {
      Errnum(YErrInvalid);
      break;
    }
    if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '#') continue;
    // Only "domain" is matched without a following space; its quoted text is stored under yDomain.
    const bool domain = line.starts_with("domain");
    const bool id = line.starts_with("msgid ");
    const bool str = line.starts_with("msgstr ");
    if (!domain && !id && !str) continue;
    const std::optional<std::string> text = Quoted(line);
    // A second msgid before its msgstr, a msgstr without a msgid, or a line without two quotes
    // ends the reading; a msgid still pending at end of file is dropped.
    if ((id && pendingId) || (str && !pendingId) || !text) {
      Errnum(YErrInvalid);
      break;
    }
    if (domain) {
      SetText("yDomain", *text);
    } else if (id) {
      pendingId = *text;
    } else {
      SetText(pendingId->c_str(), *text);
      pendingId.reset();
    }
  }
  return *this;
}

YHash& YHash::Write(const char* file) {
  if (file) fileName_ = file;
  if (!fileName_) {
    Errnum(YErrNoFileName);
    return *this;
  }
  YFileReplace out(fileName_->c_str());
  if (!out.Ok()) {
    Errnum(YErrOpen);
    return *this;
  }
  // Runs before KeyList so that the checksum entry is listed and written.
  CheckSum();
  const char** keys = nullptr;
  KeyList(&keys);
  for (std::size_t i = 0; i < keyList_.size(); ++i) {
    if (!keys[i]) continue;
    // FindSlot never grows the table, so the slots stay where KeyList found them; entries that are
    // not strings get an empty msgstr.
    const Slot& slot = slots_[FindSlot(keys[i])];
    const char* value = slot.type == TypeString ? static_cast<const char*>(slot.value) : nullptr;
    out.Put(std::string("msgid \"") + keys[i] + "\"\nmsgstr \"" + (value ? value : "") + "\"\n");
  }
  if (!out.Commit()) Errnum(YErrOpen);
  return *this;
}

}  // namespace foundation
