#pragma once
// Checks and recording shared by the element functions.
#include <climits>
#include <initializer_list>

#include "core.h"

namespace cgm {

// 1 when low <= value <= high, else 0 with the format filled with the value.
inline int Check(int value, int low, int high, const char* format, char* message)
{
    return (value >= low && value <= high) ? 1 : Fail(message, format, value);
}

// 1 when value is one of `allowed`, else 0 with the format filled with the value.
inline int CheckOneOf(int value, std::initializer_list<int> allowed, const char* format, char* message)
{
    for (int a : allowed)
        if (value == a) return 1;
    return Fail(message, format, value);
}

// Records value in field when the element was written; returns what the write returned.
template <typename T>
int Then(int written, T& field, const T& value)
{
    if (written) field = value;
    return written;
}

struct Context;
// REAL PRECISION or VDC REAL PRECISION: form and widths of the precision index `code`,
// recorded in field once written.
int RealPrecisionElement(int element_class, int id, int code, int& field, Context& c, char* message);

}  // namespace cgm
