/*
 * Drives one raster reader through a single pass to the null writer, wrapped so that an image
 * claiming more than the bounds ends at open. read_through_pass stores the reader's init in
 * g_reader; each BoundedInput made by bounded_input builds its inner reader from it at
 * construction, so the global must be set before the pass creates its input. The whole pass runs
 * under run_to_exit.
 */
#include "support/reader_pass.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/image.h"
#include "core/options.h"
#include "core/pipeline.h"
#include "support/engine_exit.h"
#include "writers/writers.h"

namespace fuzz {
namespace {

raster::RgbInputInit g_reader = nullptr;  // the format's init, for the pass's next input

// The format's reader, refusing at open an image above the bounds.
class BoundedInput final : public raster::RgbInputDriver {
public:
    int open(raster::RgbOptions& options, raster::RgbImage& image) override
    {
        // A failing open of the inner reader passes its status through unchanged; the bounds are
        // checked only after a successful open.
        if (const int status = reader_->open(options, image)) return status;
        // An image of no scans still gets its scan buffer.
        const uint64_t bytes = uint64_t(std::max<uint32_t>(image.scans, 1)) * image.bytes_per_scan;
        return image.scans > kMaxScans || bytes > kMaxImageBytes ? 1 : 0;
    }
    int get_scan(raster::RgbOptions& options, raster::RgbImage& image, uint8_t* scan) override
    {
        return reader_->get_scan(options, image, scan);
    }
    int end(raster::RgbOptions& options, raster::RgbImage& image) override { return reader_->end(options, image); }

private:
    // Built from whatever g_reader holds when bounded_input constructs the driver.
    std::unique_ptr<raster::RgbInputDriver> reader_ = g_reader();
};

std::unique_ptr<raster::RgbInputDriver> bounded_input()
{
    return std::make_unique<BoundedInput>();
}

}  // namespace

void read_through_pass(const char* format, const std::string& path)
{
    const raster::RgbInputInit reader = raster::input_function(format);
    // An unknown format name aborts rather than reading nothing.
    if (!reader) std::abort();
    read_through_pass(reader, path);
}

void read_through_pass(raster::RgbInputInit reader, const std::string& path)
{
    g_reader = reader;
    run_to_exit([&] {
        raster::RgbOptions options;
        raster::rgb_default_options(&options);
        options.input_file = path;
        raster::RgbPassList passes;
        raster::RgbPass* pass = raster::rgb_add_pass(&passes, &options);
        // Every open goes through the bounds check instead of the format's own init; the null
        // writer discards the scans.
        pass->input_init = bounded_input;
        pass->output_init = raster::null_init_output;
        uint32_t scans = 0, pixels = 0;
        raster::rgb_execute_pass(pass, &scans, &pixels);
    });
}

}  // namespace fuzz
