// Rotation by 90, 180 and 270 degrees between two passes: the output driver collects the
// transformed image in band buffers, in memory or through a temporary tiled TIFF file, and
// the next pass's input driver hands it out scan by scan.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <tiffio.h>
#include <unistd.h>

#include "core/messages.h"
#include "core/options.h"
#include "core/util.h"
#include "filters/filters.h"
#include "filters/flip_blocks.h"
#include "filters/rotation_state.h"
#include "readers/readers.h"

namespace raster {
namespace {

// Scans the buffers are sized for when the input does not know its scan count.
constexpr uint32_t kUnknownScans = 512;
constexpr uint32_t kBandScans = 128;
constexpr uint32_t kBandStep = 16;
// Scans a turn by 90 or 270 degrees holds before it moves them to the plane buffers together.
constexpr uint32_t kHeldScans = 64;

// X = a·x + c·y + e·(|a|·W + |c|·H − 1), Y = b·x + d·y + f·(|b|·W + |d|·H − 1).
struct FlipMatrix {
    int a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

void left_right(FlipMatrix& m)
{
    m.a = -m.a;
    m.c = -m.c;
    m.e = 1 - m.e;
}

void top_bottom(FlipMatrix& m)
{
    m.b = -m.b;
    m.d = -m.d;
    m.f = 1 - m.f;
}

void transpose(FlipMatrix& m)
{
    std::swap(m.a, m.b);
    std::swap(m.c, m.d);
    std::swap(m.e, m.f);
}

FlipMatrix derive_matrix(int angle, bool mirror)
{
    FlipMatrix m;
    switch (angle) {
    case 180:
        if (!mirror) left_right(m);
        top_bottom(m);
        break;
    case 90:
        left_right(m);
        transpose(m);
        if (mirror) left_right(m);
        break;
    case 270:
        transpose(m);
        if (!mirror) left_right(m);
        break;
    default:
        rgb_status(kFatal, 77, "Rotate angle %d not valid. Use 90, 180 or 270.", angle);
    }
    return m;
}

// Where pixel (x, y) of a block W columns wide and H rows high lands in the transformed block.
void transform_point(int64_t x, int64_t y, int64_t h, int64_t w, const FlipMatrix& m, int64_t* X, int64_t* Y)
{
    *X = m.a * x + m.c * y + m.e * (std::abs(m.a) * w + std::abs(m.c) * h - 1);
    *Y = m.b * x + m.d * y + m.f * (std::abs(m.b) * w + std::abs(m.d) * h - 1);
}

int64_t block_width(const FlipMatrix& m, int64_t w, int64_t h)
{
    return std::abs(m.a) * w + std::abs(m.c) * h;
}

uint32_t round_up(uint32_t n, uint32_t unit)
{
    return (n + unit - 1) / unit * unit;
}

struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
};
using PlaneBuffer = std::unique_ptr<uint8_t, FreeDeleter>;

struct FlipState final : RotationState {
    std::vector<PlaneBuffer> planes;  // the colour planes or the single plane, then the extra plane
    uint32_t band = 0;                // scans per band
    uint32_t bands = 0;
    RgbImage image;  // the image as the output received it
    // The reader that owns the palette ends with its pass; the next pass reads this copy.
    std::vector<uint8_t> palette;
    bool transposed = false;
    bool tiled = false;
    bool file = false;
    bool extra = false;
    int angle = 0;
    bool mirror = false;
    // In memory: the buffers' row width and where the rotated image starts in them.
    int64_t stride = 0;
    int64_t origin = 0;
};

// Where the pixels of input row `row` of a block `width` pixels wide and `rows` high land in
// the transformed block. Only a transposing matrix moves the next row one column on (c of 1
// or -1).
RowPlace row_place(uint32_t row, uint32_t rows, uint32_t width, const FlipMatrix& m)
{
    int64_t X, Y;
    transform_point(0, row, rows, width, m, &X, &Y);
    const int64_t stride = block_width(m, width, rows);
    return {Y * stride + X, m.b * stride + m.a, m.c};
}

// Puts one input row of a block `width` pixels wide and `rows` high into every plane buffer:
// the rows of a turn by 180 degrees stay rows.
void transform_row(uint32_t row, uint32_t rows, uint32_t width, const FlipMatrix& m, const uint8_t* scan,
                   FlipState& s)
{
    const RowPlace place = row_place(row, rows, width, m);
    for (size_t p = 0; p < s.planes.size(); ++p) {
        const uint8_t* source = scan + p * width;
        uint8_t* plane = s.planes[p].get();
        int64_t at = place.first;
        for (uint32_t x = 0; x < width; ++x, at += place.row_step) plane[at] = source[x];
    }
}

// Puts `count` input rows from `row` on, held one after another as the scans had them, into
// every plane buffer: the rows of a turn by 90 or 270 degrees become columns.
void transpose_held(uint32_t row, uint32_t count, uint32_t rows, uint32_t width, const FlipMatrix& m,
                    const uint8_t* held, FlipState& s)
{
    const RowPlace place = row_place(row, rows, width, m);
    const size_t row_bytes = s.planes.size() * width;
    for (size_t p = 0; p < s.planes.size(); ++p)
        transpose_rows(held + p * width, row_bytes, width, count, s.planes[p].get(), place);
}

bool allocate_planes(FlipState& s, size_t count, size_t bytes)
{
    s.planes.clear();
    for (size_t i = 0; i < count; ++i) {
        PlaneBuffer plane(static_cast<uint8_t*>(std::calloc(std::max<size_t>(bytes, 1), 1)));
        if (!plane) {
            s.planes.clear();
            return false;
        }
        s.planes.push_back(std::move(plane));
    }
    return true;
}

class FlipOutput final : public RgbOutputDriver {
public:
    // angle 0: the options' orthogonal angle and mirror flag; 90 or 270: that angle, no mirror.
    explicit FlipOutput(int angle) : fixed_angle_(angle) {}
    int open(RgbOptions& options, RgbImage& image) override;
    int put_scan(RgbOptions& options, RgbImage& image, const uint8_t* scan) override;
    int end(RgbOptions& options, RgbImage& image) override;

private:
    size_t size_file_band();
    void open_file(const RgbOptions& options);
    void move_held();
    void write_band();
    void write_strips();
    void write_tiles();

    int fixed_angle_;
    FlipMatrix m_;
    uint32_t width_ = 0, length_ = 0;  // the rotated image as stored in the file
    uint32_t capacity_ = 0;            // scans the buffers hold
    bool knew_scans_ = false;
    uint32_t received_ = 0, in_band_ = 0, band_index_ = 0;
    std::vector<uint8_t> held_;  // transposing: scans not yet in the plane buffers
    uint32_t held_scans_ = 0;
    TIFF* tif_ = nullptr;
    uint32_t tile_width_ = 0, tile_length_ = 0, tiles_down_ = 0;
    size_t tile_size_ = 0;
    std::shared_ptr<FlipState> state_;
};

// Sizes a band of the file road; returns the bytes of one plane buffer.
size_t FlipOutput::size_file_band()
{
    FlipState& s = *state_;
    const uint32_t w = s.image.pixels_per_scan, b = s.band;
    s.bands = (capacity_ + b - 1) / b;
    if (!s.transposed) {
        width_ = w;
        length_ = capacity_;
        return size_t(w) * b;
    }
    tile_width_ = b;
    tile_length_ = w < b ? round_up(std::max<uint32_t>(w, 1), kBandStep) : b;
    length_ = w < b ? tile_length_ : round_up(w, b);
    width_ = s.bands * b;
    tile_size_ = size_t(tile_width_) * tile_length_;
    tiles_down_ = (length_ + tile_length_ - 1) / tile_length_;
    return size_t(length_) * b;
}

int FlipOutput::open(RgbOptions& options, RgbImage& image)
{
    state_ = std::make_shared<FlipState>();
    FlipState& s = *state_;
    s.angle = fixed_angle_ ? fixed_angle_ : options.ortho_angle;
    s.mirror = fixed_angle_ ? false : options.mirror != 0;
    m_ = derive_matrix(s.angle, s.mirror);
    s.transposed = s.angle != 180;
    s.extra = image.samples_per_pixel == 2 || image.samples_per_pixel > 3;
    s.image = image;
    if (image.palette) {
        s.palette.assign(image.palette, image.palette + 3 * 256);
        s.image.palette = s.palette.data();
    }

    const uint32_t w = image.pixels_per_scan;
    knew_scans_ = image.scans != 0;
    capacity_ = knew_scans_ ? image.scans : kUnknownScans;
    const uint64_t kilobytes = uint64_t(w) * capacity_ * uint64_t(std::max<int16_t>(image.samples_per_pixel, 1)) / 1024;
    s.file = kilobytes > uint64_t(std::max(options.buffer_max, 0));
    s.band = s.file ? kBandScans : capacity_;
    const size_t planes = (image.colour_model == kRgb ? 3 : 1) + (s.extra ? 1 : 0);
    for (;;) {
        const size_t bytes = s.file ? size_file_band() : size_t(w) * capacity_;
        if (allocate_planes(s, planes, bytes)) break;
        if (!s.file) {
            s.file = true;
            s.band = kBandScans;
        } else if (s.band <= kBandStep) {
            rgb_status(kFatal, 5, nullptr);  // not even the smallest band fits
        } else {
            s.band -= kBandStep;
        }
    }
    if (s.transposed) held_.resize(std::max<size_t>(size_t(kHeldScans) * planes * w, 1));
    if (s.file) {
        s.tiled = s.transposed;
        open_file(options);
    } else {
        s.bands = 1;
        s.stride = block_width(m_, w, capacity_);
    }
    options.rotation = state_;
    return 0;
}

void FlipOutput::open_file(const RgbOptions& options)
{
    FlipState& s = *state_;
    s.temporary = FileDescriptor(rgb_request_temp_file(options.request_path, &s.name));
    if (!s.temporary.valid()) rgb_status(kFatal, 33, "File is %s.", s.name.c_str());
    // LZW can grow incompressible data by half; past 4 GiB only BigTIFF has the offsets.
    const uint64_t raw = uint64_t(width_) * length_ * uint64_t(s.image.samples_per_pixel);
    const bool big = raw + raw / 2 >= (uint64_t(1) << 32);
    // libtiff closes the descriptor it writes through; the state keeps its own for the reading.
    const int fd = dup(s.temporary.get());
    tif_ = fd < 0 ? nullptr : TIFFFdOpen(fd, s.name.c_str(), big ? "w8" : "w");
    if (!tif_) {
        if (fd >= 0) ::close(fd);
        rgb_status(kFatal, 33, "File is %s.", s.name.c_str());
    }
    const int samples = s.image.samples_per_pixel;
    TIFFSetField(tif_, TIFFTAG_IMAGEWIDTH, width_);
    TIFFSetField(tif_, TIFFTAG_IMAGELENGTH, length_);
    TIFFSetField(tif_, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif_, TIFFTAG_BITSPERSAMPLE, int(s.image.bits_per_sample));
    TIFFSetField(tif_, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif_, TIFFTAG_PHOTOMETRIC, s.image.colour_model == kRgb ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    // Every plane is written as its own sample.
    TIFFSetField(tif_, TIFFTAG_PLANARCONFIG, samples > 1 ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    if (s.extra) {
        const uint16_t kinds[1] = {EXTRASAMPLE_UNSPECIFIED};
        TIFFSetField(tif_, TIFFTAG_EXTRASAMPLES, 1, kinds);
    }
    if (s.tiled) {
        TIFFSetField(tif_, TIFFTAG_TILEWIDTH, tile_width_);
        TIFFSetField(tif_, TIFFTAG_TILELENGTH, tile_length_);
    } else {
        TIFFSetField(tif_, TIFFTAG_ROWSPERSTRIP, 1);
    }
}

int FlipOutput::put_scan(RgbOptions&, RgbImage&, const uint8_t* scan)
{
    FlipState& s = *state_;
    if (received_ == capacity_) return -1;  // more scans than the buffers were made for
    const uint32_t w = s.image.pixels_per_scan;
    if (s.transposed) {
        const size_t row_bytes = s.planes.size() * w;
        std::memcpy(held_.data() + held_scans_ * row_bytes, scan, row_bytes);
        ++held_scans_;
    } else {
        transform_row(s.file ? in_band_ : received_, s.band, w, m_, scan, s);
    }
    ++received_;
    ++in_band_;
    if (held_scans_ == kHeldScans || in_band_ == s.band) move_held();
    if (in_band_ == s.band && s.file) write_band();
    return 0;
}

void FlipOutput::move_held()
{
    if (held_scans_ == 0) return;
    FlipState& s = *state_;
    const uint32_t row = (s.file ? in_band_ : received_) - held_scans_;
    transpose_held(row, held_scans_, s.band, s.image.pixels_per_scan, m_, held_.data(), s);
    held_scans_ = 0;
}

void FlipOutput::write_band()
{
    if (state_->transposed) write_tiles();
    else write_strips();
    ++band_index_;
    in_band_ = 0;
}

// 180 degrees: the band's rows go to their final rows of the stored image.
void FlipOutput::write_strips()
{
    FlipState& s = *state_;
    const uint32_t w = s.image.pixels_per_scan, first = band_index_ * s.band;
    int64_t x, top, bottom;
    transform_point(0, first, capacity_, w, m_, &x, &top);
    transform_point(0, first + in_band_ - 1, capacity_, w, m_, &x, &bottom);
    if (top > bottom) std::swap(top, bottom);
    // A partial band's rows lie at the end of the buffers.
    size_t at = size_t(s.band - in_band_) * w;
    for (int64_t row = top; row <= bottom; ++row, at += w) {
        for (size_t p = 0; p < s.planes.size(); ++p) {
            if (TIFFWriteScanline(tif_, s.planes[p].get() + at, uint32_t(row), uint16_t(p)) < 0)
                rgb_status(kFatal, 10, "TIFFWriteScanline");
        }
    }
}

// 90 and 270 degrees: the band becomes one column of tiles.
void FlipOutput::write_tiles()
{
    FlipState& s = *state_;
    const bool leading = (s.angle == 90 && !s.mirror) || (s.angle == 270 && s.mirror);
    const uint32_t column = leading ? band_index_ : s.bands - 1 - band_index_;
    for (size_t p = 0; p < s.planes.size(); ++p) {
        for (uint32_t i = 0; i < tiles_down_; ++i) {
            if (TIFFWriteTile(tif_, s.planes[p].get() + i * tile_size_, column * tile_width_, i * tile_length_, 0,
                              uint16_t(p)) < 0)
                rgb_status(kFatal, 10, "TIFFWriteTile");
        }
    }
}

int FlipOutput::end(RgbOptions&, RgbImage&)
{
    FlipState& s = *state_;
    if (!knew_scans_) s.image.scans = received_;
    int result = 0;
    move_held();
    if (s.file) {
        if (in_band_ > 0) write_band();
        if (!TIFFFlush(tif_)) rgb_status(kFatal, 10, "TIFFFlush");
        TIFFClose(tif_);
        tif_ = nullptr;
        s.planes.clear();
        // Rows of a 180-degree strip file are placed from the bottom of the scans announced.
        if (!s.transposed && received_ != capacity_) result = -1;
    } else if (received_ > 0) {
        int64_t x0, y0, x1, y1;
        transform_point(0, 0, capacity_, s.image.pixels_per_scan, m_, &x0, &y0);
        transform_point(s.image.pixels_per_scan - 1, received_ - 1, capacity_, s.image.pixels_per_scan, m_, &x1, &y1);
        s.origin = std::min(y0, y1) * s.stride + std::min(x0, x1);
    }
    state_.reset();
    return result;
}

class FlipInput final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override;
    int get_scan(RgbOptions& options, RgbImage& image, uint8_t* scan) override;
    int end(RgbOptions& options, RgbImage& image) override;

private:
    std::shared_ptr<FlipState> state_;
    std::unique_ptr<RgbInputDriver> tiff_;
    RgbOptions tiff_options_;
    RgbImage tiff_image_;
    uint32_t padding_ = 0;  // stored row width less the rotated image's width
    uint32_t lead_ = 0;     // padding columns before the image in each stored row
    uint32_t row_ = 0;
};

int FlipInput::open(RgbOptions& options, RgbImage& image)
{
    state_ = std::dynamic_pointer_cast<FlipState>(options.rotation);
    if (!state_) return -1;
    options.rotation.reset();
    FlipState& s = *state_;
    image = s.image;
    if (s.transposed) {
        std::swap(image.pixels_per_scan, image.scans);
        image.bytes_per_scan = uint32_t(image.samples_per_pixel) * image.pixels_per_scan;
    }
    if (!s.file) return 0;
    init_options(&tiff_options_);
    rgb_init_image(&tiff_image_);
    tiff_options_.input_file = s.name;
    // The reader reads the file from its start through a descriptor of its own.
    const int fd = lseek(s.temporary.get(), 0, SEEK_SET) == 0 ? dup(s.temporary.get()) : -1;
    if (fd < 0) return -1;
    tiff_ = tiff_init_input_temporary(fd);
    if (tiff_->open(tiff_options_, tiff_image_) != 0) return -1;
    image.bytes_per_scan = tiff_image_.bytes_per_scan;
    if (tiff_image_.pixels_per_scan < image.pixels_per_scan) return -1;
    padding_ = tiff_image_.pixels_per_scan - image.pixels_per_scan;
    const bool skip = (s.angle == 90 && s.mirror) || (s.angle == 270 && !s.mirror);
    lead_ = skip ? padding_ : 0;
    return 0;
}

int FlipInput::get_scan(RgbOptions&, RgbImage& image, uint8_t* scan)
{
    FlipState& s = *state_;
    const uint32_t w = image.pixels_per_scan;
    const size_t planes = size_t(std::max<int16_t>(image.samples_per_pixel, 1));
    if (s.file) {
        if (tiff_->get_scan(tiff_options_, tiff_image_, scan) != 0) return -1;
        if (padding_ == 0) return 0;
        // Each stored plane row is padded: move every plane to its place W bytes after the last
        // (the first is in place when the padding trails).
        const size_t stored = tiff_image_.pixels_per_scan;
        for (size_t p = lead_ == 0 ? 1 : 0; p < planes; ++p) std::memmove(scan + p * w, scan + p * stored + lead_, w);
        return 0;
    }
    if (row_ >= image.scans) return -1;
    const int64_t at = s.origin + int64_t(row_++) * s.stride;
    for (size_t p = 0; p < s.planes.size(); ++p) std::memcpy(scan + p * w, s.planes[p].get() + at, w);
    return 0;
}

int FlipInput::end(RgbOptions&, RgbImage&)
{
    int result = 0;
    if (tiff_) {
        result = tiff_->end(tiff_options_, tiff_image_);
        tiff_.reset();
    }
    state_.reset();  // the last hold on the temporary file
    return result;
}

}  // namespace

std::unique_ptr<RgbOutputDriver> flip_init_output()
{
    return std::make_unique<FlipOutput>(0);
}

std::unique_ptr<RgbOutputDriver> flip90_init_output()
{
    return std::make_unique<FlipOutput>(90);
}

std::unique_ptr<RgbOutputDriver> flip270_init_output()
{
    return std::make_unique<FlipOutput>(270);
}

std::unique_ptr<RgbInputDriver> flip_init_input()
{
    return std::make_unique<FlipInput>();
}

}  // namespace raster
