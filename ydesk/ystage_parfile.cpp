// The request parameter file: the lines of the four ParFile sections, written whole into the
// work directory or not at all.
#include <cstdio>

#include "foundation/yfile.h"
#include "foundation/yhash.h"
#include "foundation/yres.h"
#include "foundation/ysys.h"
#include "ydesk/yprtmgr.h"
#include "ydesk/ystage.h"

namespace ydesk {

using foundation::YHash;

namespace {

// The engine reads a value from after the blanks and '=' that follow its keyword to the end
// of the line, a leading double quote making it a quoted value, and drops trailing blanks
// and double quotes. A value it would read back as something else is never written.
bool ReadsBack(const std::string& value) {
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return false;  // a line end would start a new keyword
  }
  const char first = value.front();
  const char last = value.back();
  return first != ' ' && first != '=' && first != '"' && last != ' ' && last != '"';
}

}  // namespace

bool YStage::AddToParfile(std::string& text, YHash* section, std::string& refusedKey) const {
  if (!section) return true;
  const char** keys = nullptr;
  section->KeyList(&keys);
  for (; keys && *keys; ++keys) {
    const char* key = *keys;
    const YHash::YType kind = section->GetType(key);
    std::fprintf(stderr, "for key %s, type is %d\n", key, static_cast<int>(kind));
    if (kind != YHash::TypeString) continue;
    std::string value;
    sys_->Eval(section->Get(key), value);
    if (value.empty()) {
      // The engine would take the next line as the value.
      std::fprintf(stderr, "parameter file: %s left out, its value is empty\n", key);
      continue;
    }
    if (!ReadsBack(value)) {
      refusedKey = key;
      return false;
    }
    text.append(key).append(" = ").append(value).append("\n");
  }
  return true;
}

YStage& YStage::MakeParFile() {
  const char separator = sys_->Separator();
  std::string request;
  sys_->Eval("%FILENAME%", request);
  if (const std::size_t cut = request.rfind(separator); cut != std::string::npos)
    request.erase(0, cut + 1);
  if (const std::size_t dot = request.rfind('.'); dot != std::string::npos) request.erase(dot);
  // %REQUEST% as a word of its own in a site's command line is never an option.
  if (!request.empty() && request.front() == '-') request.front() = '_';
  sys_->SetEnv("REQUEST", request.c_str());
  std::string parfile;
  sys_->Eval("%YDNWRK%%SEPARATOR%%REQUEST%.par", parfile);
  sys_->SetEnv("PARFILE", parfile.c_str());
  sys_->SetEnv("REVERSE_BW", reverse_ ? "y" : "n");
  refused_ = false;

  std::string text;
  std::string refusedKey;
  bool readable = true;
  if (registry_) {
    const char* type = Type();
    const auto add = [&](YHash* section) {
      readable = readable && AddToParfile(text, section, refusedKey);
    };
    add(registry_->Find("ParFile"));
    if (type) add(registry_->Find("ParFile", type));
    if (const char* model = YPrtmgr::getInstance()->GetModel()) {
      add(registry_->Find("PrinterModel", model, "ParFile"));
      if (type) add(registry_->Find("PrinterModel", model, type, "ParFile"));
    }
  }
  if (!readable) {
    std::fprintf(stderr, "parameter file: the value of %s would be read back otherwise; request refused\n",
                 refusedKey.c_str());
    Refuse(foundation::YErrInvalid);
    return *this;
  }
  // A link or file planted at the name is replaced, never written through; a failure leaves
  // no half-written file.
  foundation::YFileReplace out(parfile.c_str(), foundation::YFileReplace::Links::Replace);
  out.Put(text);
  if (!out.Commit()) {
    std::fprintf(stderr, "parameter file: %s cannot be written\n", parfile.c_str());
    Refuse(foundation::YErrOpen);
  }
  return *this;
}

}  // namespace ydesk
