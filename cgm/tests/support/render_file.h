#pragma once
// A metafile scanned by the interpreter into the reference renderer, for tests whose own headers
// must not meet the interpreter's (the writer's tests).
#include <cstdint>
#include <string>
#include <vector>

namespace cgm_test {

struct Rendered {
    int status = -1;                // ScanCgm's result
    std::string message;
    std::vector<std::uint8_t> rgb;  // width x height pixels, three bytes each, row 0 at the top
};

// Scans the file into a width x height device, y down, one scale for both axes.
Rendered RenderFile(const std::string& path, int width, int height);

}  // namespace cgm_test
