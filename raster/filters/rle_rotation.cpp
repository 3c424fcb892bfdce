// Rotation of run-length bilevel scans by 90 and 270 degrees between two passes: the output
// writes every scan's runs to a temporary file, the input walks all scans' runs side by side
// and collects one pixel of each into every output scan. The result is the transposed image
// (input column j becomes output scan j); at 90 degrees each scan is reversed on the way in,
// at 270 the later mirror completes the turn.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/messages.h"
#include "core/options.h"
#include "core/util.h"
#include "filters/filters.h"
#include "filters/rotation_state.h"

namespace raster {
namespace {

using Run = uint32_t;  // the run file holds every run at this width, whatever the input's

struct RleState final : RotationState {
    std::vector<uint64_t> offsets;  // file offset of each input scan's runs
    std::string name;
    RgbImage image;  // the input image; its pixels per scan is the width
};

// Copies n runs of width T from a scan into 32-bit runs, reversed for 90 degrees.
template <typename T>
size_t widen_runs(const uint8_t* scan, size_t n, bool reverse, Run* out)
{
    T run;
    if (!reverse) {
        for (size_t i = 0; i < n; ++i, scan += sizeof(T)) {
            std::memcpy(&run, scan, sizeof(T));
            out[i] = run;
        }
        return n;
    }
    // A reversed scan must still start white: an even count ends in black.
    size_t k = 0;
    if (n % 2 == 0) out[k++] = 0;
    for (size_t i = n; i-- > 0;) {
        std::memcpy(&run, scan + i * sizeof(T), sizeof(T));
        out[k++] = run;
    }
    if (n > 0 && out[k - 1] == 0) --k;  // the scan began black: its empty white run is now last
    return k;
}

class RleOutput final : public RgbOutputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override;
    int put_scan(RgbOptions& options, RgbImage& image, const uint8_t* scan) override;
    int end(RgbOptions& options, RgbImage& image) override;

private:
    std::shared_ptr<RleState> state_;
    FILE* file_ = nullptr;
    bool reverse_ = false;
    uint64_t written_ = 0;
    std::vector<Run> runs_;
};

int RleOutput::open(RgbOptions& options, RgbImage& image)
{
    // Only bilevel scans are rotated as runs; colour images go through the flip drivers.
    if (image.colour_model != kBilevel || image.scan_layout != kRunLength) return -1;
    if (image.bits_per_sample != 8 && image.bits_per_sample != 16 && image.bits_per_sample != 32) return -1;
    state_ = std::make_shared<RleState>();
    state_->image = image;
    state_->offsets.reserve(image.scans);
    const int fd = rgb_request_temp_file(options.request_path, &state_->name);
    if (fd >= 0) file_ = fdopen(fd, "wb");
    if (!file_) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        rgb_status(kFatal, 7, "%s : %s", state_->name.c_str(), std::strerror(error));
    }
    reverse_ = options.total_angle == 90;
    runs_.resize(size_t(image.pixels_per_scan) + 2);
    options.rotation = state_;
    return 0;
}

int RleOutput::put_scan(RgbOptions&, RgbImage& image, const uint8_t* scan)
{
    const size_t count = image.pixels_per_scan, width = size_t(image.bits_per_sample) / 8;
    if (count + 1 > runs_.size() || count * width > image.bytes_per_scan) return -1;
    size_t n = 0;
    switch (image.bits_per_sample) {
    case 8: n = widen_runs<uint8_t>(scan, count, reverse_, runs_.data()); break;
    case 16: n = widen_runs<uint16_t>(scan, count, reverse_, runs_.data()); break;
    default: n = widen_runs<uint32_t>(scan, count, reverse_, runs_.data()); break;
    }
    if (std::fwrite(runs_.data(), sizeof(Run), n, file_) != n) {
        rgb_status(kFatal, 10, "%s : %s", state_->name.c_str(),
                   std::ferror(file_) ? std::strerror(errno) : "File write error");
    }
    state_->offsets.push_back(written_);
    written_ += n * sizeof(Run);
    image.pixels_per_scan = uint32_t(n);
    return 0;
}

int RleOutput::end(RgbOptions&, RgbImage&)
{
    if (std::fclose(file_) != 0)
        rgb_status(kWarning, 8, "%s : %s", state_->name.c_str(), std::strerror(errno));
    file_ = nullptr;
    state_.reset();
    return 0;
}

// One input scan's place in the run file while its column is collected.
struct RunCursor {
    uint64_t next = 0;   // file offset of the runs not buffered yet
    uint32_t index = 0;  // current run in the buffer
    uint32_t count = 0;  // runs in the buffer
};

class RleInput final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override;
    int get_scan(RgbOptions& options, RgbImage& image, uint8_t* scan) override;
    int end(RgbOptions& options, RgbImage& image) override;

private:
    void read_rle_data(size_t i);
    void next_run(size_t i);

    std::shared_ptr<RleState> state_;
    int fd_ = -1;
    size_t chunk_ = 0;          // runs buffered per input scan
    std::vector<Run> buffers_;  // chunk_ runs for each input scan
    std::vector<RunCursor> cursors_;
    // What every output pixel touches, kept apart so that a scan walks two small arrays:
    // the pixels left in each input scan's current run and that run's colour (0 white, 1 black).
    std::vector<Run> left_;
    std::vector<uint8_t> colour_;
    std::vector<Run> out_;
};

// Budget of the side-by-side read buffers: "buffer_max" spread over the input scans, at least
// ten runs each and never more than a scan can hold.
size_t chunk_runs(const RgbOptions& options, size_t scans, size_t width)
{
    const size_t budget = size_t(std::max(options.buffer_max, 0)) * 1024 / sizeof(Run) / std::max<size_t>(scans, 1);
    return std::max<size_t>(10, std::min(budget, width + 1));
}

int RleInput::open(RgbOptions& options, RgbImage& image)
{
    state_ = std::dynamic_pointer_cast<RleState>(options.rotation);
    if (!state_) return -1;
    options.rotation.reset();
    fd_ = ::open(state_->name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) rgb_status(kFatal, 6, "%s : %s", state_->name.c_str(), std::strerror(errno));

    const size_t scans = state_->offsets.size(), width = state_->image.pixels_per_scan;
    image = state_->image;
    image.pixels_per_scan = uint32_t(scans);
    image.scans = uint32_t(width);
    image.bits_per_sample = 32;
    image.bytes_per_scan = 4 * (image.pixels_per_scan + 1);
    if (options.total_angle == 270) options.mirror = options.mirror ? 0 : 1;
    if (options.x_scale != 1.0 || options.y_scale != 1.0) {
        // A reduction along the scans' count was done before the rotation.
        const double x = options.x_scale;
        options.x_scale = options.y_scale;
        options.y_scale = x < 1.0 ? 1.0 : x;
    }

    chunk_ = chunk_runs(options, scans, width);
    buffers_.resize(chunk_ * scans);
    cursors_.resize(scans);
    left_.resize(scans);
    colour_.assign(scans, 0);
    out_.resize(scans + 1);
    for (size_t i = 0; i < scans; ++i) {
        cursors_[i].next = state_->offsets[i];
        read_rle_data(i);
        left_[i] = buffers_[i * chunk_];
    }
    return 0;
}

void RleInput::read_rle_data(size_t i)
{
    RunCursor& c = cursors_[i];
    const ssize_t got = ::pread(fd_, &buffers_[i * chunk_], chunk_ * sizeof(Run), off_t(c.next));
    if (got < ssize_t(sizeof(Run)))
        rgb_status(kFatal, 9, "%s : %s", state_->name.c_str(), got < 0 ? std::strerror(errno) : "Premature end of file");
    c.count = uint32_t(size_t(got) / sizeof(Run));
    c.index = 0;
    c.next += uint64_t(c.count) * sizeof(Run);
}

// Steps input scan i on to its next run that is not empty.
void RleInput::next_run(size_t i)
{
    RunCursor& c = cursors_[i];
    do {
        if (++c.index == c.count) read_rle_data(i);
        colour_[i] ^= 1;
        left_[i] = buffers_[i * chunk_ + c.index];
    } while (left_[i] == 0);
}

int RleInput::get_scan(RgbOptions&, RgbImage& image, uint8_t* scan)
{
    // Take one pixel from every input scan's current run, eight scans at a time: most runs
    // go on, and the few that end are stepped on one by one.
    Run* left = left_.data();
    const size_t n = left_.size();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        bool ended = false;
        for (size_t j = 0; j < 8; ++j) ended |= left[i + j] == 0;
        if (ended) {
            for (size_t j = 0; j < 8; ++j)
                if (left[i + j] == 0) next_run(i + j);
        }
        for (size_t j = 0; j < 8; ++j) --left[i + j];
    }
    for (; i < n; ++i) {
        if (left[i] == 0) next_run(i);
        --left[i];
    }

    // The pixels' colours as runs, white first; eight pixels of the run's colour at a time.
    const uint8_t* colours = colour_.data();
    size_t k = 0;
    uint8_t colour = 0;
    out_[0] = 0;
    for (i = 0; i < n;) {
        const uint64_t same = colour ? 0x0101010101010101u : 0;
        uint64_t word;
        while (i + 8 <= n && (std::memcpy(&word, colours + i, 8), word == same)) {
            out_[k] += 8;
            i += 8;
        }
        if (i == n) break;
        if (colours[i] != colour) {
            out_[++k] = 0;
            colour = colours[i];
        }
        ++out_[k];
        ++i;
    }
    std::memcpy(scan, out_.data(), (k + 1) * sizeof(Run));
    image.pixels_per_scan = uint32_t(k + 1);
    return 0;
}

int RleInput::end(RgbOptions&, RgbImage&)
{
    if (::close(fd_) != 0) rgb_status(kWarning, 8, "%s : %s", state_->name.c_str(), std::strerror(errno));
    fd_ = -1;
    std::remove(state_->name.c_str());
    state_.reset();
    return 0;
}

}  // namespace

std::unique_ptr<RgbOutputDriver> rle_init_output()
{
    return std::make_unique<RleOutput>();
}

std::unique_ptr<RgbInputDriver> rle_init_input()
{
    return std::make_unique<RleInput>();
}

}  // namespace raster
