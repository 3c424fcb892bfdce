#pragma once
// A raster reader driven as the raster program drives it: one pass from the reader to the
// null writer, opened, fed scan by scan and closed by rgb_execute_pass.
#include <cstdint>
#include <memory>
#include <string>

namespace raster {
class RgbInputDriver;
}

namespace fuzz {

// A damaged header can claim an image of any size, and reading it takes time in proportion
// whatever the data holds; an image above these bounds ends at open, as a failing open does.
// The pass allocates a scan even for an image of no scans, so a scan alone is bounded too.
inline constexpr uint64_t kMaxScans = 1u << 12;
inline constexpr uint64_t kMaxImageBytes = 1u << 20;  // scans times bytes per scan, or one scan

// Reads the file with the reader of the named format (a row of the engine's format table);
// an exit of the engine ends the pass.
void read_through_pass(const char* format, const std::string& path);
// The same with a reader no row binds.
void read_through_pass(std::unique_ptr<raster::RgbInputDriver> (*reader)(), const std::string& path);

}  // namespace fuzz
