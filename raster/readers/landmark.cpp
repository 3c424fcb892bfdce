// The Landmark reader of the viewer build: a file of frames, each a small header, a table of 256
// colours and lines of one byte a pixel; the options' frame number chooses the frame shown.
#ifdef YDN_VIEWER_BUILD
#include <array>
#include <cstdio>
#include <vector>

#include "core/byteswap.h"
#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/data_fill.h"
#include "readers/readers.h"
#include "readers/workstation_reader.h"

namespace raster {
namespace {

constexpr size_t kFileHeaderBytes = 20;
constexpr size_t kFrameHeaderBytes = 10;
constexpr size_t kTableEntries = 256;
constexpr size_t kTableBytes = 3 * kTableEntries * 2;  // red, green, blue arrays of 16-bit entries

using ColourTable = std::array<std::array<uint8_t, 3>, kTableEntries>;

// "<line>\n", then the facility's line on the read that returned `got`, and the end of the
// process.
[[noreturn]] void read_failure(const char* line, const char* facility, ssize_t got)
{
    std::fprintf(stderr, "%s\n", line);
    print_read_failure(facility, got);
    module_exit(4);
}

class LandmarkReader final : public PositionedReader {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        open_file(options);
        const off_t size = file_.size();
        const int frames = read_landmark_header();
        if (options.frame_number > frames) options.frame_number = 1;
        for (int frame = 1; frame < options.frame_number; ++frame) skipframelnm();
        rdheadlnm();
        describe_rgb(image, width_, height_);
        // The lines after the colour table must be able to fill the frame: a byte a pixel.
        const off_t at = file_.tell();
        const uint64_t data = at >= 0 && size > at ? uint64_t(size - at) : 0;
        if (!can_fill(image_bytes(image), BestRatio{width_, image.bytes_per_scan}.fill(data)))
            rgb_status(kFatal, 18, "File %s. %s", file_.path().c_str(), kCannotFill);
        line_.resize(width_);
        return 0;
    }

    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        if (!lnmpix(scan, scan + width_, scan + 2 * width_)) pixel_count_error();
        return 0;
    }

private:
    // The number of frames; a negative count counts as none.
    int read_landmark_header()
    {
        uint8_t header[kFileHeaderBytes];
        if (file_.read(header, kFileHeaderBytes, 0) != ssize_t(kFileHeaderBytes))
            rgb_status(kFatal, 18, "File %s", file_.path().c_str());
        const int frames = int16_t(le16(header + 2));
        return frames < 0 ? 0 : frames;
    }

    static void frame_size(const uint8_t* header, uint32_t* width, uint32_t* height)
    {
        *width = le16(header + 6);
        *height = le16(header + 8);
    }

    // Reads a frame before the chosen one through to its last line.
    void skipframelnm()
    {
        uint8_t header[kFrameHeaderBytes] = {};
        ssize_t got = file_.read(header, kFrameHeaderBytes);
        if (got <= 0) read_failure("%SKIPFRMLNM-E-RDHDFLD Read header failed!", "%SKIPFRMLNM-E-SYSMSG", got);
        std::vector<uint8_t> bytes(kTableBytes);
        got = file_.read(bytes.data(), kTableBytes);
        if (got <= 0) read_failure("%SKIPFRMLNM-E-RDHDFLD Read LUT failed!", "%SKIPFRMLNM-E-SYSMSG", got);
        uint32_t width, height;
        frame_size(header, &width, &height);
        if (width == 0) return;
        bytes.resize(width);
        for (uint32_t y = 0; y < height; ++y) {
            got = file_.read(bytes.data(), width);
            if (got != ssize_t(width)) {
                std::fprintf(stderr, "%%SKIPFRMLNM-E-RDRGB Read pixels failed at scan:%d\n", int(y));
                print_read_failure("%SKIPFRMLNM-E-SYSMSG", got);
                return;
            }
        }
    }

    // The chosen frame's header and colour table; the first byte of each entry is its colour.
    void rdheadlnm()
    {
        uint8_t header[kFrameHeaderBytes];
        ssize_t got = file_.read(header, kFrameHeaderBytes);
        if (got != ssize_t(kFrameHeaderBytes))
            read_failure("%RDHEAD-E-RDHDFLD Read header failed!", "%RDHEAD-E-SYSMSG", got);
        frame_size(header, &width_, &height_);
        std::vector<uint8_t> bytes(kTableBytes);
        got = file_.read(bytes.data(), kTableBytes);
        if (got != ssize_t(kTableBytes)) read_failure("%RDHEAD-E-RDCTAB Read color table failed!", "%RDHEAD-E-SYSMSG", got);
        for (size_t i = 0; i < kTableEntries; ++i)
            for (size_t c = 0; c < 3; ++c) table_[i][c] = bytes[c * 2 * kTableEntries + 2 * i];
    }

    // One line into the planes; false unless the file held all of it.
    bool lnmpix(uint8_t* red, uint8_t* green, uint8_t* blue)
    {
        if (file_.read(line_.data(), width_) != ssize_t(width_)) return false;
        for (uint32_t x = 0; x < width_; ++x) {
            const std::array<uint8_t, 3>& colour = table_[line_[x]];
            red[x] = colour[0];
            green[x] = colour[1];
            blue[x] = colour[2];
        }
        return true;
    }

    uint32_t width_ = 0, height_ = 0;
    ColourTable table_{};
    std::vector<uint8_t> line_;  // sized from the frame's width
};

}  // namespace

std::unique_ptr<RgbInputDriver> lm_init_input()
{
    return std::make_unique<LandmarkReader>();
}

}  // namespace raster
#endif
