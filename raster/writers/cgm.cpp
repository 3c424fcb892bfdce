// The viewer build's CGM writer: a one-picture metafile of one CELL ARRAY per scan line, top
// scan first, with integer VDC in pixels.
#ifdef YDN_VIEWER_BUILD
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/plotter_config.h"
#include "filters/bilevel.h"
#include "writer/writer.h"
#include "writers/output_name.h"
#include "writers/writers.h"

namespace raster {
namespace {

constexpr int kRunCountPrecision = 32;  // the metafile's integer precision

cgm::VdcPoint point(long long x, long long y)
{
    return cgm::VdcPoint{{int(x), 0.0}, {int(y), 0.0}};
}

uint8_t reversed(uint8_t b)
{
    b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

class CgmWriter final : public RgbOutputDriver {
public:
    ~CgmWriter() override
    {
        if (context_.stream) cgm::yCgmEnd(context_, message_);
    }
    int open(RgbOptions& options, RgbImage& image) override;
    int put_scan(RgbOptions& options, RgbImage& image, const uint8_t* scan) override;
    int end(RgbOptions& options, RgbImage& image) override;

private:
    // A writer failure after the start ends the process with the writer's message.
    void check(int written)
    {
        if (written) return;
        std::fprintf(stderr, "%s\n", message_);
        std::exit(-1);
    }
    void seek(long position)
    {
        if (std::fseek(context_.stream, position, SEEK_SET) == 0) return;
        std::snprintf(message_, sizeof message_, "Could not seek to offset %ld of %s", position, name_.c_str());
        check(0);
    }
    void colour_table(const RgbImage& image);
    // The scan's bits, most significant first, whatever the image's bit order or layout.
    const uint8_t* bilevel_bits(const RgbImage& image, const uint8_t* scan);

    std::string name_;
    cgm::Context context_;
    char message_[cgm::kMessageSize] = {};
    std::vector<int> cells_;
    std::vector<uint8_t> bits_;
    uint32_t width_ = 0;
    long long y_ = 0;              // the VDC y of the next row's top
    long extent_position_ = 0;     // where VDC EXTENT stands when the scan count was unknown
};

void refuse_model(const RgbImage& image)
{
    const int model = image.colour_model;
    if (model == kCmyk) rgb_status(kFatal, 57, "CMYK images cannot be written as CGM.");
    if (model != kBilevel && model != kGrey && model != kPalette && model != kRgb)
        rgb_status(kFatal, 57, "Colour model %d cannot be written as CGM.", model);
    const bool runs = model == kBilevel && image.scan_layout == kRunLength;
    const int bits = model == kBilevel ? 1 : 8;
    if (!runs && image.bits_per_sample != bits)
        rgb_status(kFatal, 57, "%d-bit samples of colour model %d cannot be written as CGM.", image.bits_per_sample,
                   model);
    if (model == kPalette && !image.palette) rgb_status(kFatal, 57, "Palette image without a palette.");
}

int CgmWriter::open(RgbOptions& options, RgbImage& image)
{
    refuse_model(image);
    const PlotterConfig* plotter = options.plotter.get();
    // A metric picture needs the plotter's resolution; none, or one of 0, is no plotter.
    if (options.metric_cgm && (!plotter || plotter->words[kResolution] <= 0))
        rgb_status(kFatal, 107, "plotter keyword must be supplied if: \"create_metric_cgm\" is yes");

    name_ = output_name(options, ".cgm");
    width_ = image.pixels_per_scan;
    const uint32_t height = image.scans;
    const bool rgb = image.colour_model == kRgb;
    cells_.assign(size_t(width_) * (rgb ? 3 : 1), 0);
    if (image.colour_model == kBilevel) bits_.assign((size_t(width_) + 7) / 8, 0);

    if (!cgm::yCgmInit(name_.c_str(), context_, message_)) rgb_status(kFatal, 57, "%s", message_);
    check(cgm::yBeginMetafile("RGB/TIFF to CGM", context_, message_));
    check(cgm::yVersion(context_, message_));
    check(cgm::yDescription("MetafileDescription", context_, message_));
    check(cgm::yIntegerPrecision(32, context_, message_));
    check(cgm::yMaxColorIndex(255, context_, message_));
    check(cgm::yColorValueExtent({0, 0, 0, 255, 255, 255}, context_, message_));
    check(cgm::yMetafileElementsList(0, 1, {}, context_, message_));
    // Coordinates from 32768 on need 32-bit VDC; so does an unknown scan count, whose extent
    // is written again at the end in the same number of bytes.
    if (width_ >= 32768 || height >= 32768 || height == 0) {
        check(cgm::yMetafileDefaultsReplacement(1, context_, message_));
        check(cgm::yVdcIntegerPrecision(32, context_, message_));
        check(cgm::yMetafileDefaultsReplacement(0, context_, message_));
    }

    check(cgm::yBeginPicture("Picture", context_, message_));
    if (options.metric_cgm) {
        // Millimetres per pixel at the plotter's resolution, in single precision.
        const float factor = 25.4f / float(plotter->words[kResolution]);
        check(cgm::yScalingMode(1, factor, context_, message_));
    } else {
        check(cgm::yScalingMode(0, 0.0, context_, message_));
    }
    check(cgm::yBackgroundColor({0, 0, 0}, context_, message_));
    check(cgm::yColorSelectionMode(rgb ? 1 : 0, context_, message_));
    if (height == 0) {
        extent_position_ = std::ftell(context_.stream);
        if (extent_position_ <= 0) {
            std::snprintf(message_, sizeof message_, "Could not find the position in %s", name_.c_str());
            check(0);
        }
    }
    check(cgm::yVdcExtent(point(0, 0), point(width_, height), context_, message_));
    check(cgm::yBeginPictureBody(context_, message_));
    colour_table(image);
    y_ = height;
    return 0;
}

void CgmWriter::colour_table(const RgbImage& image)
{
    switch (image.colour_model) {
    case kBilevel:
        check(cgm::yColorTable(0, {255, 255, 255}, context_, message_));
        check(cgm::yColorTable(1, {0, 0, 0}, context_, message_));
        break;
    case kGrey:
        for (int i = 0; i < 256; ++i) check(cgm::yColorTable(i, {i, i, i}, context_, message_));
        break;
    case kPalette: {
        std::array<int, 3 * 256> colours;
        for (size_t i = 0; i < colours.size(); ++i) colours[i] = image.palette[i];
        check(cgm::yColorTableExtended(0, colours, context_, message_));
        break;
    }
    default: break;
    }
}

const uint8_t* CgmWriter::bilevel_bits(const RgbImage& image, const uint8_t* scan)
{
    if (image.scan_layout == kRunLength) {
        rle_decode_scan(scan, image.pixels_per_scan, image.bits_per_sample, 1.0, false, bits_.data(), width_);
        return bits_.data();
    }
    if (image.bit_order) return scan;
    for (size_t i = 0; i < bits_.size(); ++i) bits_[i] = reversed(scan[i]);
    return bits_.data();
}

int CgmWriter::put_scan(RgbOptions&, RgbImage& image, const uint8_t* scan)
{
    const int w = int(width_);
    int packed = 1, precision = 8, n = 0;
    int* cells = cells_.data();
    switch (image.colour_model) {
    case kBilevel:
        n = cgm::CellCompressMono(bilevel_bits(image, scan), cells, w, kRunCountPrecision, &packed, &precision);
        break;
    case kRgb:
        // Planes one after the other, or pixel-interleaved samples read with a stride.
        n = image.scan_layout == kInterleaved
                ? cgm::CellCompress24(scan, scan + 1, scan + 2, 3, cells, w, kRunCountPrecision, &packed)
                : cgm::CellCompress24(scan, scan + w, scan + 2 * size_t(w), 1, cells, w, kRunCountPrecision, &packed);
        break;
    default:  // grey and palette: one byte a pixel
        n = cgm::CellCompress8(scan, cells, w, kRunCountPrecision, &packed);
        break;
    }
    check(cgm::yCellArray(point(0, y_), point(w, y_ - 1), point(w, y_), w, 1, precision, packed ? 1 : 0,
                          std::span<const int>(cells, size_t(n)), context_, message_));
    --y_;
    return 0;
}

int CgmWriter::end(RgbOptions&, RgbImage&)
{
    check(cgm::yEndPicture(context_, message_));
    check(cgm::yEndMetafile(context_, message_));
    if (extent_position_ > 0) {
        // The rows went down from 0: the extent runs from the last row's bottom to 0.
        const long end = std::ftell(context_.stream);
        seek(extent_position_);
        check(cgm::yVdcExtent(point(0, y_), point(width_, 0), context_, message_));
        seek(end);
    }
    check(cgm::yCgmEnd(context_, message_));
    cells_ = {};
    bits_ = {};
    return 0;
}

}  // namespace

std::unique_ptr<RgbOutputDriver> cgm_init_output()
{
    return std::make_unique<CgmWriter>();
}

}  // namespace raster
#endif
