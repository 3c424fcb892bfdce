#pragma once
// The registry: one registry file held as a tree of hash tables, with section paths
// resolved (and missing sections created) on the way, and written back in the same syntax.
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>

#include "foundation/ybase.h"
#include "foundation/yhash.h"
#include "foundation/ystrstk.h"

namespace foundation {

class YRes : public YBase {
public:
  // Loads the file at once (null: the system object's registry file); the outcome is
  // in the error number.
  explicit YRes(const char* file);
  ~YRes() override;
  YRes(const YRes&) = delete;
  YRes& operator=(const YRes&) = delete;

  // Adds the file (null: the object's own) to the tree, replacing entries of the same
  // names. 1013 when it cannot be read, 1019 on a syntax error (what came before stays).
  // The error number is not cleared first.
  YRes& Load(const char* file);
  // Writes the tree to the file (null: the object's own) through a temporary that
  // replaces it. Nothing is written while the object holds 1019, nor when an entry
  // cannot be written in the file's syntax (1003); 1013 when the file cannot be
  // written. A new file gets mode 0644, an existing one keeps its mode.
  YRes& Save(const char* file);

  // The table of a section path split at '.' and '\\' (empty components dropped);
  // "." or a path without components is the root.
  YHash* Find(const char* path);
  // The table of the current section path.
  YHash* Find(std::nullptr_t) { return Find(static_cast<YStrstk*>(nullptr)); }
  // Components taken whole (they may hold '.'); s2 to s4 up to the first null.
  YHash* Find(const char* s1, const char* s2, const char* s3 = nullptr, const char* s4 = nullptr);
  // Missing sections are created on the way; null with 1018 when a component names
  // an entry that is not a section. A null path is the current section path.
  YHash* Find(YStrstk* path);

  // Null when the section cannot be reached or the key is absent.
  const char* Get(const char* section, const char* key);
  const char* Get(const char* key);  // in the current section
  // Takes over the table's error number; nothing when the section cannot be reached.
  YRes& Set(const char* section, const char* key, const char* value);
  YRes& Set(const char* key, const char* value);  // in the current section

  // The current section path. DownSection is false (nothing pushed) when the path is
  // at its limit of 1,024 names.
  bool DownSection(const char* name);
  void UpSection();

  YHash* GetRoot() { return root_.get(); }
  const char* FileName() const { return file_.c_str(); }

  // One table and its sections in the writer's form; false (and 1003) at the first
  // entry the syntax cannot carry.
  bool Traverse(std::ostream& os, YHash* table, unsigned long indent);
  static void FillSp(std::ostream& os, unsigned long n);

  const char* Name() const override { return "YRes"; }
  void Print(std::ostream& os) const override;

private:
  YHash* Resolve(std::span<const char* const> path);
  bool WriteEntry(std::ostream& os, YHash* table, const char* key, unsigned long indent);

  std::string file_;
  YStrstk stack_{1024, false};  // copies made by DownSection, freed by UpSection
  std::unique_ptr<YHash> root_ = std::make_unique<YHash>(64, true);
};

}  // namespace foundation
