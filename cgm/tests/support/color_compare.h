#pragma once
// Colours compared in tests, found by argument-dependent lookup so that rows of colours compare
// as vectors and print in failures.
#include <ostream>

#include "cgm/state/cgm.h"

namespace cgm {

inline bool operator==(const COLOR& a, const COLOR& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

inline std::ostream& operator<<(std::ostream& out, const COLOR& c)
{
    return out << '(' << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ')';
}

}  // namespace cgm
