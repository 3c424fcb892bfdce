/*
 * Reads a raster file row by row for the viewer. rgb_open identifies the format, fills the
 * options, turns the image first through flip_image when asked, opens the input driver and, when
 * the image needs it, sets up one converting filter. rgb_get_scan reads the next driver scan,
 * passes it through that filter's state, and finish_row brings it to packed
 * most-significant-bit-first bits or three bytes a pixel. rgb_close and the destructor both go
 * through finish. Failure text sits in the reader's own buffer, and is copied to a static buffer
 * once the reader is given up on.
 */
#ifdef YDN_VIEWER_BUILD
#include "rows/row_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/identify.h"
#include "core/options.h"
#include "core/stdio_file.h"
#include "core/util.h"
#include "filters/filters.h"

namespace raster {
namespace {

// The text of the last open that returned no reader: there is no reader left to hold it.
char g_failed_open[kReaderMessageSize];

// Writes into a kReaderMessageSize buffer; longer text is cut short.
__attribute__((format(printf, 2, 3))) void say(char* message, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, kReaderMessageSize, format, args);
    va_end(args);
}

// Why the first bytes of a file could not be read: the system's reason, or a file too short.
std::string read_failure(const char* path)
{
    errno = 0;
    const StdioFile file = open_stdio(path, "rb");
    if (!file) return std::strerror(errno);
    uint8_t magic[12];
    // errno is cleared so that only an error from this read is reported; a short read with no
    // stream error means the file is too short.
    errno = 0;
    if (std::fread(magic, 1, sizeof magic, file.get()) < sizeof magic && std::ferror(file.get()) && errno != 0)
        return std::strerror(errno);
    return "Premature end of file";
}

// Plane images are always combined. Palette and CMYK images go to RGB, and bilevel images only
// when they are run-length coded. Null means the driver's rows go out as they are.
const RgbFilter* choose_converter(const RgbImage& image)
{
    if (image.scan_layout == kPlanes) return &combine_filter;
    switch (image.colour_model) {
    case kPalette: return &paltopix_filter;
    case kCmyk: return &cmyktorgb2_filter;
    case kBilevel: return image.scan_layout == kRunLength ? &mono_decode_filter : nullptr;
    default: return nullptr;
    }
}

// Maps each byte to its bits in reverse order, e.g. 0x01 to 0x80 and 0x06 to 0x60.
constexpr std::array<uint8_t, 256> make_bit_reversal()
{
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        for (int b = 0; b < 8; ++b)
            if (i & (1 << b)) table[size_t(i)] |= uint8_t(0x80 >> b);
    return table;
}

constexpr std::array<uint8_t, 256> kBitReversal = make_bit_reversal();

// Rows leave as the colour code from rgb_open promises: packed bits most significant bit first,
// and three bytes a pixel whatever further samples (an alpha plane) the image carries.
const uint8_t* finish_row(const RgbImage& image, uint8_t* row)
{
    // Bilevel rows of bit order 0 have each byte reversed, so that they leave most significant bit
    // first.
    if (image.colour_model == kBilevel && image.scan_layout == kOneSample && image.bit_order == 0) {
        const size_t bytes = (size_t(image.pixels_per_scan) + 7) / 8;
        for (size_t i = 0; i < bytes; ++i) row[i] = kBitReversal[row[i]];
    } else if (image.colour_model == kRgb && image.scan_layout == kInterleaved && image.samples_per_pixel > 3) {
        const size_t samples = size_t(image.samples_per_pixel);
        // Compacts in place from pixel 1 onwards. Because 3x never exceeds samples*x, no source
        // byte is overwritten before it is moved. With 4 samples, pixel 1 moves from bytes 4..6 to
        // 3..5.
        for (size_t x = 1; x < image.pixels_per_scan; ++x) std::memmove(row + 3 * x, row + samples * x, 3);
    }
    return row;
}

int row_format(const RgbImage& image)
{
    if (image.colour_model == kBilevel) return kBilevelRows;
    return image.colour_model == kGrey ? kGreyRows : kRgbRows;
}

}  // namespace

bool rows_supported(const RgbImage& image)
{
    return image.scan_layout != kPlanes || image.colour_model == kRgb || image.colour_model == kGrey;
}

RgbReader::RgbReader()
{
    // Both point at the input until a converter gives the reader its own output image.
    images.in = &in;
    images.out = &in;
}

RgbReader::~RgbReader()
{
    finish();
}

int RgbReader::finish()
{
    int result = 0;
    if (input_open) {
        // Cleared before end so that the destructor's second finish after rgb_close ends nothing
        // twice.
        input_open = false;
        result = input->end(*options, in);
    }
    if (state) {
        state->close(images);
        state.reset();
    }
    return result;
}

RgbReader* rgb_open(const char* path, int rotate, uint32_t* columns, uint32_t* rows, int* colour_specification,
                    const char** message)
{
    std::unique_ptr<RgbReader> r(new (std::nothrow) RgbReader);
    *message = g_failed_open;
    if (!r) {
        say(g_failed_open, "Could not malloc %d bytes", int(sizeof(RgbReader)));
        return nullptr;
    }
    *message = r->message;
    // A reader given up on keeps its text where the caller can still read it.
    const auto fail = [&]() -> RgbReader* {
        // The reader is destroyed on return, so its text must be copied out first.
        std::memcpy(g_failed_open, r->message, kReaderMessageSize);
        *message = g_failed_open;
        return nullptr;
    };
    r->options.reset(new (std::nothrow) RgbOptions);
    if (!r->options) {
        say(r->message, "Could not malloc %d bytes", int(sizeof(RgbOptions)));
        return fail();
    }
    RgbOptions& options = *r->options;
    rgb_default_options(&options);
    r->images.options = &options;
    options.input_file = path;
    const char* work = std::getenv("YDNWRK");
    // The YDNWRK directory, or nothing when it is unset, prefixed to the request name.
    options.request_path = std::string(work ? work : "") + rgb_request_name(path);
    rgb_init_image(&r->in);

    const char* name = nullptr;
    if (imageid(path, &name) < 0) {
        say(r->message, "Error reading data file %s : %s", path, read_failure(path).c_str());
        return fail();
    }
    if (!name) {
        say(r->message, "Could not determine raster file type for %s", path);
        return fail();
    }
    options.input_format = name;
    options.input_init = input_function(name);
    if (!options.input_init) {
        say(r->message, "Input format '%s' not supported", name);
        return fail();
    }

    if (rotate == 1) {
        options.total_angle = 270;
        options.ortho_angle = 270;
        // flip_image replaces options.input_init, so the driver opened below reads the turned
        // image.
        if (flip_image(&options, r->message) != 0) return fail();
    }

    r->input = options.input_init();
    if (!r->input || r->input->open(options, r->in) != 0) {
        say(r->message, "Could not initialize input format %s", name);
        return fail();
    }
    // Set before the support check, so a refused image still has its driver ended when the reader
    // is destroyed.
    r->input_open = true;
    if (!rows_supported(r->in)) {
        say(r->message, "Could not initialize input format %s", name);
        return fail();
    }

    r->converter = choose_converter(r->in);
    if (r->converter) {
        r->converted = r->in;
        r->images.out = &r->converted;
        r->state = r->converter->init(r->images);
    }

    // At least one byte, so an image with no bytes per scan still gets a buffer.
    const size_t bytes = std::max<size_t>(r->in.bytes_per_scan, 1);
    r->row.reset(new (std::nothrow) uint8_t[bytes]());
    if (!r->row) {
        say(r->message, "Could not allocate memory for %d byte input buffer", int(r->in.bytes_per_scan));
        return fail();
    }

    // Sizes and format are taken from the output image, i.e. after any conversion.
    const RgbImage& out = *r->images.out;
    *columns = out.pixels_per_scan;
    *rows = out.scans;
    *colour_specification = row_format(out);
    return r.release();
}

const uint8_t* rgb_get_scan(RgbReader* reader, const char** message)
{
    RgbReader& r = *reader;
    *message = r.message;
    // Every request counts, even a failed one. Past the last scan the driver is not called.
    const uint32_t number = ++r.fetched;
    if (number > r.in.scans) {
        say(r.message, "Request for scan %d in image of %d scans", int(number), int(r.in.scans));
        return nullptr;
    }
    uint8_t* row = r.row.get();
    bool read = r.input->get_scan(*r.options, r.in, row) == 0;
    if (read && r.state) {
        // The converter hands its rows back through emitted; a count of 0 means nothing came out
        // for this row.
        uint8_t* const single[1] = {row};
        RgbEmitted emitted{single, 1};
        // A converter that swallows the row has handed out nothing to show.
        read = r.state->scan(r.images, row, emitted) == 0 && emitted.count > 0;
        if (read) row = emitted.scans[0];
    }
    if (!read) {
        say(r.message, "Error reading scan number %d", int(number));
        return nullptr;
    }
    return finish_row(*r.images.out, row);
}

int rgb_close(RgbReader* reader)
{
    // Owning the reader frees it on return; a null reader closes as 0.
    const std::unique_ptr<RgbReader> r(reader);
    return r ? r->finish() : 0;
}

}  // namespace raster
#endif
