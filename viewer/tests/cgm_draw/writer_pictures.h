#pragma once
// Pictures written by the project's CGM writer for the drawing tests. Declared without the
// writer's headers, whose names would meet the interpreter's.
#include <string>

namespace cgm_draw_test {

// How the picture's coordinates and colours are written.
struct WriterForm {
    int vdcType;        // 0 integer (32-bit, extent 0 to 100000), 1 real (extent 0 to 1)
    int realPrecision;  // real VDC: 1 IEEE 32-bit, 2 IEEE 64-bit
    bool indexed;       // colours by index through COLOR TABLE, else direct
};

// One picture whose VDC square maps onto a 1000 x 1000 device as metafiles.h's does, (x, y) in
// thousandths of the extent landing on pixel (x, 1000 - y): a red POLYLINE from (100, 250) to
// (900, 250) of absolute width 10 and a blue solid RECTANGLE from (100, 100) to (300, 200) on a
// white background. False with the writer's message when a call fails.
bool WriteWriterPicture(const std::string& path, const WriterForm& form, std::string& message);

// One picture in 32-bit integer VDC and direct colour: a solid blue square from (squareLow,
// squareLow) to (squareHigh, squareHigh) on white, in the extent from (low, low) to (high,
// high); with a metric scale above 0 (millimetres per VDC unit), the picture's scaling mode
// is metric.
bool WriteSquarePicture(const std::string& path, int low, int high, int squareLow, int squareHigh, double metricScale,
                        std::string& message);

}  // namespace cgm_draw_test
