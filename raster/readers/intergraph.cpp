// The Intergraph input driver (viewer build): the bilevel types as run-length scans, the
// others as RGB, 8-bit values through the colour table.
#ifdef YDN_VIEWER_BUILD
#include "readers/intergraph.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/pipeline.h"
#include "readers/data_fill.h"
#include "readers/g4.h"
#include "readers/g4_stream.h"
#include "readers/input_file.h"
#include "readers/intergraph_tiles.h"
#include "readers/readers.h"

namespace raster {
namespace {

// The red, green and blue planes of a line of 8-bit values: through the colour table when the
// file has one, else the value in all three.
void unpack_scan(const uint8_t* values, uint32_t width, const std::array<IgColour, 256>* table, uint8_t* red,
                 uint8_t* green, uint8_t* blue)
{
    if (!table) {
        for (uint8_t* plane : {red, green, blue}) std::memcpy(plane, values, width);
        return;
    }
    for (uint32_t x = 0; x < width; ++x) {
        const IgColour& c = (*table)[values[x]];
        red[x] = c[0];
        green[x] = c[1];
        blue[x] = c[2];
    }
}

class IgReader final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        file_.open(options.input_file.value_or(""));
        if (read_intergraph_header(file_.get(), &header_) != 0) not_intergraph();
        type_ = header_.line_type();
        if (!ig_type_supported(type_)) rgb_status(kFatal, 28, "Type %2d not supported.", type_);
        if (options.use_orientation)
            configure_orientation_options(&options, header_.orientation, header_.orientation_flag);
        describe(image);
        check_data(image);

        if (header_.tiled()) {
            tiles_ = std::make_unique<IgTiles>(header_, file_.get(), file_.path());
        } else if (type_ == 24) {
            read_g4_data();
        } else {
            lines_ = {file_.get(), header_.little, header_.line_header};
            fseeko(file_.get(), off_t(header_.data_offset), SEEK_SET);  // past the end: lines read short
        }
        return 0;
    }

    int get_scan(RgbOptions&, RgbImage& image, uint8_t* scan) override
    {
        // Lines of 8-bit values go through the colour table.
        const bool values = type_ == 2 || type_ == 10 || type_ == 29;
        if (values) values_.resize(size_t(header_.width) + 1);  // a buffer even for lines of no pixels
        uint8_t* line = values ? values_.data() : scan;
        uint32_t runs = 0;
        ++line_;
        if (tiles_) {
            tiles_->get_tiled_scan(line, &runs);
        } else if (type_ == 24) {
            warn_damaged_g4(g4_.next(), file_.path(), line_, &warned_);
            const std::span<const uint32_t> decoded = g4_.runs();
            std::memcpy(scan, decoded.data(), decoded.size_bytes());
            runs = uint32_t(decoded.size());
        } else if (read_ig_data(lines_, type_, header_.width, &runs, line) != 0) {
            warn_data_end(file_.path(), line_, &warned_);
        }
        if (bilevel()) image.pixels_per_scan = runs;
        const uint32_t w = header_.width;
        if (values) unpack_scan(line, w, header_.has_table ? &header_.table : nullptr, scan, scan + w, scan + 2 * w);
        return 0;
    }

    int end(RgbOptions&, RgbImage&) override
    {
        file_.close();
        return 0;
    }

private:
    bool bilevel() const { return type_ == 9 || type_ == 24; }

    [[noreturn]] void not_intergraph() const
    {
        rgb_status(kFatal, 27, "File %s", file_.path().c_str());
        __builtin_unreachable();
    }

    void refuse(const char* why) const { rgb_status(kFatal, 27, "File %s. %s", file_.path().c_str(), why); }

    // The data must be able to fill the image at the best ratio of its lines (ig_best_ratio).
    // A Group 4 line costs a bit, and a line of empty tiles their directory entries, whatever
    // its width: no larger line of them than the trusted bytes is taken from the header.
    void check_data(const RgbImage& image) const
    {
        if ((type_ == 24 || header_.tiled()) && image.bytes_per_scan > kTrustedBytes) refuse(kRowsTooLarge);
        const uint64_t pixel_bytes = bilevel() ? uint64_t(image.bits_per_sample) / 8 : 3;
        bool held;
        if (header_.tiled()) {
            // An image of no lines has no tiles; the one scan the pass has all the same is
            // within the trusted bytes, as above.
            held = ig_tiles_can_fill(header_, pixel_bytes);
        } else {
            const uint64_t data = header_.file_size - std::min(header_.data_offset, header_.file_size);
            held = can_fill(image_bytes(image), ig_best_ratio(type_, pixel_bytes, image.bytes_per_scan).fill(data));
        }
        if (!held) refuse(kCannotFill);
    }

    void describe(RgbImage& image) const
    {
        image.scans = header_.height;
        image.pixels_per_scan = header_.width;
        uint64_t bytes;
        if (bilevel()) {
            // Runs of tiles joined into one line may add up past 16 bits.
            image.bits_per_sample = type_ == 9 && !header_.tiled() ? 16 : 32;
            bytes = (uint64_t(header_.width) + 1) * uint64_t(image.bits_per_sample) / 8;
            image.samples_per_pixel = 1;
            image.colour_model = kBilevel;
            image.scan_layout = kRunLength;
        } else {
            bytes = 3 * uint64_t(header_.width);
            image.bits_per_sample = 8;
            image.samples_per_pixel = 3;
            image.colour_model = kRgb;
            image.scan_layout = type_ == 28 ? kInterleaved : kPlanes;
        }
        if (bytes > std::numeric_limits<uint32_t>::max()) not_intergraph();
        image.bytes_per_scan = uint32_t(bytes);
    }

    // Group 4 data (least significant bit first) from the data offset to the end of the file.
    void read_g4_data()
    {
        if (header_.data_offset > header_.file_size) not_intergraph();
        data_.resize(header_.file_size - header_.data_offset);
        if (fseeko(file_.get(), off_t(header_.data_offset), SEEK_SET) != 0 ||
            std::fread(data_.data(), 1, data_.size(), file_.get()) != data_.size())
            not_intergraph();
        g4_.start(data_, header_.width, kLsbFirst);
    }

    InputFile file_;
    IgHeader header_;
    int type_ = 0;
    IgLines lines_;
    std::vector<uint8_t> values_;  // a line of 8-bit values before the colour table
    std::unique_ptr<IgTiles> tiles_;
    std::vector<uint8_t> data_;  // type 24
    G4Stream g4_;
    uint32_t line_ = 0;  // of the last scan, counted from 1
    bool warned_ = false;  // that the data end early, or Group 4 data are damaged
};

}  // namespace

std::unique_ptr<RgbInputDriver> ig_init_input()
{
    return std::make_unique<IgReader>();
}

}  // namespace raster
#endif
