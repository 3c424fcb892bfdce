// Group 4 line decoding: the coding modes of T.6 applied against the previous line held as runs.
#include "readers/g4.h"

#include <algorithm>

#include "readers/g4_codes.h"

namespace raster {
namespace {

constexpr uint8_t MSBmask[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
constexpr uint8_t LSBmask[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
const uint8_t* g_mask = MSBmask;

enum class Step { kGoOn, kInvalid, kEnd };

// Results of reading one code word besides a run length.
constexpr int kTooLong = -3;
constexpr int kNoBits = -4;

class LineDecoder {
public:
    LineDecoder(std::span<const uint8_t> data, size_t* position, std::span<const uint32_t> reference,
                uint32_t width, std::span<uint32_t> output)
        : data_(data), position_(position), ref_(reference), width_(width), out_(output)
    {
    }

    Step decode()
    {
        Step step = Step::kGoOn;
        while (step == Step::kGoOn && a0_ < width_) step = mode();
        return step;
    }

    // What cannot be decoded of the line stays white.
    void finish_white()
    {
        if (black()) next_run();
        advance_to(width_);
    }

    // The runs up to the one under way, which counts once it holds a pixel.
    uint32_t count() const { return uint32_t(run_ + (out_[run_] > 0 ? 1 : 0)); }

private:
    // The colour under way is that of the current run: runs alternate from a white first one.
    bool black() const { return run_ & 1; }
    int bit() { return getBit(data_, position_); }
    uint32_t ref_at(size_t i) const { return i < ref_.size() ? ref_[i] : 0; }

    // Extends the current run up to pixel `to`, never past the line's end.
    void advance_to(uint64_t to)
    {
        to = std::min<uint64_t>(to, width_);
        if (to <= a0_) return;
        out_[run_] += uint32_t(to - a0_);
        a0_ = uint32_t(to);
    }

    // Ends the current run and starts one of the other colour. An empty run other than the
    // first changes no pixel: the run before it resumes instead, so that every run but the
    // first holds a pixel and a line never has more than width + 1 runs.
    void next_run()
    {
        if (run_ > 0 && out_[run_] == 0) --run_;
        else ++run_;
    }

    // Zeros read before a one (which is consumed), `limit` when that many zeros came first.
    int zeros(int limit)
    {
        for (int n = 0; n < limit; ++n) {
            const int b = bit();
            if (b < 0) return kNoBits;
            if (b == 1) return n;
        }
        return limit;
    }

    // b1: the first change on the reference line after a0 to the colour opposite to the
    // current one; b2: the next change after b1. The cursor only moves forward, as a0 does.
    void getbvalues(uint32_t* b1, uint32_t* b2)
    {
        size_t k = 0;
        uint64_t p = 0;
        if (a0_ != 0 || black()) {  // at the line's start a change at pixel 0 counts
            while (cursor_ < ref_.size() && cursor_pos_ <= a0_) cursor_pos_ += ref_[cursor_++];
            k = cursor_;
            p = cursor_pos_;
        }
        if ((k & 1) == (run_ & 1)) p += ref_at(k++);
        *b1 = uint32_t(std::min<uint64_t>(p, width_));
        *b2 = uint32_t(std::min<uint64_t>(p + ref_at(k), width_));
    }

    Step getvdata(int distance)
    {
        uint32_t b1, b2;
        getbvalues(&b1, &b2);
        const int64_t a1 = int64_t(b1) + distance;
        advance_to(a1 < 0 ? 0 : uint64_t(a1));
        next_run();
        return Step::kGoOn;
    }

    Step getpdata()
    {
        uint32_t b1, b2;
        getbvalues(&b1, &b2);
        advance_to(b2);
        return Step::kGoOn;
    }

    // One modified Huffman code word of the colour: its run length, kG4Eol, kTooLong or kNoBits.
    int matchcode(bool black)
    {
        uint32_t code = 0;
        for (int length = 1;; ++length) {
            const int b = bit();
            if (b < 0) return kNoBits;
            if (length > kG4MaxCodeLength) return kTooLong;
            code = code << 1 | uint32_t(b);
            const int run = g4_code_run(black, length, code);
            if (run != kG4NoCode) return run;
        }
    }

    // Horizontal mode: a run of the current colour, then one of the other. A run cut short
    // by EOL or by a code word that is too long is dropped and the colour stays.
    Step gethdata()
    {
        for (int i = 0; i < 2; ++i) {
            uint64_t total = 0;
            int run;
            do {
                run = matchcode(black());
                if (run == kNoBits) return Step::kEnd;
                if (run >= 0) total += uint64_t(run);
            } while (run > 63);
            if (run < 0) continue;
            advance_to(a0_ + total);
            next_run();
        }
        return Step::kGoOn;
    }

    void pixels(bool black_pixels, int n)
    {
        if (n == 0 || a0_ >= width_) return;
        if (black_pixels != black()) next_run();
        advance_to(uint64_t(a0_) + uint64_t(n));
    }

    // Uncompressed mode of T.4: n zeros and a one are n white pixels and a black one (n < 5),
    // five zeros and a one five white pixels; 6 + n zeros, a one and a tag bit are n white
    // pixels, the end of the mode and the colour of the next run (1 black).
    Step getudata()
    {
        for (;;) {
            const int n = zeros(11);
            if (n == kNoBits) return Step::kEnd;
            if (n > 10) return Step::kInvalid;
            if (n < 5) {
                pixels(false, n);
                pixels(true, 1);
            } else if (n == 5) {
                pixels(false, 5);
            } else {
                pixels(false, n - 6);
                const int tag = bit();
                if (tag < 0) return Step::kEnd;
                if ((tag == 1) != black()) next_run();
                return Step::kGoOn;
            }
        }
    }

    // Reads one mode code and carries it out.
    Step mode()
    {
        const int n = zeros(12);
        switch (n) {
        case kNoBits:
            return Step::kEnd;
        case 0:
            return getvdata(0);
        case 1:  // 01x: VR(1) / VL(1)
        case 4:  // 000001x: VR(2) / VL(2)
        case 5: {  // 0000001x: VR(3) / VL(3)
            const int b = bit();
            if (b < 0) return Step::kEnd;
            const int distance = n == 1 ? 1 : n - 2;
            return getvdata(b ? distance : -distance);
        }
        case 2:
            return gethdata();
        case 3:
            return getpdata();
        case 6: {  // 0000001 111: uncompressed mode
            for (int i = 0; i < 3; ++i) {
                const int b = bit();
                if (b < 0) return Step::kEnd;
                if (b == 0) return Step::kInvalid;
            }
            return getudata();
        }
        case 11:  // EOL: skipped
            return Step::kGoOn;
        default:
            return Step::kInvalid;
        }
    }

    std::span<const uint8_t> data_;
    size_t* position_;
    std::span<const uint32_t> ref_;
    uint32_t width_;
    std::span<uint32_t> out_;
    uint32_t a0_ = 0;
    size_t run_ = 0;  // index of the run under way
    size_t cursor_ = 0;       // first reference run that begins after a0
    uint64_t cursor_pos_ = 0;  // the pixel where it begins
};

}  // namespace

void setFill(int order)
{
    g_mask = order == kLsbFirst ? LSBmask : MSBmask;
}

int getBit(std::span<const uint8_t> data, size_t* position)
{
    const size_t p = *position;
    if (p / 8 >= data.size()) return -1;
    ++*position;
    return (data[p / 8] & g_mask[p % 8]) ? 1 : 0;
}

int decode_g4(std::span<const uint8_t> data, size_t* position, std::span<uint32_t> reference, uint32_t width,
              uint32_t* run_count, std::span<uint32_t> output)
{
    std::fill(output.begin(), output.end(), 0);
    LineDecoder line(data, position, reference, width, output);
    const Step step = line.decode();
    if (step != Step::kGoOn) line.finish_white();
    *run_count = line.count();
    if (step != Step::kGoOn) return step == Step::kInvalid ? kG4Invalid : kG4EndOfData;
    std::copy_n(output.begin(), *run_count, reference.begin());
    std::fill(reference.begin() + *run_count, reference.end(), 0);
    return kG4Line;
}

}  // namespace raster
