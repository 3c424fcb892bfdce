#pragma once
// A variable of the system object's table, as a stage would see it expanded.
#include <string>

#include "foundation/ysys.h"

namespace ydesk_test {

// The value; empty when unset.
inline std::string Var(const char* name) {
  std::string value;
  foundation::YSys::getInstance()->GetEnv(name, value);
  return value;
}

}  // namespace ydesk_test
