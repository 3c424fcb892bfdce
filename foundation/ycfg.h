#pragma once
// Ini-style configuration file: [section] headers and key = value lines, read into a table
// of sections, with section-relative and indexed access and a writer.
#include <memory>
#include <optional>
#include <string>

#include "foundation/ybase.h"
#include "foundation/yhash.h"

namespace foundation {

class YCfg : public YBase {
public:
  enum CfgMode { ReadOnly = 0, Writable = 1 };

  // Reads the file at once (null: the system object's registry file). A relative name is
  // looked up in dir (empty: the current directory); FileName() stays the name as given.
  YCfg(const char* file, CfgMode mode, std::string dir = {});
  // Saves first in Writable mode.
  ~YCfg() override;
  YCfg(const YCfg&) = delete;
  YCfg& operator=(const YCfg&) = delete;

  // 1013 when the file cannot be opened; 1003 (reading goes on) for a key line without '=',
  // a quoted value without its closing quote, or a line too long to read.
  YCfg& Read();
  // 1003 in ReadOnly mode; 1013 when the file cannot be written.
  YCfg& Save();

  // Makes name the current section, creating it empty when missing.
  YCfg& Section(const char* name);
  const char* Section() const;

  const char* Get(const char* section, const char* key);
  const char* Get(const char* key);
  YCfg& Get(const char* section, const char* key, long& out);  // atoi of the value, 0 when absent
  YCfg& Get(const char* key, long& out);
  // 1016 when the section does not exist.
  YCfg& Set(const char* section, const char* key, const char* value);
  YCfg& Set(const char* key, const char* value);
  YCfg& Set(const char* section, const char* key, long value);
  YCfg& Set(const char* key, long value);
  // Under the key key + "_" + index (Color, 3 -> Color_3).
  YCfg& SetIndex(const char* section, const char* key, unsigned long index, const char* value);
  YCfg& SetIndex(const char* key, unsigned long index, const char* value);
  const char* GetIndex(const char* section, const char* key, unsigned long index);
  const char* GetIndex(const char* key, unsigned long index);
  // 1016 when the section does not exist.
  YCfg& Delete(const char* section, const char* key);
  YCfg& Delete(const char* key);

  unsigned long Count() const { return sections_->Count(); }
  YCfg& KeyList(const char*** out);         // the section names
  YCfg& SectionKeyList(const char*** out);  // the same list
  YHash* GetRoot() { return sections_.get(); }
  const char* FileName() const { return fileName_.c_str(); }

  const char* Name() const override { return "YCfg"; }
  void Print(std::ostream& os) const override;

private:
  YHash* FindSection(const char* name);  // null when absent
  std::string Path() const;              // the file as opened: the name, placed in dir_

  std::string fileName_;
  std::string dir_;
  std::unique_ptr<YHash> sections_;
  CfgMode mode_;
  std::optional<std::string> current_;
};

}  // namespace foundation
