#pragma once
// Values from a file that become counts or ids.
#include <algorithm>
#include <cmath>

namespace cgm {

// A float as an int: NaN as 0, anything else held to the int's range.
inline int ToInt(double v)
{
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

}  // namespace cgm
