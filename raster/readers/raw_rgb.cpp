// The headerless RGB readers of the viewer build: lines of "scan_length" pixels, each stored as
// a line of red, one of green and one of blue ("scan_rgb") or as pixels of three bytes
// ("pixel_rgb"). The file's size gives the number of lines.
#ifdef YDN_VIEWER_BUILD
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/data_fill.h"
#include "readers/readers.h"
#include "readers/workstation_reader.h"

namespace raster {
namespace {

class RawRgbReader final : public PositionedReader {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        open_file(options);
        if (options.scan_length == 0) rgb_status(kFatal, 16, "'scan_length' keyword not provided.");
        // A line whose three planes no scan size can describe is no line to read.
        if (options.scan_length < 0 || 3 * uint64_t(options.scan_length) > std::numeric_limits<uint32_t>::max())
            return 1;
        const uint64_t width = uint64_t(options.scan_length);
        line_bytes_ = 3 * width;
        const off_t size = file_.size();
        describe_rgb(image, uint32_t(width),
                     size < 0 ? 0 : uint32_t(std::min<uint64_t>(uint64_t(size) / width / 3, UINT32_MAX)));
        image.scan_layout = options.input_format == "scan_rgb" ? kPlanes : kInterleaved;
        // The lines are the file's bytes themselves; a file shorter than a line has none, but
        // the pass gets its scan all the same.
        if (!can_fill(image_bytes(image), size < 0 ? 0 : uint64_t(size)))
            rgb_status(kFatal, 18, "File is %s. %s", file_.path().c_str(), kCannotFill);
        return 0;
    }

    // Either way a line is three times scan_length bytes that follow each other in the file:
    // the three planes of "scan_rgb" read at once, as one read of its pixels for "pixel_rgb".
    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        if (file_.read(scan, line_bytes_) != ssize_t(line_bytes_))
            rgb_status(kFatal, 9, "File is %s", file_.path().c_str());
        return 0;
    }

private:
    size_t line_bytes_ = 0;
};

}  // namespace

std::unique_ptr<RgbInputDriver> scan_rgb_init_input()
{
    return std::make_unique<RawRgbReader>();
}

// One reader for both rows: the format name chooses the layout.
std::unique_ptr<RgbInputDriver> pix_rgb_init_input()
{
    return scan_rgb_init_input();
}

}  // namespace raster
#endif
