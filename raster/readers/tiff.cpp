// The TIFF reader: an input driver over libtiff that delivers one scan at a time from strips
// or tiles, unpacked and inverted into the engine's conventions.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/readers.h"
#include "readers/tiff_data.h"
#include "readers/xtiff.h"

namespace raster {

// libtiff's warnings and errors become engine warnings; the reader's own checks end a run.
void tiff_warning_handler(const char* module, const char* format, va_list args)
{
    // Each of the two premature-end messages is reported at most once per process, since the flags
    // are static and outlive any one reader; later warnings carrying the same mark return before
    // reporting.
    static bool eol_shown = false, eof_shown = false;
    char text[256];
    // The formatted text is cut at 255 characters, which is enough to find either mark.
    std::vsnprintf(text, sizeof text, format, args);
    // The pair is copied, but its second member is a pointer, so setting it updates the static
    // flag.
    for (auto [mark, shown] : {std::pair{"Premature EOL", &eol_shown}, std::pair{"Premature EOF", &eof_shown}}) {
        if (!std::strstr(text, mark)) continue;
        if (*shown) return;
        *shown = true;
    }
    // open_file installs this handler for libtiff's errors too, so those are reported as warnings
    // as well, and a null module prints as empty.
    rgb_status(kWarning, 32, "%s %s", module ? module : "", text);
}

namespace {

enum Kind { kKindBilevel = 0, kKindGrey = 1, kKindPalette = 2, kKindRgb = 3, kKindCmyk = 5 };

// The numbers are TIFF Compression tag values. The name appears only in the header listing and
// does not decide whether the data can be decoded.
const char* compression_name(uint16_t compression)
{
    switch (compression) {
    case 1: return "No compression";
    case 2: return "CCITT Modified Huffman RLE";
    case 3: return "CCITT Group 3 Fax";
    case 4: return "CCITT Group 4 Fax";
    case 5: return "Lempel-Ziv & Welch";
    case 32773: return "Macintosh Packbits";
    default: return "Unsupported";
    }
}

// The listing runs only after validate has refused values 6 and above, so the YCbCr and CIELab
// names are never printed.
const char* colour_space_name(uint16_t photometric, bool bilevel)
{
    switch (photometric) {
    case 0: return bilevel ? "Monochrome, min-is-white" : "Greyscale, min-is-white";
    case 1: return bilevel ? "Monochrome, min-is-black" : "Greyscale, min-is-black";
    case 2: return "RGB Color";
    case 3: return "Indexed (palette) color";
    case 5: return "Color Separations";
    case 6: return "YCbCr Color";
    case 8: return "CIELab Color";
    default: return "Unsuported";
    }
}

// open reads and checks the directory, sizes every buffer and describes the image. get_scan must
// then be called once per row, top to bottom, and end or the destructor releases libtiff's handle.
class TiffReader final : public RgbInputDriver {
public:
    TiffReader() = default;
    // A temporary of this run: read through its descriptor, and its directory trusted.
    explicit TiffReader(int temporary) : descriptor_(temporary), temporary_(true) {}
    // A descriptor is still held here only if libtiff never took it over, for example when open
    // failed or was never called.
    ~TiffReader() override
    {
        close();
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int open(RgbOptions& options, RgbImage& image) override
    {
        try {
            open_file(options, image);
        } catch (const std::bad_alloc&) {
            rgb_status(kFatal, 5, nullptr);  // the strip, band or unpack buffers
        }
        return 0;
    }
    int get_scan(RgbOptions& options, RgbImage& image, uint8_t* scan) override;
    int end(RgbOptions&, RgbImage&) override
    {
        close();
        return 0;
    }

private:
    // Clearing the handle means end followed by the destructor closes it once.
    void close()
    {
        if (tif_) XTIFFClose(tif_);
        tif_ = nullptr;
    }
    void open_file(const RgbOptions& options, RgbImage& image);
    void choose_plot();
    void validate();
    void read_palette();
    void choose_tile_block(const RgbOptions& options);
    void check_claims();
    void check_data(uint64_t row);
    void describe(RgbImage& image) const;
    void tiff_print_header() const;
    [[noreturn]] void fatal(int code, const char* text, int value) const;
    // Planes stored apart; a single plane reads as contiguous data whatever the file says.
    bool separate() const { return planar_ == PLANARCONFIG_SEPARATE && samples_ > 1; }

    int YovTIFFReadScanline(uint8_t* buffer, uint32_t row, uint16_t sample);
    int get_separate_scan(uint8_t* buffer, uint32_t row);
    int read_band();
    int get_tiled_scan(uint8_t* buffer);
    void unpack_scan(const uint8_t* in, uint8_t* out) const;
    void invert_scan(uint8_t* scan) const;
    void clear_padding(uint8_t* scan) const;

    std::string path_;
    int descriptor_ = -1;  // the file to read when it is already open
    bool temporary_ = false;
    TIFF* tif_ = nullptr;
    // For tiled files, choose_tile_block replaces width_ and length_ with the size of the chosen
    // block of tiles.
    uint32_t length_ = 0, width_ = 0, rows_per_strip_ = 0;
    uint16_t samples_ = 1, bits_ = 1;
    // The largest sample value for bits_, with the shift capped at 16: 8 bits gives 255, and 32
    // bits gives 65535.
    uint32_t max_value_ = 1;
    uint32_t row_bytes_ = 0;     // bytes of one read row (one plane for separate planes)
    uint32_t padded_width_ = 0;  // pixels of one read row
    uint16_t planar_ = 1, photometric_ = 0, compression_ = 1, resolution_unit_ = 2;
    float x_resolution_ = 0, y_resolution_ = 0;
    int kind_ = kKindBilevel;
    // Set at open for bilevel and grey data, and possibly overridden by read_palette.
    bool invert_ = false;
    bool increasing_dots_ = true;  // CMYK DotRange
    // The next row to hand out. Strip reads use it; tiled reads follow band_row_ and band_offset_
    // instead.
    uint32_t row_ = 0;
    bool unpack_ = false;
    std::vector<uint8_t> unpack_buffer_;
    // Strips of separate planes: one strip of every plane.
    std::vector<uint8_t> strip_buffer_;
    // For each plane, the bytes TIFFReadEncodedStrip returned for the loaded strip, or its
    // negative failure value.
    std::vector<tmsize_t> strip_loaded_;
    uint32_t strip_size_ = 0;
    // -1 until the first strip is loaded.
    int64_t loaded_strip_ = -1;
    // Tiles: the band of tiles that holds the current row, one buffer per plane and column.
    bool tiled_ = false;
    uint32_t tile_width_ = 0, tile_length_ = 0, tile_columns_ = 0, tile_rows_ = 0;
    // band_offset_ is the byte offset of the current row inside each tile buffer; band_row_ is the
    // next tile row to read.
    uint32_t tile_size_ = 0, tile_row_size_ = 0, band_offset_ = 0, band_row_ = 0;
    uint32_t first_column_ = 0, last_column_ = 0, first_tile_row_ = 0, last_tile_row_ = 0;
    // Indexed as plane × columns + column, each holding tile_size_ bytes.
    std::vector<std::vector<uint8_t>> bands_;
    // 256 RGB triples, filled only when the palette is not reduced to grey or bilevel.
    std::vector<uint8_t> palette_;
};

void TiffReader::fatal(int code, const char* text, int value) const
{
    // The value is the single printf argument of text; kFatal statuses do not return.
    rgb_status(kFatal, code, text, value);
    __builtin_unreachable();
}

// Multi-plot files name the plot to read in their description.
void TiffReader::choose_plot()
{
    const char* software = nullptr;
    const char* description = nullptr;
    int images = 0, plot = 0;
    // The description is parsed only when the Software tag starts with these four letters. The
    // short-circuit stops strncmp from seeing a missing tag.
    if (!TIFFGetField(tif_, TIFFTAG_SOFTWARE, &software) || std::strncmp(software, "KRVA", 4) != 0) return;
    if (!TIFFGetField(tif_, TIFFTAG_IMAGEDESCRIPTION, &description) ||
        std::sscanf(description, "Images=%d Plot=%d", &images, &plot) != 2)
        return;
    // Plot numbers start at 1 and map to directory plot − 1, so "Images=3 Plot=2" selects
    // directory 1. A plot outside the file's directory count is fatal.
    if (plot < 1 || plot > int(TIFFNumberOfDirectories(tif_)) || !TIFFSetDirectory(tif_, tdir_t(plot - 1)))
        rgb_status(kFatal, 33, "File is %s. It holds no plot %d.", path_.c_str(), plot);
}

void TiffReader::validate()
{
    // With no Photometric tag, the kind is guessed from the samples: one sample means
    // min-is-black, three or four mean RGB, and any other count is fatal.
    if (!TIFFGetField(tif_, TIFFTAG_PHOTOMETRIC, &photometric_)) {
        if (samples_ == 1) {
            photometric_ = 1;
            rgb_status(kWarning, 34, "Assuming min-is-black.");
        } else if (samples_ == 3 || samples_ == 4) {
            photometric_ = 2;
            rgb_status(kWarning, 34, "Assuming RGB.");
        } else {
            rgb_status(kFatal, 34, "File is %s.", path_.c_str());
        }
    }
    switch (photometric_) {
    case 0:
    case 1:
        // Only 4 and 8 bits are accepted as grey; 2-bit grey is fatal.
        if (bits_ == 1) kind_ = kKindBilevel;
        else if (bits_ == 4 || bits_ == 8) kind_ = kKindGrey;
        else fatal(39, "%d not supported for mono or grey images.", bits_);
        if (samples_ != 1) fatal(40, "%d not supported for mono or grey images.", samples_);
        break;
    case 2:
        if (bits_ != 8) fatal(39, "%d not supported for full colour RGB images.", bits_);
        // More than three samples are accepted. Extra samples of interleaved data are dropped by
        // unpack_scan, while separate planes deliver every sample.
        if (samples_ < 3) fatal(40, "%d not supported for full colour RGB images.", samples_);
        kind_ = kKindRgb;
        break;
    case 3:
        if (bits_ != 1 && bits_ != 2 && bits_ != 4 && bits_ != 8) fatal(39, "%d not supported for palette images.", bits_);
        if (samples_ != 1) fatal(40, "%d not supported for palette images.", samples_);
        kind_ = kKindPalette;
        break;
    case 5: {
        if (bits_ != 8) fatal(39, "%d not supported for CYMK colour separated images.", bits_);
        if (samples_ != 4) fatal(40, "%d not supported for CYMK colour separated images.", samples_);
        kind_ = kKindCmyk;
        uint16_t low = 0, high = 0;
        // Without a DotRange tag the dots count as increasing. A range from 255 down to 0 sets
        // them as decreasing.
        if (TIFFGetField(tif_, TIFFTAG_DOTRANGE, &low, &high)) increasing_dots_ = high >= low;
        break;
    }
    case 6:
        // kFatal does not return, so the break is never reached.
        rgb_status(kFatal, 35, "YCbCr images not supported.\n");
        break;
    default:
        fatal(35, "Photometric tag %d not recognised.", photometric_);
    }
}

// A palette whose three colour arrays form a grey ramp is read as bilevel or grey data.
void TiffReader::read_palette()
{
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // libtiff gives three arrays of 2^bits 16-bit entries, and only their high bytes are kept;
    // with 4 bits, entries is 16.
    if (!TIFFGetField(tif_, TIFFTAG_COLORMAP, &red, &green, &blue))
        rgb_status(kFatal, 38, "File is %s.", path_.c_str());
    const uint32_t entries = max_value_ + 1;
    std::vector<uint8_t> r(entries), g(entries), b(entries);
    for (uint32_t i = 0; i < entries; ++i) {
        r[i] = uint8_t(red[i] >> 8);
        g[i] = uint8_t(green[i] >> 8);
        b[i] = uint8_t(blue[i] >> 8);
    }
    // Only a palette with identical red, green and blue can be read as grey or bilevel.
    if (r == g && g == b) {
        // A black-and-white 1-bit palette becomes bilevel. invert_ is set when entry 0 is black,
        // so that after inversion a 1 bit is black.
        if (bits_ == 1 && ((r[0] == 0 && r[1] == 255) || (r[0] == 255 && r[1] == 0))) {
            kind_ = kKindBilevel;
            invert_ = r[0] == 0;
            return;
        }
        // The ramp of the values the unpacking produces, rising or falling.
        bool rising = true, falling = true;
        for (uint32_t i = 0; i < entries; ++i) {
            // With 4 bits, max_value_ is 15, so entry 1 must be 17 and entry 15 must be 255 for a
            // rising ramp, or 238 and 0 for a falling one.
            const uint32_t level = i * 255 / max_value_;
            rising = rising && r[i] == level;
            falling = falling && r[i] == 255 - level;
        }
        if (bits_ > 1 && (rising || falling)) {
            kind_ = kKindGrey;
            // A falling ramp is inverted during unpacking. An 8-bit rising ramp needs no
            // unpacking, because each index already equals its grey level.
            invert_ = r[0] != 0;
            return;
        }
    }
    // Entries past the file's map stay black.
    palette_.assign(3 * 256, 0);
    for (uint32_t i = 0; i < entries; ++i) {
        palette_[3 * i] = r[i];
        palette_[3 * i + 1] = g[i];
        palette_[3 * i + 2] = b[i];
    }
}

// The "tiles" keyword reads one block of tiles, numbered from 1 row by row across the grid.
void TiffReader::choose_tile_block(const RgbOptions& options)
{
    first_column_ = 0;
    last_column_ = tile_columns_ - 1;
    first_tile_row_ = 0;
    last_tile_row_ = tile_rows_ - 1;
    // A pair of zeros keeps the whole grid.
    const auto [a, b] = options.tiles;
    if (a != 0 || b != 0) {
        // Numbers outside the grid are pulled onto it, and a reversed pair is put in order.
        const int64_t count = int64_t(tile_columns_) * tile_rows_;
        // With a 4 × 3 grid (12 tiles), the pair (7, 2) gives first 1 and last 6. These become
        // columns 1 and 2 and tile rows 0 and 1, so the block spans both tiles' columns and rows.
        const int64_t first = std::clamp<int64_t>(std::min(a, b), 1, count) - 1;
        const int64_t last = std::clamp<int64_t>(std::max(a, b), 1, count) - 1;
        const uint32_t columns[2] = {uint32_t(first % tile_columns_), uint32_t(last % tile_columns_)};
        first_column_ = std::min(columns[0], columns[1]);
        last_column_ = std::max(columns[0], columns[1]);
        first_tile_row_ = uint32_t(first / tile_columns_);
        last_tile_row_ = uint32_t(last / tile_columns_);
    }
    // The block's rows are clipped at the image's edge. With length 1000 and 256-row tiles, tile
    // rows 2 to 3 give min(1000, 1024) − 512 = 488.
    length_ = uint32_t(std::min<uint64_t>(length_, (uint64_t(last_tile_row_) + 1) * tile_length_) -
                       uint64_t(first_tile_row_) * tile_length_);
    width_ = uint32_t(std::min<uint64_t>(width_, (uint64_t(last_column_) + 1) * tile_width_) -
                      uint64_t(first_column_) * tile_width_);
    // The first band read starts at the block's top tile row.
    band_row_ = first_tile_row_;
}

// Every buffer the reader sizes from the directory, computed in 64 bits: none may pass the
// largest buffer, and the file must hold the data to fill them.
void TiffReader::check_claims()
{
    const uint64_t planes = separate() ? samples_ : 1;
    const uint64_t columns = tiled_ ? uint64_t(last_column_) - first_column_ + 1 : 1;
    // A tiled row spans whole tiles, so it includes the padding of the last tile; a strip row is
    // one scanline, or one plane of it for separate planes.
    const uint64_t row = tiled_ ? uint64_t(TIFFTileRowSize64(tif_)) * columns : uint64_t(TIFFScanlineSize64(tif_));
    const uint64_t padded = tiled_ ? uint64_t(tile_width_) * columns : width_;
    uint64_t scan = padded;
    // The delivered scan: packed bits for bilevel, one byte per sample for grey, one index per
    // pixel for palette, and three or all samples for RGB and CMYK.
    if (kind_ == kKindBilevel) scan = row;
    else if (kind_ == kKindGrey) scan = samples_ * padded;
    else if (kind_ != kKindPalette) scan = (kind_ == kKindRgb && unpack_ ? 3 : samples_) * padded;
    // The band of tiles, or the strip of every plane that separate planes load at once.
    uint64_t block = 0;
    if (tiled_) block = uint64_t(TIFFTileSize64(tif_)) * columns * planes;
    else if (planes > 1) block = uint64_t(TIFFStripSize64(tif_)) * planes;
    // A zero-byte row or tile, or any buffer over kLargestBuffer, is fatal before anything is
    // allocated.
    if (row == 0 || (tiled_ && block == 0) || std::max({row, scan, block}) > kLargestBuffer)
        rgb_status(kFatal, 33, "File is %s. Its image is too large to read.", path_.c_str());
    // A temporary holds what this run wrote, tiles it never filled included.
    if (!temporary_) check_data(tiled_ ? uint64_t(TIFFTileRowSize64(tif_)) : row);
    // Buffers larger than kTrustedBytes are accepted only for a compression that tiff_rows_bounded
    // approves.
    if (std::max(scan, block) > kTrustedBytes && !tiff_rows_bounded(compression_))
        rgb_status(kFatal, 33, "File is %s. Its rows are too large for their compression.", path_.c_str());
    row_bytes_ = uint32_t(row);
    padded_width_ = uint32_t(padded);
    if (tiled_) tile_size_ = uint32_t(TIFFTileSize64(tif_));
    else if (planes > 1) strip_size_ = uint32_t(TIFFStripSize64(tif_));
}

// The strips or tiles to be read must hold the data for what they decode to.
void TiffReader::check_data(uint64_t row)
{
    // Each strip or tile of the chosen rows is added with the bytes it must decode to, and the
    // first refusal stops the loops.
    TiffDataTally tally(tif_, compression_, row);
    const uint16_t planes = separate() ? samples_ : 1;
    bool held = true;
    if (tiled_) {
        const uint64_t tile = uint64_t(TIFFTileSize64(tif_));
        for (uint16_t p = 0; p < planes && held; ++p)
            for (uint64_t r = first_tile_row_; r <= last_tile_row_ && held; ++r)
                for (uint64_t c = first_column_; c <= last_column_ && held; ++c) {
                    // The tile's top-left pixel, from which TIFFComputeTile finds its index in
                    // plane p.
                    const uint32_t x = uint32_t(c * tile_width_), y = uint32_t(r * tile_length_);
                    held = tally.add(TIFFComputeTile(tif_, x, y, 0, p), tile);
                }
    } else {
        // Strips are shared evenly among the planes. With length 100 and 32 rows per strip, the
        // fourth strip covers rows 96 to 99 and must yield four rows.
        const uint32_t per_plane = TIFFNumberOfStrips(tif_) / planes;
        for (uint32_t i = 0; i < per_plane * planes && held; ++i) {
            const uint64_t first = uint64_t(i % per_plane) * rows_per_strip_;
            // Strips that start past the image's last row must yield nothing.
            const uint64_t rows = first < length_ ? std::min<uint64_t>(rows_per_strip_, length_ - first) : 0;
            held = tally.add(i, rows * row);
        }
    }
    if (!held) rgb_status(kFatal, 33, "File is %s. Its data cannot fill the image it describes.", path_.c_str());
}

void TiffReader::describe(RgbImage& image) const
{
    image.scans = length_;
    image.pixels_per_scan = width_;
    // Grey of 4 bits is unpacked to bytes, so only bilevel data stays at 1 bit.
    image.bits_per_sample = kind_ == kKindBilevel ? 1 : 8;
    image.bit_order = 1;
    image.samples_per_pixel = int16_t(samples_);
    image.scan_layout = kOneSample;
    switch (kind_) {
    case kKindBilevel:
        image.samples_per_pixel = 1;
        image.bytes_per_scan = row_bytes_;
        image.colour_model = kBilevel;
        break;
    case kKindGrey:
        image.bytes_per_scan = samples_ * padded_width_;
        image.colour_model = kGrey;
        break;
    case kKindPalette:
        image.samples_per_pixel = 1;
        image.bytes_per_scan = padded_width_;
        image.colour_model = kPalette;
        // The palette remains owned by the reader, so the pointer is valid only while the reader
        // lives.
        image.palette = const_cast<uint8_t*>(palette_.data());
        break;
    default: {
        // Extra samples of pixel-interleaved RGB are dropped by the unpacking.
        const uint16_t delivered = kind_ == kKindRgb && unpack_ ? 3 : samples_;
        image.samples_per_pixel = int16_t(delivered);
        image.bytes_per_scan = delivered * padded_width_;
        image.colour_model = kind_ == kKindRgb ? kRgb : kCmyk;
        image.scan_layout = separate() ? kPlanes : kInterleaved;
        if (kind_ == kKindCmyk) image.cmyk_polarity = increasing_dots_ ? 1 : 0;
    }
    }
    // Resolutions are converted to dots per inch: 118.11 per centimetre becomes 300. Any unit
    // other than inch or centimetre gives 0.
    const float factor = resolution_unit_ == RESUNIT_INCH ? 1.0f : resolution_unit_ == RESUNIT_CENTIMETER ? 2.54f : 0.0f;
    image.x_resolution = x_resolution_ * factor;
    image.y_resolution = y_resolution_ * factor;
}

void TiffReader::tiff_print_header() const
{
    rgb_status(kInfo, 41, "Image width          : %d", int(width_));
    rgb_status(kInfo, 41, "Image length         : %d", int(length_));
    if (tiled_) {
        rgb_status(kInfo, 41, "Tile width           : %d", int(tile_width_));
        rgb_status(kInfo, 41, "Tile length          : %d", int(tile_length_));
    } else {
        rgb_status(kInfo, 41, "Rows per strip       : %d", int(rows_per_strip_));
    }
    rgb_status(kInfo, 41, "Bits per sample      : %d", bits_);
    rgb_status(kInfo, 41, "Samples per pixel    : %d", samples_);
    rgb_status(kInfo, 41, "Compression scheme   : %s", compression_name(compression_));
    rgb_status(kInfo, 41, "Color space          : %s", colour_space_name(photometric_, kind_ == kKindBilevel));
    rgb_status(kInfo, 41, "Planar configuration : %s",
               planar_ == PLANARCONFIG_CONTIG ? "Single image plane" : "Separate image planes");
}

void TiffReader::open_file(const RgbOptions& options, RgbImage& image)
{
    // These handlers are process-wide libtiff settings, shared by every reader.
    TIFFSetWarningHandler(tiff_warning_handler);
    TIFFSetErrorHandler(tiff_warning_handler);
    path_ = options.input_file.value_or("");
    if (descriptor_ >= 0) {
        tif_ = XTIFFFdOpen(descriptor_, path_.c_str(), "r");
        // When the open fails the descriptor stays with this reader, and the destructor closes it.
        if (tif_) descriptor_ = -1;  // libtiff closes it
    } else {
        tif_ = XTIFFOpen(path_.c_str(), "r");
    }
    if (!tif_) rgb_status(kFatal, 33, "File is %s.", path_.c_str());
    // The plot is chosen before any field is read, so every field below comes from the chosen
    // directory.
    choose_plot();

    // Width and length have no default; if the tag is missing, the value stays 0.
    TIFFGetField(tif_, TIFFTAG_IMAGEWIDTH, &width_);
    TIFFGetField(tif_, TIFFTAG_IMAGELENGTH, &length_);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_SAMPLESPERPIXEL, &samples_);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_BITSPERSAMPLE, &bits_);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_PLANARCONFIG, &planar_);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_ROWSPERSTRIP, &rows_per_strip_);
    // Rows per strip is clamped to between 1 and the image length. A length of 0 still gives 1, so
    // the strip arithmetic never divides by zero.
    rows_per_strip_ = std::max<uint32_t>(std::min(rows_per_strip_, length_), 1);
    max_value_ = (1u << std::min<uint16_t>(bits_, 16)) - 1;
    // validate needs samples_ and bits_, which are read just above.
    validate();

    TIFFGetFieldDefaulted(tif_, TIFFTAG_COMPRESSION, &compression_);
    // libtiff hands CCITT data over as stored, so min-is-black needs the inversion whatever
    // the compression.
    if (kind_ == kKindBilevel) invert_ = photometric_ == PHOTOMETRIC_MINISBLACK;
    else if (kind_ == kKindGrey) invert_ = photometric_ == PHOTOMETRIC_MINISWHITE;
    TIFFGetField(tif_, TIFFTAG_XRESOLUTION, &x_resolution_);
    TIFFGetField(tif_, TIFFTAG_YRESOLUTION, &y_resolution_);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_RESOLUTIONUNIT, &resolution_unit_);

    tiled_ = TIFFIsTiled(tif_) != 0;
    if (tiled_) {
        TIFFGetField(tif_, TIFFTAG_TILEWIDTH, &tile_width_);
        TIFFGetField(tif_, TIFFTAG_TILELENGTH, &tile_length_);
        if (tile_width_ == 0 || tile_length_ == 0) rgb_status(kFatal, 33, "File is %s.", path_.c_str());
        // Partial tiles count in full: a width of 1000 with 256-pixel tiles gives 4 columns.
        tile_columns_ = uint32_t((uint64_t(width_) + tile_width_ - 1) / tile_width_);
        tile_rows_ = uint32_t((uint64_t(length_) + tile_length_ - 1) / tile_length_);
        // The size is capped at kLargestBuffer here, and check_claims later refuses rows larger
        // than that.
        tile_row_size_ = uint32_t(std::min<uint64_t>(TIFFTileRowSize64(tif_), kLargestBuffer));
    }

    // read_palette may change kind_ and invert_, so it must run before unpack_ is decided.
    if (kind_ == kKindPalette) read_palette();
    unpack_ = (kind_ == kKindPalette && bits_ < 8) || (kind_ == kKindGrey && (bits_ < 8 || invert_)) ||
              (kind_ == kKindRgb && samples_ > 3 && !separate());
    if (!options.information) tiff_print_header();
    // The block must be chosen before check_claims, which sizes buffers from its columns and
    // checks only its tiles.
    if (tiled_) choose_tile_block(options);
    check_claims();

    if (tiled_) {
        // Starting the offset at the tile size makes the first get_tiled_scan read the first band.
        band_offset_ = tile_size_;  // the first scan reads a band
        bands_.assign(size_t(last_column_ - first_column_ + 1) * (separate() ? samples_ : 1),
                      std::vector<uint8_t>(tile_size_));
    } else if (separate()) {
        strip_buffer_.assign(size_t(strip_size_) * samples_, 0);
        strip_loaded_.assign(samples_, 0);
    }
    // For tiled files the unpacking buffer spans every column's tile row.
    if (unpack_) unpack_buffer_.assign(row_bytes_, 0);
    // describe runs last, once row_bytes_ and padded_width_ are set.
    describe(image);
}

// Rows come in order; a contiguous image is decoded row by row, so that a strip of any size
// costs one row of memory. Separate planes load the same strip of every plane at once.
int TiffReader::YovTIFFReadScanline(uint8_t* buffer, uint32_t row, uint16_t sample)
{
    if (!separate()) return TIFFReadScanline(tif_, buffer, row, sample) < 0 ? -1 : 0;
    // With 16 rows per strip, row 37 falls in strip 2, at an offset of 5 rows.
    const uint32_t strip = row / rows_per_strip_;
    if (int64_t(strip) != loaded_strip_) {
        for (uint16_t s = 0; s < samples_; ++s) {
            // All planes' strips are decoded together, so the remaining samples of a row are taken
            // from memory.
            strip_loaded_[s] = TIFFReadEncodedStrip(tif_, TIFFComputeStrip(tif_, row, s),
                                                    strip_buffer_.data() + size_t(s) * strip_size_, strip_size_);
        }
        loaded_strip_ = strip;
    }
    const size_t offset = size_t(row % rows_per_strip_) * row_bytes_;
    // A failed decode (negative) or a short one both leave the row incomplete.
    if (strip_loaded_[sample] < tmsize_t(offset + row_bytes_)) {
        std::fprintf(stderr, "RASTER-E-YOVTIFFREADSCANLINE, Incomplete scanline buffer.\n");
        return -1;
    }
    std::memcpy(buffer, strip_buffer_.data() + size_t(sample) * strip_size_ + offset, row_bytes_);
    return 0;
}

int TiffReader::get_separate_scan(uint8_t* buffer, uint32_t row)
{
    int status = 0;
    for (uint16_t s = 0; s < samples_; ++s)
        if (YovTIFFReadScanline(buffer + size_t(s) * width_, row, s) < 0) status = -1;
    return status;
}

int TiffReader::read_band()
{
    const uint16_t planes = separate() ? samples_ : 1;
    const uint32_t columns = last_column_ - first_column_ + 1;
    int status = 0;
    for (uint16_t p = 0; p < planes; ++p) {
        for (uint32_t c = 0; c < columns; ++c) {
            if (TIFFReadTile(tif_, bands_[size_t(p) * columns + c].data(), (first_column_ + c) * tile_width_,
                             band_row_ * tile_length_, 0, p) < 0) {
                // A tile that fails is only warned about; its buffer is left as it was.
                rgb_status(kWarning, 37, "File is %s.", path_.c_str());
                status = -1;
            }
        }
    }
    ++band_row_;
    band_offset_ = 0;
    return status;
}

// A scan is the current row of every column's tile; separate planes are cut to the width.
int TiffReader::get_tiled_scan(uint8_t* buffer)
{
    // A new band is read once the current tiles' rows are used up.
    const int status = band_offset_ >= tile_size_ ? read_band() : 0;
    const uint32_t columns = last_column_ - first_column_ + 1;
    if (!separate()) {
        for (uint32_t c = 0; c < columns; ++c)
            std::memcpy(buffer + size_t(c) * tile_row_size_, bands_[c].data() + band_offset_, tile_row_size_);
    } else {
        for (uint16_t p = 0; p < samples_; ++p) {
            uint8_t* plane = buffer + size_t(p) * width_;
            for (uint32_t c = 0; c < columns; ++c) {
                const uint32_t at = c * tile_row_size_;
                // For separate planes, the last column's tile row is cut at the image's width.
                const uint32_t n = std::min(tile_row_size_, width_ - at);
                std::memcpy(plane + at, bands_[size_t(p) * columns + c].data() + band_offset_, n);
            }
        }
    }
    band_offset_ += tile_row_size_;
    return status;
}

// Bits are taken from the most significant end of each byte.
void TiffReader::unpack_scan(const uint8_t* in, uint8_t* out) const
{
    if (kind_ == kKindRgb) {
        // RGBA becomes RGB: the first three of every four bytes are copied.
        for (uint32_t i = 0; i < padded_width_; ++i) std::memcpy(out + 3 * size_t(i), in + size_t(samples_) * i, 3);
        return;
    }
    const uint32_t per_byte = 8 / bits_;
    for (uint32_t i = 0; i < padded_width_; ++i) {
        // With 4 bits there are two pixels per byte; pixel 0 is shifted right by 4 and pixel 1 by
        // 0.
        const uint32_t shift = 8 - bits_ * (i % per_byte + 1);
        const uint32_t value = (in[i / per_byte] >> shift) & max_value_;
        if (kind_ == kKindPalette) {
            out[i] = uint8_t(value);
        } else {
            // Grey comes out as 0 (black) to 255 (white) whatever its depth.
            const uint32_t level = value * 255 / max_value_;
            out[i] = uint8_t(invert_ ? 255 - level : level);
        }
    }
}

// Bilevel data is inverted so that 1 is black.
void TiffReader::invert_scan(uint8_t* scan) const
{
    for (uint32_t i = 0; i < row_bytes_; ++i) scan[i] = uint8_t(~scan[i]);
    clear_padding(scan);
}

// Bits past the width stay white (0), whatever the decoder left there.
void TiffReader::clear_padding(uint8_t* scan) const
{
    const uint32_t used = (width_ + 7) / 8;
    // A width of 10 keeps the top two bits of byte 1 (mask 0xC0), and the bytes after it are
    // zeroed.
    if (width_ % 8) scan[used - 1] &= uint8_t(0xFF << (8 - width_ % 8));
    std::memset(scan + used, 0, row_bytes_ - std::min(used, row_bytes_));
}

int TiffReader::get_scan(RgbOptions&, RgbImage&, uint8_t* scan)
{
    uint8_t* target = unpack_ ? unpack_buffer_.data() : scan;
    int status;
    if (tiled_) status = get_tiled_scan(target);
    else if (separate()) status = get_separate_scan(target, row_);
    else status = YovTIFFReadScanline(target, row_, 0);
    // A row that fails to read is warned about, but is still delivered as the buffer stands.
    if (status < 0) rgb_status(kWarning, 36, "Scan line number %d.", int(row_));
    if (unpack_) unpack_scan(unpack_buffer_.data(), scan);
    // Bilevel scans always have their padding cleared, whether or not they are inverted.
    if (kind_ == kKindBilevel) {
        if (invert_) invert_scan(scan);
        else clear_padding(scan);
    }
    ++row_;
    // Read failures are reported only as warnings, so the status is always 0.
    return 0;
}

}  // namespace

std::unique_ptr<RgbInputDriver> tiff_init_input()
{
    // This reader opens the input by its path.
    return std::make_unique<TiffReader>();
}

std::unique_ptr<RgbInputDriver> tiff_init_input_temporary(int descriptor)
{
    // This reader takes over the descriptor and skips the data check in check_claims.
    return std::make_unique<TiffReader>(descriptor);
}

}  // namespace raster
