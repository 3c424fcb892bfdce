#pragma once
// Bounded stack of string pointers (a section path, a list of names). It stores the pointers
// it is given and never copies a string.
#include <vector>

#include "foundation/ybase.h"

namespace foundation {

class YStrstk : public YBase {
public:
  // An owning stack deletes (with delete[]) the strings that Flush pops.
  YStrstk(unsigned long capacity, bool owns);
  ~YStrstk() override;
  YStrstk(const YStrstk&) = delete;
  YStrstk& operator=(const YStrstk&) = delete;

  // Pops every string (deleting it when owning); leaves 1023 from the pop that found it empty.
  YStrstk& Flush();
  // 1022 and nothing stored when full.
  YStrstk& Push(const char* s);
  // 1023 and out untouched when empty.
  YStrstk& Pop(const char*& out);
  // The string removed, or null when the stack was empty.
  const char* Pop();
  // out = string i (0 = the first pushed); 1001 when i is not below the count.
  YStrstk& Index(unsigned long i, const char*& out);
  // String i, or null when i is not below the count (no error).
  const char* Index(unsigned long i) const;
  const char* Peek() const;  // the top string, null when empty
  unsigned long Count() const { return count_; }

  const char* Name() const override { return "YStrstk"; }
  void Print(std::ostream& os) const override;

private:
  bool owns_;
  unsigned long count_ = 0;
  std::vector<const char*> slots_;  // fixed capacity; slot 0 is the bottom
};

}  // namespace foundation
