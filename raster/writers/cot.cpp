// The COT writer: an Intergraph continuous-tone raster file of 8-bit values, the header's
// numbers least significant byte first whatever the host.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/output_file.h"
#include "writers/output_name.h"
#include "writers/writers.h"

namespace raster {
namespace {

constexpr size_t kBlock = 512;
constexpr size_t kHeaderSize = 3 * kBlock;
constexpr size_t kColourTable = 768;
using Header = std::array<uint8_t, kHeaderSize>;

void put_little(Header& header, size_t offset, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) header[offset + size_t(i)] = uint8_t(value >> (8 * i));
}

Header cot_header(const RgbImage& image)
{
    Header h{};
    put_little(h, 0, 0x0908, 2);  // header type code
    put_little(h, 2, 766, 2);  // words to follow: the rows start at (766 + 2) x 2 = 1536
    put_little(h, 4, 2, 2);  // data type: 8-bit values
    put_little(h, 184, image.pixels_per_scan, 4);
    put_little(h, 188, image.scans, 4);
    h[194] = 0;  // scan-line orientation
    h[511] = 1;
    put_little(h, 532, 1, 2);  // colour table type: 256 entries
    put_little(h, 536, 0, 4);  // number of colour entries
    // Grey values without a palette show as the grey of the same intensity.
    for (size_t i = 0; i < 256; ++i)
        for (size_t c = 0; c < 3; ++c) h[kColourTable + 3 * i + c] = image.palette ? image.palette[3 * i + c] : uint8_t(i);
    return h;
}

class CotWriter final : public RgbOutputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override;
    int put_scan(RgbOptions& options, RgbImage& image, const uint8_t* scan) override;
    int end(RgbOptions& options, RgbImage& image) override;

private:
    bool write(const void* data, size_t size) { return std::fwrite(data, 1, size, file_.stream()) == size; }

    std::string name_;
    OutputFile file_;
};

int CotWriter::open(RgbOptions& options, RgbImage& image)
{
    // One byte a pixel, and a scan that holds a whole row of them.
    if (image.samples_per_pixel != 1 || image.bits_per_sample != 8 || image.bytes_per_scan < image.pixels_per_scan)
        return 1;
    name_ = output_name(options, ".cot");
    if (!file_.open(name_)) rgb_status(kFatal, 103, "File is %s.", name_.c_str());
    const Header header = cot_header(image);
    for (size_t block = 0; block < kHeaderSize; block += kBlock)
        if (!write(header.data() + block, kBlock)) return 1;
    return 0;
}

int CotWriter::put_scan(RgbOptions&, RgbImage& image, const uint8_t* scan)
{
    return write(scan, image.pixels_per_scan) ? 0 : 1;
}

int CotWriter::end(RgbOptions&, RgbImage&)
{
    // Buffered rows reach the file only at the close: a file that did not arrive whole fails.
    if (!file_.commit()) return 1;
    rgb_status(kInfo, 31, "%s", name_.c_str());
    return 0;
}

}  // namespace

std::unique_ptr<RgbOutputDriver> ig_init_output()
{
    return std::make_unique<CotWriter>();
}

}  // namespace raster
