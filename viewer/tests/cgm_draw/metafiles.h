#pragma once
// Metafiles built byte by byte for the drawing tests: one picture of VDC extent 0 to 1000 in
// both directions (16-bit integer VDC), direct colour, widths and sizes in VDC, so that on a
// 1000 x 1000 device a VDC unit is a pixel and VDC (x, y) lands on pixel (x, 1000 - y).
#include <initializer_list>

#include "cgm_builder.h"

namespace cgm_draw_test {

using cgm_test::Bytes;

// One element.
Bytes El(int elementClass, int id, const Bytes& params = {});
// Direct colour.
Bytes Rgb(int r, int g, int b);
// VDC points, 16-bit.
Bytes Points(std::initializer_list<long long> xy);
// An enumerated value.
Bytes Enum(int value);

// The picture with the descriptor elements (after the defaults above) and the body.
// metafileDescriptor: elements of the metafile descriptor (precisions).
Bytes Picture(const Bytes& body, const Bytes& descriptor = {}, std::initializer_list<long long> extent = {0, 0, 1000, 1000},
              const Bytes& metafileDescriptor = {});

}  // namespace cgm_draw_test
