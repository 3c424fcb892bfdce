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

// A sample held to [low, high]; a NaN sample (a float from the file) counts as 0, so that no
// record, box or drawing gets an undefined coordinate.
inline float ClampSample(float v, float low, float high)
{
    if (std::isnan(v)) v = 0;
    return v < low ? low : v > high ? high : v;
}

}  // namespace cgm
