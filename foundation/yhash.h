#pragma once
// String-keyed open-addressing hash table whose entries are tagged with a kind. Keys come
// out in slot order (the order the hash puts them in), which every file written from a
// table shows, so the hash, probing and growth below are fixed.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ybase.h"

namespace foundation {

class YHash : public YBase {
public:
  // Kind of the entry in a slot.
  enum YType : int {
    TypeBadKey = -1,   // GetType of a null key
    TypeEmpty = 0,
    TypeString = 1,    // const char*
    TypeSection = 2,   // YHash*
    TypeConfig = 3,    // YCfg*, an included ini-style file
    TypeObject = 5,    // YBase*
    TypeObject7 = 7,   // YBase*
    TypePointer = 100, // void*, freed by the deleter given to Set (if any)
  };
  // Frees an opaque entry's value in copy mode.
  using Deleter = void (*)(void*);
  template <class T>
  static void DeleteAs(void* p) { delete static_cast<T*>(p); }

  // A copying table owns its keys, its string values and its section, file and object
  // entries. size 0 counts as 1.
  YHash(unsigned long size, bool copy);
  ~YHash() override;
  YHash(const YHash&) = delete;
  YHash& operator=(const YHash&) = delete;

  // Stores a string entry (a copy in copy mode; the old value freed by its kind).
  // Count rises by one, also on replacement. 1006 for a null key.
  YHash& Set(const char* key, const char* value);
  // Stores a pointer entry of kind 100; retype it with SetType. In copy mode the old value of
  // the slot is freed by its kind (unless it is this pointer), and a kind-100 value is freed
  // with deleter at the end (not at all without one). 1006 for a null key.
  YHash& Set(const char* key, void* value, Deleter deleter = nullptr);
  // out = the string value; null when absent or not a string entry. 1011 for a null key
  // (out untouched). Records the value's length for StrSize().
  YHash& Get(const char* key, const char*& out);
  // out = the entry's value of any kind, null when absent. 1011 for a null key.
  YHash& Get(const char* key, void*& out);
  const char* Get(const char* key);
  // 0 when absent; TypeBadKey with 1011 for a null key.
  YType GetType(const char* key);
  // Stores the kind in the key's slot (also an empty one). 1011 for a null key.
  YHash& SetType(const char* key, YType kind);
  // Empties the key's slot (freeing key and value in copy mode); the rest of its probe run
  // stays findable. Count does not drop. 1011 for a null key.
  YHash& Delete(const char* key);
  // Successful Sets since the last growth (never below the number of keys).
  unsigned long Count() const { return count_; }
  // Length of the string the last Get(key, const char*&) found, else 0.
  unsigned long StrSize() const { return lastLength_; }
  // *out = Count() + 1 entries: the keys in slot order, then nulls. Owned by the table and
  // valid until the next KeyList or the table's end.
  YHash& KeyList(const char*** out);
  // Multiplies the size and re-inserts every entry in slot order; count = entries carried.
  YHash& Resize(long factor);
  // The key's slot, or the empty slot where it would go; grows first when count + 2
  // reaches the size. -1 with 1011 for a null key.
  long HashFn(const char* key);

  // Message catalogue: "yCheckSum" = "y" + the signed-char sum of all keys (not after a
  // pointer entry was set); Read and Write the msgid/msgstr text form.
  YHash& CheckSum();
  YHash& Read(const char* file);
  YHash& Write(const char* file);

  const char* Name() const override { return "YHash"; }
  void Print(std::ostream& os) const override;

private:
  struct Slot {
    const char* key = nullptr;  // null: empty slot
    void* value = nullptr;
    YType type = TypeEmpty;
    Deleter deleter = nullptr;
  };

  unsigned long FindSlot(const char* key) const;  // probe without growth
  void Place(Slot slot);                          // re-insert without growth
  void FreeValue(const Slot& slot) const;
  void FreeEntry(Slot& slot) const;
  unsigned long SlotOf(const char* key);          // HashFn for a non-null key
  YHash& SetText(const char* key, const std::string& value);

  bool copy_;
  unsigned long count_ = 0;
  std::vector<Slot> slots_;
  std::optional<std::string> fileName_;  // file of the last Read or Write
  std::vector<const char*> keyList_;
  bool pointerSet_ = false;              // once set, CheckSum does nothing
  unsigned long lastLength_ = 0;
  std::deque<std::string> held_;         // texts Read/CheckSum store in a non-copying table
};

}  // namespace foundation
