// Rotation of run-length bilevel scans by 90 and 270 degrees between two passes: the output
// writes every scan's runs to a temporary file, the input walks all scans' runs side by side
// and collects one pixel of each into every output scan. The result is the transposed image
// (input column j becomes output scan j); at 90 degrees each scan is reversed on the way in,
// at 270 the later mirror completes the turn.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "core/messages.h"
#include "core/options.h"
#include "core/util.h"
#include "filters/filters.h"
#include "filters/rotation_state.h"

namespace raster {
namespace {

using Run = uint32_t;

// The run file holds runs of two bytes when the scans are at most 65535 pixels wide, else of
// four, whatever the input's: the second pass buffers the whole file when "buffer_max" allows.
// A run clipped to 65535 still reaches past the scan's end, so it ends no differently.
int file_run_bytes(uint32_t width)
{
    return width <= UINT16_MAX ? 2 : 4;
}

struct RleState final : RotationState {
    std::vector<uint64_t> offsets;  // file offset of each input scan's runs
    uint64_t size = 0;              // bytes of runs in the file
    int run_bytes = 4;              // bytes of a run in the file
    RgbImage image;  // the input image; its pixels per scan is the width
};

// Copies n runs of type In from a scan into runs of type Out, reversed for 90 degrees;
// returns the number of runs stored.
template <typename In, typename Out>
size_t copy_runs(const uint8_t* scan, size_t n, bool reverse, uint8_t* out)
{
    size_t k = 0;
    const auto take = [&](size_t i) {
        In run;
        std::memcpy(&run, scan + i * sizeof(In), sizeof(In));
        const Out stored = Out(std::min<uint64_t>(run, std::numeric_limits<Out>::max()));
        std::memcpy(out + k++ * sizeof(Out), &stored, sizeof(Out));
        return run;
    };
    if (!reverse) {
        for (size_t i = 0; i < n; ++i) take(i);
        return n;
    }
    // A reversed scan must still start white: an even count ends in black.
    if (n % 2 == 0) std::memset(out + k++ * sizeof(Out), 0, sizeof(Out));
    for (size_t i = n; i-- > 0;)
        if (take(i) == 0 && i == 0) --k;  // the scan began black: its empty white run is now last
    return k;
}

template <typename In>
size_t copy_runs(const uint8_t* scan, size_t n, bool reverse, int run_bytes, uint8_t* out)
{
    return run_bytes == 2 ? copy_runs<In, uint16_t>(scan, n, reverse, out) : copy_runs<In, uint32_t>(scan, n, reverse, out);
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
    size_t room_ = 0;             // runs a scan may hold
    std::vector<uint8_t> runs_;  // one scan's runs as the file holds them
};

int RleOutput::open(RgbOptions& options, RgbImage& image)
{
    // Only bilevel scans are rotated as runs; colour images go through the flip drivers.
    if (image.colour_model != kBilevel || image.scan_layout != kRunLength) return -1;
    if (image.bits_per_sample != 8 && image.bits_per_sample != 16 && image.bits_per_sample != 32) return -1;
    state_ = std::make_shared<RleState>();
    state_->image = image;
    state_->run_bytes = file_run_bytes(image.pixels_per_scan);
    state_->offsets.reserve(image.scans);
    state_->temporary = FileDescriptor(rgb_request_temp_file(options.request_path, &state_->name));
    // The stream writes through a descriptor of its own; the state keeps the file for the reading.
    const int fd = state_->temporary.valid() ? dup(state_->temporary.get()) : -1;
    if (fd >= 0) file_ = fdopen(fd, "wb");
    if (!file_) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        rgb_status(kFatal, 7, "%s : %s", state_->name.c_str(), std::strerror(error));
    }
    reverse_ = options.total_angle == 90;
    room_ = size_t(image.pixels_per_scan) + 2;
    runs_.resize(room_ * size_t(state_->run_bytes));
    options.rotation = state_;
    return 0;
}

int RleOutput::put_scan(RgbOptions&, RgbImage& image, const uint8_t* scan)
{
    const size_t count = image.pixels_per_scan, width = size_t(image.bits_per_sample) / 8;
    if (count + 1 > room_ || count * width > image.bytes_per_scan) return -1;
    const int bytes = state_->run_bytes;
    size_t n = 0;
    switch (image.bits_per_sample) {
    case 8: n = copy_runs<uint8_t>(scan, count, reverse_, bytes, runs_.data()); break;
    case 16: n = copy_runs<uint16_t>(scan, count, reverse_, bytes, runs_.data()); break;
    default: n = copy_runs<uint32_t>(scan, count, reverse_, bytes, runs_.data()); break;
    }
    if (std::fwrite(runs_.data(), size_t(bytes), n, file_) != n) {
        rgb_status(kFatal, 10, "%s : %s", state_->name.c_str(),
                   std::ferror(file_) ? std::strerror(errno) : "File write error");
    }
    state_->offsets.push_back(state_->size);
    state_->size += n * size_t(bytes);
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

// Where input scan i's next runs are while its column is collected: in the mapped file, or in
// the scan's slot of the read buffer.
struct RunCursor {
    const uint8_t* at = nullptr;
    const uint8_t* end = nullptr;
};

struct Unmap {
    size_t size = 0;
    void operator()(uint8_t* data) const { ::munmap(data, size); }
};

constexpr uint32_t kNoScan = UINT32_MAX;

class RleInput final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override;
    int get_scan(RgbOptions& options, RgbImage& image, uint8_t* scan) override;
    int end(RgbOptions& options, RgbImage& image) override;

private:
    bool map_file(uint64_t budget);
    void plan_slots(uint64_t budget);
    void fill_slots();
    size_t read_runs(uint64_t offset, uint8_t* to, size_t bytes);
    void refill(uint32_t i);
    Run take_run(uint32_t i);
    void next_run(uint32_t i);

    std::shared_ptr<RleState> state_;
    int fd_ = -1;           // the state's file
    size_t run_bytes_ = 4;  // bytes of a run in the file
    // A run file within "buffer_max" is mapped whole. A larger one is read into a slot per
    // scan: a scan that fits is buffered whole, the longest scans share what is left, each at
    // least ten runs, and only they go back to the file for more.
    std::unique_ptr<uint8_t, Unmap> map_;
    std::unique_ptr<uint8_t[]> buffer_;
    std::vector<size_t> slots_;   // first byte of each scan's slot, then the buffer's end
    std::vector<uint64_t> next_;  // file offset of each scan's runs that are not buffered yet
    std::vector<RunCursor> cursors_;
    // Output pixel i of a scan is the colour of input scan i's current run, one bit each.
    // Only the input scans whose run ends at an output scan change it: each waits in the list
    // of the output scan where its run ends (first_ends_ heads the lists, next_end_ links them),
    // so a scan costs its colour changes and a pass over the bits, not one step per pixel.
    std::vector<uint64_t> colours_;
    std::vector<uint32_t> first_ends_;
    std::vector<uint32_t> next_end_;
    uint32_t column_ = 0;  // the output scan get_scan delivers next
    std::vector<Run> out_;
};

bool RleInput::map_file(uint64_t budget)
{
    const uint64_t size = state_->size;
    if (size == 0 || size > budget || size > SIZE_MAX) return false;
    void* data = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (data == MAP_FAILED) return false;
    map_ = std::unique_ptr<uint8_t, Unmap>(static_cast<uint8_t*>(data), Unmap{size_t(size)});
    const uint8_t* file_end = map_.get() + size;
    for (size_t i = 0; i < cursors_.size(); ++i) cursors_[i] = {map_.get() + state_->offsets[i], file_end};
    return true;
}

// Bytes of input scan i's runs in the file.
uint64_t scan_bytes(const RleState& state, size_t i)
{
    const uint64_t end = i + 1 < state.offsets.size() ? state.offsets[i + 1] : state.size;
    return end - state.offsets[i];
}

void RleInput::plan_slots(uint64_t budget)
{
    const RleState& state = *state_;
    const size_t scans = state.offsets.size();
    const uint64_t floor = 10 * run_bytes_;
    uint64_t longest = floor;
    for (size_t i = 0; i < scans; ++i) longest = std::max(longest, scan_bytes(state, i));
    const auto room = [&](size_t i, uint64_t most) { return std::clamp<uint64_t>(scan_bytes(state, i), run_bytes_, most); };
    const auto need = [&](uint64_t most) {
        uint64_t sum = 0;
        for (size_t i = 0; i < scans; ++i) sum += room(i, most);
        return sum;
    };
    // The largest slot, in whole runs, whose slots fit the budget.
    uint64_t low = floor / run_bytes_, high = longest / run_bytes_;
    while (low < high) {
        const uint64_t mid = high - (high - low) / 2;
        if (need(mid * run_bytes_) <= budget) low = mid;
        else high = mid - 1;
    }
    slots_.resize(scans + 1);
    next_.resize(scans);
    size_t slot = 0;
    for (size_t i = 0; i < scans; ++i) {
        slots_[i] = slot;
        next_[i] = state.offsets[i];
        slot += size_t(room(i, low * run_bytes_));
    }
    slots_[scans] = slot;
    buffer_ = std::make_unique_for_overwrite<uint8_t[]>(slot);
}

// Reads up to `bytes` bytes of whole runs from the file at offset; returns the bytes of whole
// runs that came.
size_t RleInput::read_runs(uint64_t offset, uint8_t* to, size_t bytes)
{
    size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::pread(fd_, to + got, bytes - got, off_t(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) rgb_status(kFatal, 9, "%s : %s", state_->name.c_str(), std::strerror(errno));
        if (n == 0) break;
        got += size_t(n);
    }
    return got - got % run_bytes_;
}

// The first fill: scans that lie in the file as in the buffer are read together.
void RleInput::fill_slots()
{
    const size_t scans = cursors_.size();
    for (size_t first = 0; first < scans;) {
        size_t last = first;
        while (last + 1 < scans && next_[last] + (slots_[last + 1] - slots_[last]) == next_[last + 1]) ++last;
        uint8_t* to = &buffer_[slots_[first]];
        const size_t got = read_runs(next_[first], to, slots_[last + 1] - slots_[first]);
        for (size_t i = first; i <= last; ++i) {
            const size_t from = slots_[i] - slots_[first];
            const size_t count = std::min(slots_[i + 1] - slots_[i], got - std::min(got, from));
            cursors_[i] = {to + from, to + from + count};
            next_[i] += count;
        }
        first = last + 1;
    }
}

// Scan i has used the runs at hand: the mapped file has no more, a slot reads on.
void RleInput::refill(uint32_t i)
{
    uint8_t* slot = map_ ? nullptr : &buffer_[slots_[i]];
    const size_t count = slot ? read_runs(next_[i], slot, slots_[i + 1] - slots_[i]) : 0;
    if (count == 0) rgb_status(kFatal, 9, "%s : %s", state_->name.c_str(), "Premature end of file");
    cursors_[i] = {slot, slot + count};
    next_[i] += count;
}

Run RleInput::take_run(uint32_t i)
{
    RunCursor& c = cursors_[i];
    if (c.at == c.end) refill(i);
    Run run;
    if (run_bytes_ == 2) {
        uint16_t narrow;
        std::memcpy(&narrow, c.at, sizeof narrow);
        run = narrow;
    } else {
        std::memcpy(&run, c.at, sizeof run);
    }
    c.at += run_bytes_;
    return run;
}

int RleInput::open(RgbOptions& options, RgbImage& image)
{
    state_ = std::dynamic_pointer_cast<RleState>(options.rotation);
    if (!state_) return -1;
    options.rotation.reset();
    fd_ = state_->temporary.get();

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

    run_bytes_ = size_t(state_->run_bytes);
    cursors_.resize(scans);
    const uint64_t budget = uint64_t(std::max(options.buffer_max, 0)) * 1024;
    if (!map_file(budget)) {
        plan_slots(budget);
        fill_slots();
    }
    colours_.assign((scans + 63) / 64, 0);
    first_ends_.assign(width, kNoScan);
    next_end_.assign(scans, kNoScan);
    column_ = 0;
    out_.resize(scans + 1);
    // Every scan starts in its first run, white, which may be empty.
    for (uint32_t i = 0; i < scans; ++i) {
        const Run first = take_run(i);
        if (first < width) {
            next_end_[i] = first_ends_[first];
            first_ends_[first] = i;
        }
    }
    return 0;
}

// Steps input scan i, whose run ends at the current output scan, on to its next run that is
// not empty, and files it under the output scan where that run ends.
void RleInput::next_run(uint32_t i)
{
    Run length;
    do {
        colours_[i / 64] ^= uint64_t(1) << (i % 64);
        length = take_run(i);
    } while (length == 0);
    const uint64_t end = uint64_t(column_) + length;
    if (end < first_ends_.size()) {
        next_end_[i] = first_ends_[end];
        first_ends_[end] = i;
    }
}

int RleInput::get_scan(RgbOptions&, RgbImage& image, uint8_t* scan)
{
    if (column_ < first_ends_.size()) {
        for (uint32_t i = std::exchange(first_ends_[column_], kNoScan); i != kNoScan;) {
            const uint32_t following = next_end_[i];
            next_run(i);
            i = following;
        }
    }
    ++column_;

    // The pixels' colours as runs, white first: a run ends where a bit differs from the one
    // before it.
    const size_t n = next_end_.size();
    size_t k = 0, start = 0;
    uint64_t before = 0;  // the colour of the pixel before the word, white before the first
    for (size_t w = 0; w < colours_.size(); ++w) {
        const uint64_t bits = colours_[w];
        uint64_t changes = bits ^ ((bits << 1) | before);
        before = bits >> 63;
        if (n - 64 * w < 64) changes &= (uint64_t(1) << (n - 64 * w)) - 1;
        while (changes != 0) {
            const size_t p = 64 * w + size_t(std::countr_zero(changes));
            out_[k++] = Run(p - start);
            start = p;
            changes &= changes - 1;
        }
    }
    out_[k] = Run(n - start);
    std::memcpy(scan, out_.data(), (k + 1) * sizeof(Run));
    image.pixels_per_scan = uint32_t(k + 1);
    return 0;
}

int RleInput::end(RgbOptions&, RgbImage&)
{
    map_.reset();
    buffer_.reset();
    if (state_->temporary.close() != 0) rgb_status(kWarning, 8, "%s : %s", state_->name.c_str(), std::strerror(errno));
    fd_ = -1;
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
