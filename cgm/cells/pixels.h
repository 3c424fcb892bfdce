#pragma once
// Device positions of cells: a coordinate plus 0.5, truncated toward zero, as the viewer rounds
// them. Coordinates from a file can be anything: they are held below 2^30 either way (NaN as 0),
// so that a position, and the difference of two plus one, is always an int.
#include <algorithm>
#include <cmath>

namespace cgm {

inline int Pixel(double coordinate)
{
    constexpr double kLimit = (1 << 30) - 1;
    const double v = coordinate + 0.5;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::trunc(std::clamp(v, -kLimit, kLimit)));
}

}  // namespace cgm
