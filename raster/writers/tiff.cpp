// The viewer build's TIFF writer.
#ifdef YDN_VIEWER_BUILD
#include <unistd.h>

#include <algorithm>
#include <string>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/output_file.h"
#include "readers/xtiff.h"
#include "writers/output_name.h"
#include "writers/writers.h"

namespace raster {
namespace {

// With no compression option the scan is PackBits; the CCITT schemes apply only to one sample of
// one bit, and any other name, such as "g4" on an 8-bit grey image, also falls back to PackBits.
uint16_t compression_of(const std::optional<std::string>& name, const RgbImage& image)
{
    const bool fax = image.samples_per_pixel == 1 && image.bits_per_sample == 1;
    if (!name) return COMPRESSION_PACKBITS;
    if (*name == "none") return COMPRESSION_NONE;
    if (*name == "huffman" && fax) return COMPRESSION_CCITTRLE;
    if (*name == "g3" && fax) return COMPRESSION_CCITTFAX3;
    if (*name == "g4" && fax) return COMPRESSION_CCITTFAX4;
    if (*name == "deflate") return COMPRESSION_DEFLATE;
    return COMPRESSION_PACKBITS;
}

// The open call sets every tag from the image, each put_scan writes the next row, and end fixes
// the length and flushes; the destructor closes the TIFF only when end never ran.
class TiffWriter final : public RgbOutputDriver {
public:
    ~TiffWriter() override
    {
        if (tif_) XTIFFClose(tif_);
    }
    int open(RgbOptions& options, RgbImage& image) override;
    int put_scan(RgbOptions& options, RgbImage& image, const uint8_t* scan) override;
    int end(RgbOptions& options, RgbImage& image) override;

private:
    std::string name_;
    OutputFile file_;
    TIFF* tif_ = nullptr;
    // The index of the next row to write, which is also the count of scans put so far.
    uint32_t row_ = 0;
};

int TiffWriter::open(RgbOptions& options, RgbImage& image)
{
    name_ = output_name(options, ".tif");
    // libtiff writes through a descriptor of its own, which it closes.
    const int fd = file_.open(name_) ? dup(fileno(file_.stream())) : -1;
    // A negative descriptor means either the file failed to open or dup failed; both end as the
    // same fatal status 33.
    if (fd < 0) rgb_status(kFatal, 33, "File is %s.", name_.c_str());
    tif_ = XTIFFFdOpen(fd, name_.c_str(), "w");
    // libtiff has not taken the duplicate here, so it is closed before the fatal status.
    if (!tif_) {
        ::close(fd);
        rgb_status(kFatal, 33, "File is %s.", name_.c_str());
    }
    TIFFSetField(tif_, TIFFTAG_IMAGEWIDTH, image.pixels_per_scan);
    TIFFSetField(tif_, TIFFTAG_IMAGELENGTH, image.scans);
    TIFFSetField(tif_, TIFFTAG_SAMPLESPERPIXEL, int(image.samples_per_pixel));
    TIFFSetField(tif_, TIFFTAG_BITSPERSAMPLE, int(image.bits_per_sample));
    TIFFSetField(tif_, TIFFTAG_PLANARCONFIG, image.scan_layout == kPlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tif_, TIFFTAG_COMPRESSION, int(compression_of(options.output_compression, image)));
    // Any other colour model leaves the photometric tag unset.
    if (image.colour_model == kBilevel) TIFFSetField(tif_, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    else if (image.colour_model == kGrey) TIFFSetField(tif_, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    else if (image.colour_model == kRgb) TIFFSetField(tif_, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    const bool rows = image.scan_layout == kOneSample || image.scan_layout == kInterleaved;
    // For one-sample or interleaved rows, a strip holds about 8192 bytes: 1000-byte scans give 8
    // rows per strip, and scans over 8192 bytes still give 1; any other layout gets one row per
    // strip.
    const uint32_t per_strip = rows ? std::max<uint32_t>(8192 / std::max<uint32_t>(image.bytes_per_scan, 1), 1) : 1;
    TIFFSetField(tif_, TIFFTAG_ROWSPERSTRIP, per_strip);
    return 0;
}

int TiffWriter::put_scan(RgbOptions&, RgbImage& image, const uint8_t* scan)
{
    const uint32_t row = row_++;
    uint8_t* data = const_cast<uint8_t*>(scan);  // libtiff takes a non-const buffer it does not change
    // A scan without planes is written whole as sample 0, and a negative libtiff result becomes 1.
    if (image.scan_layout != kPlanes) return TIFFWriteScanline(tif_, data, row, 0) < 0 ? 1 : 0;
    // Plane s starts s × pixels_per_scan bytes into the scan, and each plane is written as its own
    // sample of the same row.
    for (int s = 0; s < image.samples_per_pixel; ++s)
        if (TIFFWriteScanline(tif_, data + size_t(s) * image.pixels_per_scan, row, uint16_t(s)) < 0) return 1;
    return 0;
}

int TiffWriter::end(RgbOptions&, RgbImage& image)
{
    // When the scan count was unknown (0), the length becomes the number of rows actually put.
    if (image.scans == 0) TIFFSetField(tif_, TIFFTAG_IMAGELENGTH, row_);
    // Written data that never reached the file is a failure, not a finished image.
    const bool flushed = TIFFFlush(tif_) != 0;
    // The TIFF is closed whatever the flush gave, and the pointer is cleared so the destructor
    // does not close it again.
    XTIFFClose(tif_);
    tif_ = nullptr;
    if (!flushed || !file_.commit()) return 1;
    rgb_status(kInfo, 31, "%s", name_.c_str());
    return 0;
}

}  // namespace

std::unique_ptr<RgbOutputDriver> tiff_init_output()
{
    return std::make_unique<TiffWriter>();
}

}  // namespace raster
#endif
