#include "foundation/yhash.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "foundation/ycfg.h"
#include "foundation/ystring.h"

namespace foundation {

namespace {

// The sum of the key's bytes, each a signed char, in 32 bits with wrap-around.
std::uint32_t ByteSum(const char* key) {
  std::uint32_t sum = 0;
  for (; *key; ++key) sum += static_cast<std::uint32_t>(static_cast<signed char>(*key));
  return sum;
}

}  // namespace

YHash::YHash(unsigned long size, bool copy) : copy_(copy), slots_(size ? size : 1) {}

YHash::~YHash() {
  if (!copy_) return;
  for (Slot& slot : slots_)
    if (slot.key) FreeEntry(slot);
}

void YHash::FreeValue(const Slot& slot) const {
  switch (slot.type) {
    case TypeString: delete[] static_cast<char*>(slot.value); break;
    case TypeSection: delete static_cast<YHash*>(slot.value); break;
    case TypeConfig: delete static_cast<YCfg*>(slot.value); break;
    case TypeObject:
    case TypeObject7: delete static_cast<YBase*>(slot.value); break;
    case TypePointer:
      if (slot.deleter && slot.value) slot.deleter(slot.value);
      break;
    default: break;
  }
}

void YHash::FreeEntry(Slot& slot) const {
  FreeValue(slot);
  delete[] slot.key;
  slot = Slot{};
}

unsigned long YHash::FindSlot(const char* key) const {
  const unsigned long size = slots_.size();
  unsigned long i = ByteSum(key) % size;
  while (slots_[i].key && YStrcmp(slots_[i].key, key) != 0) i = (i + 1) % size;
  return i;
}

void YHash::Place(Slot slot) { slots_[FindSlot(slot.key)] = slot; }

unsigned long YHash::SlotOf(const char* key) {
  if (count_ + 2 >= slots_.size()) Resize(2);
  return FindSlot(key);
}

long YHash::HashFn(const char* key) {
  if (!key) {
    Errnum(YErrNullKey);
    return -1;
  }
  return static_cast<long>(SlotOf(key));
}

YHash& YHash::Resize(long factor) {
  const unsigned long multiple = factor < 1 ? 1 : static_cast<unsigned long>(factor);
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * multiple));
  count_ = 0;
  // The empty key is carried over like any other, so that growth never loses an entry.
  for (const Slot& slot : old)
    if (slot.key) {
      Place(slot);
      ++count_;
    }
  return *this;
}

YHash& YHash::Set(const char* key, const char* value) {
  Clear();
  if (!key) {
    Errnum(YErrNoStore);
    return *this;
  }
  Slot& slot = slots_[SlotOf(key)];
  if (copy_) {
    char* copy = YStrdup(value);  // before freeing: value may be the old value itself
    if (slot.key)
      FreeValue(slot);
    else
      slot.key = YStrdup(key);
    slot.value = copy;
  } else {
    slot.key = key;
    slot.value = const_cast<char*>(value);
  }
  slot.type = TypeString;
  slot.deleter = nullptr;
  ++count_;
  return *this;
}

YHash& YHash::Set(const char* key, void* value, Deleter deleter) {
  pointerSet_ = true;
  Clear();
  if (!key) {
    Errnum(YErrNoStore);
    return *this;
  }
  Slot& slot = slots_[SlotOf(key)];
  if (!copy_)
    slot.key = key;
  else if (!slot.key)
    slot.key = YStrdup(key);
  else if (slot.value != value)
    FreeValue(slot);  // an owned value that is replaced would otherwise be lost
  slot.value = value;
  slot.type = TypePointer;
  slot.deleter = deleter;
  ++count_;
  return *this;
}

YHash& YHash::Get(const char* key, const char*& out) {
  lastLength_ = 0;
  if (!key) {
    Errnum(YErrNullKey);
    return *this;
  }
  Clear();
  const Slot& slot = slots_[SlotOf(key)];
  // Only string entries have text; a section or object read as text would be garbage.
  out = slot.key && slot.type == TypeString ? static_cast<const char*>(slot.value) : nullptr;
  if (out) lastLength_ = std::strlen(out);
  return *this;
}

YHash& YHash::Get(const char* key, void*& out) {
  out = nullptr;
  lastLength_ = 0;
  if (!key) {
    Errnum(YErrNullKey);
    return *this;
  }
  Clear();
  out = slots_[SlotOf(key)].value;
  return *this;
}

const char* YHash::Get(const char* key) {
  const char* value = nullptr;
  Get(key, value);
  return value;
}

YHash::YType YHash::GetType(const char* key) {
  if (!key) {
    Errnum(YErrNullKey);
    return TypeBadKey;
  }
  const Slot& slot = slots_[SlotOf(key)];
  return slot.key ? slot.type : TypeEmpty;
}

YHash& YHash::SetType(const char* key, YType kind) {
  if (!key)
    Errnum(YErrNullKey);
  else
    slots_[SlotOf(key)].type = kind;
  return *this;
}

YHash& YHash::Delete(const char* key) {
  if (!key) {
    Errnum(YErrNullKey);
    return *this;
  }
  const unsigned long size = slots_.size();
  const unsigned long hole = SlotOf(key);
  if (!slots_[hole].key) return *this;
  if (copy_) FreeEntry(slots_[hole]);
  slots_[hole] = Slot{};
  // Re-insert the rest of the probe run so that no probe stops early at the hole. Placing
  // never grows the table, which would reorder the slots under this loop.
  for (unsigned long i = (hole + 1) % size; slots_[i].key; i = (i + 1) % size)
    Place(std::exchange(slots_[i], Slot{}));
  return *this;
}

YHash& YHash::KeyList(const char*** out) {
  keyList_.assign(count_ + 1, nullptr);
  std::size_t n = 0;
  for (const Slot& slot : slots_)
    if (slot.key) keyList_[n++] = slot.key;
  if (out) *out = keyList_.data();
  return *this;
}

YHash& YHash::SetText(const char* key, const std::string& value) {
  if (copy_) return Set(key, value.c_str());
  // A table that does not copy keeps the pointers it is given: keep the texts alive here.
  const char* heldKey = held_.emplace_back(key).c_str();
  return Set(heldKey, held_.emplace_back(value).c_str());
}

YHash& YHash::CheckSum() {
  if (pointerSet_) return *this;
  static constexpr const char* kKey = "yCheckSum";
  std::uint32_t total = 0;
  for (const Slot& slot : slots_)
    if (slot.key && std::strcmp(slot.key, kKey) != 0) total += ByteSum(slot.key);
  std::string text = "y";  // appended, not "y" + ...: GCC 12 warns falsely on that at -O3
  text += std::to_string(static_cast<std::int32_t>(total));
  return SetText(kKey, text);
}

void YHash::Print(std::ostream& os) const { PrintClass(os); }

}  // namespace foundation
