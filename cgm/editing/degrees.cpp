// The angles by which a group text command turns the character orientation vectors.
#include "cgm/editing/edit.h"

namespace cgm {

namespace {

// Values as written to six decimals, not exact: rotations must reproduce them.
constexpr double kSine[] = {0.0, 0.258819, 0.5, 0.707107, 0.866025, 1.0, -0.258819, -0.5, -0.707107, -0.866025, -1.0};
constexpr double kCosine[] = {1.0, 0.965926, 0.866025, 0.707107, 0.5, 0.0, 0.965926, 0.866025, 0.707107, 0.5, 0.0};
constexpr int kDegreeCount = 11;

void Rotate(float v[2], double s, double c)
{
    const double x = v[0], y = v[1];
    v[0] = static_cast<float>(x * c - y * s);
    v[1] = static_cast<float>(x * s + y * c);
}

}  // namespace

void RotateVectors(float base[2], float up[2], int degreeIndex)
{
    if (degreeIndex < 0 || degreeIndex >= kDegreeCount) return;
    Rotate(base, kSine[degreeIndex], kCosine[degreeIndex]);
    Rotate(up, kSine[degreeIndex], kCosine[degreeIndex]);
}

int GetOppositeDegreeIndex(int degreeIndex)
{
    if (degreeIndex >= 1 && degreeIndex <= 5) return degreeIndex + 5;
    if (degreeIndex >= 6 && degreeIndex <= 10) return degreeIndex - 5;
    return 0;
}

int GetDegreeIndex(const float vector[2])
{
    for (int i = 0; i < kDegreeCount; ++i) {
        float v[2] = {1.0f, 0.0f};
        Rotate(v, kSine[i], kCosine[i]);
        if (v[0] == vector[0] && v[1] == vector[1]) return i;
    }
    return 0;
}

}  // namespace cgm
