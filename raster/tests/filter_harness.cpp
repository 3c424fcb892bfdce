/*
 * Runs test scans through one real pipeline pass and records what reaches the output end.
 * `run_pass` builds the pass and gives it a `VectorInput`, which plays back the caller's `Input`
 * one scan per `get_scan`. It also gives it a `CaptureOutput` factory, whose drivers append each
 * scan, pixel count and aux block to the `Captured` that `g_captured` points at. That pointer is
 * set just before the pass runs and cleared after, so capture works only inside `run_pass`. The
 * image builders fill in the fields each test image shape needs.
 */
#include "filter_harness.h"

#include <cstring>
#include <memory>
#include <stdexcept>

namespace raster::test {
namespace {

// The output factory takes no arguments, so `CaptureOutput` reaches the record through this
// pointer. It is non-null only while `run_pass` is executing.
Captured* g_captured;

class VectorInput final : public RgbInputDriver {
public:
    explicit VectorInput(const Input& input) : input_(input) {}
    int open(RgbOptions&, RgbImage& image) override
    {
        image = input_.image;
        return 0;
    }
    int get_scan(RgbOptions&, RgbImage& image, uint8_t* scan) override
    {
        // `at` throws `std::out_of_range` if the pass asks for more scans than the test supplied.
        const Bytes& bytes = input_.scans.at(next_);
        // A shorter scan is allowed and leaves the rest of the pipeline's scan buffer as it was.
        if (bytes.size() > image.bytes_per_scan) throw std::logic_error("test scan longer than the image's scans");
        std::memcpy(scan, bytes.data(), bytes.size());
        // For run-length input, each scan sets its own pixel count, because the run count is
        // carried in `pixels_per_scan`.
        if (!input_.run_counts.empty()) image.pixels_per_scan = input_.run_counts.at(next_);
        ++next_;
        return 0;
    }

private:
    // Held by reference, so the `Input` must outlive the driver; `run_pass` keeps it alive for the
    // whole pass.
    const Input& input_;
    size_t next_ = 0;
};

class CaptureOutput final : public RgbOutputDriver {
public:
    int open(RgbOptions&, RgbImage& image) override
    {
        g_captured->image = image;
        return 0;
    }
    int put_scan(RgbOptions&, RgbImage& image, const uint8_t* scan) override
    {
        // Always copies a full `bytes_per_scan` of the output image, whatever part of it the
        // filters wrote.
        g_captured->scans.emplace_back(scan, scan + image.bytes_per_scan);
        g_captured->pixels.push_back(image.pixels_per_scan);
        const auto* aux = static_cast<const uint8_t*>(image.aux_data);
        // A null `aux_data` is recorded as an empty entry, so `aux` stays aligned with `scans`.
        g_captured->aux.push_back(aux ? Bytes(aux, aux + image.aux_size) : Bytes{});
        return 0;
    }
};

std::unique_ptr<RgbOutputDriver> capture_init()
{
    return std::make_unique<CaptureOutput>();
}

RgbImage image_of(uint32_t width, uint32_t scans, int samples, int model, int layout, uint32_t bytes)
{
    RgbImage image;
    image.scans = scans;
    image.pixels_per_scan = width;
    image.samples_per_pixel = int16_t(samples);
    image.bits_per_sample = 8;
    image.colour_model = model;
    image.scan_layout = layout;
    image.bytes_per_scan = bytes;
    return image;
}

}  // namespace

Captured run_pass(RgbOptions& options, const Input& input, const std::vector<const RgbFilter*>& filters,
                  const void* arg)
{
    Captured captured;
    g_captured = &captured;
    RgbPassList list;
    RgbPass* pass = rgb_add_pass(&list, &options);
    pass->input = std::make_unique<VectorInput>(input);
    // Fills the pass's input image before the filters are added and the pass runs.
    pass->input->open(options, *pass->images.in);
    pass->output_init = capture_init;
    for (const RgbFilter* f : filters) add_filter(pass, f, false, arg);
    uint32_t scans = 0, pixels = 0;
    // The scan and pixel totals the pass reports are not returned.
    rgb_execute_pass(pass, &scans, &pixels);
    g_captured = nullptr;
    return captured;
}

RgbImage grey_image(uint32_t width, uint32_t scans)
{
    return image_of(width, scans, 1, kGrey, kOneSample, width);
}

RgbImage rgb_image(uint32_t width, uint32_t scans)
{
    return image_of(width, scans, 3, kRgb, kPlanes, 3 * width);
}

RgbImage palette_image(uint32_t width, uint32_t scans, const uint8_t* palette)
{
    RgbImage image = image_of(width, scans, 1, kPalette, kOneSample, width);
    image.palette = const_cast<uint8_t*>(palette);
    return image;
}

RgbImage packed_image(uint32_t width, uint32_t scans, int bit_order)
{
    // Packed bilevel scans take one bit per pixel rounded up to whole bytes; for example, width 10
    // gives 2 bytes.
    RgbImage image = image_of(width, scans, 1, kBilevel, kOneSample, (width + 7) / 8);
    image.bits_per_sample = 1;
    image.bit_order = bit_order;
    return image;
}

RgbImage runs_image(uint32_t width, uint32_t scans)
{
    // Room for width + 1 runs of 4 bytes each; for example, width 8 gives 36 bytes.
    RgbImage image = image_of(width, scans, 1, kBilevel, kRunLength, 4 * (width + 1));
    image.bits_per_sample = 32;
    return image;
}

Bytes runs32(const std::vector<uint32_t>& runs)
{
    // Copies the runs in host byte order.
    Bytes bytes(runs.size() * 4);
    std::memcpy(bytes.data(), runs.data(), bytes.size());
    return bytes;
}

RgbOptions default_options()
{
    RgbOptions options;
    rgb_default_options(&options);
    return options;
}

}  // namespace raster::test
