/*
 * Implements YBase's bookkeeping. Every constructor and the destructor keep the live-object
 * counter, and the object holds an error number with its detail and message plus a borrowed
 * comment pointer. operator<< calls DoPrint, which dispatches to the virtual Print of the concrete
 * class.
 */
#include "foundation/ybase.h"

#include <cstdint>
#include <ostream>

namespace foundation {

long YBase::_objCount = 0;

YBase::YBase() { ++_objCount; }

// A copy counts as a new live object; the defaulted assignment leaves the count unchanged.
YBase::YBase(const YBase& other)
    : comment_(other.comment_), errnum_(other.errnum_), errmsg_(other.errmsg_),
      errdetail_(other.errdetail_) {
  ++_objCount;
}

YBase::~YBase() { --_objCount; }

YBase& YBase::Errnum(long code, unsigned long detail, const char* message) {
  errnum_ = code;
  errdetail_ = detail;
  errmsg_ = message;
  return *this;
}

// Only the number is taken over; detail becomes 0 and the message null.
YBase& YBase::Errnum(const YBase& other) { return Errnum(other.errnum_, 0, nullptr); }

YBase& YBase::Clear() {
  errnum_ = 0;
  return *this;
}

YBase& YBase::SetComment(const char* comment) {
  comment_ = comment;
  return *this;
}

YBase& YBase::OnErrPrintTrace(bool) { return *this; }

YBase& YBase::OnErrThrowException(bool) { return *this; }

YBase& YBase::DoPrint(std::ostream& os) {
  Print(os);
  return *this;
}

void YBase::Print(std::ostream&) const {}

bool YBase::Html(std::ostream&) const { return true; }

void YBase::PrintClass(std::ostream& os) const {
  // The address is printed as an unsigned integer, so each object's line differs.
  os << "#<class " << Name() << ' ' << reinterpret_cast<std::uintptr_t>(this) << '>';
}

std::ostream& operator<<(std::ostream& os, YBase& object) {
  object.DoPrint(os);
  return os;
}

}  // namespace foundation
