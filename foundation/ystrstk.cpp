#include "foundation/ystrstk.h"

namespace foundation {

YStrstk::YStrstk(unsigned long capacity, bool owns) : owns_(owns), slots_(capacity, nullptr) {}

YStrstk::~YStrstk() { Flush(); }

YStrstk& YStrstk::Flush() {
  // Runs on the count, not on the popped value, so that a null string pushed in the middle
  // does not stop the flush with owned strings left below it.
  for (;;) {
    const bool wasEmpty = count_ == 0;
    const char* s = Pop();
    if (wasEmpty) break;
    if (owns_) delete[] s;
  }
  return *this;
}

YStrstk& YStrstk::Push(const char* s) {
  if (count_ == slots_.size()) {
    Errnum(YErrStackFull);
    return *this;
  }
  slots_[count_++] = s;
  return *this;
}

YStrstk& YStrstk::Pop(const char*& out) {
  if (count_ == 0) {
    Errnum(YErrStackEmpty);
    return *this;
  }
  out = slots_[--count_];
  slots_[count_] = nullptr;
  return *this;
}

const char* YStrstk::Pop() {
  const char* s = nullptr;
  Pop(s);
  return s;
}

YStrstk& YStrstk::Index(unsigned long i, const char*& out) {
  if (i < count_)
    out = slots_[i];
  else
    Errnum(YErrIndex);
  return *this;
}

const char* YStrstk::Index(unsigned long i) const { return i < count_ ? slots_[i] : nullptr; }

const char* YStrstk::Peek() const { return count_ ? slots_[count_ - 1] : nullptr; }

void YStrstk::Print(std::ostream& os) const { PrintClass(os); }

}  // namespace foundation
