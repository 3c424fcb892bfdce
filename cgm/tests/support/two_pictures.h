#pragma once
// A metafile of two pictures that differ in what a view of the first must not take from the
// second.
#include "cgm_builder.h"

namespace cgm_test {

// Two pictures of other VDC extents and background colours, each with a solid red disc (colour
// index 2) at its centre: the first 0 to 1000 both ways on yellow, radius 200; the second 0 to
// 4000 by 0 to 2000 on cyan, radius 300 (16-bit integer VDC).
Bytes TwoPicturesOfOtherExtents();

}  // namespace cgm_test
