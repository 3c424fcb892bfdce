/*
 * Scans a metafile into a Raster of the requested size and copies the pixels out as RGB bytes,
 * along with the scan's status and message.
 */
#include "render_file.h"

#include "raster.h"
#include "scan_harness.h"

namespace cgm_test {

Rendered RenderFile(const std::string& path, int width, int height)
{
    Raster raster(width, height);
    ScanRun scan;
    scan.viewport = cgm::VIEWPORT{{0, 0, double(width), double(height)}, width, height, 1, -1, 1, 0};
    scan.render = raster.table();
    scan.client = &raster;
    Rendered out;
    out.status = scan.scan(path);
    out.message = scan.message;
    out.rgb.reserve(std::size_t(width) * std::size_t(height) * 3);
    // Rows are the outer loop, so pixel (x, y) starts at byte 3 × (y × width + x); a 2 × 1 device
    // gives six bytes.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const cgm::COLOR c = raster.at(x, y);
            out.rgb.insert(out.rgb.end(), {c.red, c.green, c.blue});
        }
    return out;
}

}  // namespace cgm_test
