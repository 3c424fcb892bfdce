/*
 * Decodes an RTL/PCL byte stream into an RtlJob for tests. run walks the bytes, handing each ESC
 * to escape and each stretch of other bytes to text_until_escape, which files it as HP-GL/2 text
 * or PJL lines by the in_hpgl_ flag. escape parses one escape, or a combined one, and passes each
 * parsed command to command, which records settings and routes raster transfers to raster_row.
 * raster_row decodes a transfer into the current plane's seed row, and store_row joins the seed
 * rows into one job row; method 5 hands the whole transfer to adaptive_block instead. Seed rows
 * persist between transfers because delta and duplicate records build on them, and malformed data
 * throws std::runtime_error.
 */
#include "rtl_decode.h"

#include <cctype>
#include <cstring>
#include <stdexcept>

namespace rtltest {
namespace {

[[noreturn]] void fail(const std::string& what)
{
    // Every decoding error leaves as this one exception type, prefixed "rtl: ", so a test can
    // catch std::runtime_error for any malformed job.
    throw std::runtime_error("rtl: " + what);
}

void need(size_t at, size_t size, size_t total)
{
    // The check is written as at > total - size after testing size alone, so at + size is never
    // computed and cannot overflow; e.g. at 8, size 3, total 10: 8 > 7 fails.
    if (size > total || at > total - size) fail("data runs past the end");
}

// One parsed PCL escape: ESC, the parameter character, the group character, a value and
// the terminator; combined escapes ("*v1a2b3c4I") come out one per terminator.
struct Escape {
    char parameter = 0;
    char group = 0;
    // Signed. Any fraction is dropped, and parsing throws once the digits pass INT32_MAX.
    int value = 0;
    // Always stored in upper-case form: escape shifts a lower-case terminator of a combined escape
    // down by 0x20 before command sees it.
    char terminator = 0;
};

// One Decoder decodes one job. p_ is never reset, so run is meant to be called once per instance.
class Decoder {
public:
    explicit Decoder(const std::vector<uint8_t>& bytes) : b_(bytes) {}
    RtlJob run();

private:
    void text_until_escape(bool hpgl);
    void escape();
    void command(const Escape& e);
    void raster_row(int size, bool last_plane);
    void adaptive_block(const uint8_t* data, size_t size);
    void store_row(int method);

    // A reference: the bytes must outlive the Decoder. decode_rtl builds and runs it within one
    // expression.
    const std::vector<uint8_t>& b_;
    size_t p_ = 0;
    RtlJob job_;
    // Chooses how the text between escapes is filed. ESC %#B sets it, while ESC %#A and the
    // universal exit ESC %-12345X clear it.
    bool in_hpgl_ = false;
    // The last ESC *b#M value, applied to every later transfer; 0 (unencoded) until one arrives.
    int method_ = 0;
    // seeds_ is resized on demand by raster_row and set back to one empty plane by ESC *r#A.
    std::vector<std::vector<uint8_t>> seeds_{1};  // one seed row per plane
    // The index of the plane the next transfer fills. It returns to 0 after a last-plane (W)
    // transfer.
    size_t plane_ = 0;
    std::vector<int> pending_palette_;
};

void Decoder::text_until_escape(bool hpgl)
{
    const size_t start = p_;
    while (p_ < b_.size() && b_[p_] != 0x1b) ++p_;
    const std::string text(b_.begin() + long(start), b_.begin() + long(p_));
    if (hpgl) {
        job_.hpgl += text;
        return;
    }
    // PJL: lines after a universal exit.
    size_t line = 0;
    while (line < text.size()) {
        size_t next = text.find('\n', line);
        // Lines are split on LF and a trailing CR is dropped, so CRLF and LF lines compare alike;
        // a last line without an LF is still read.
        std::string l = text.substr(line, next == std::string::npos ? std::string::npos : next - line);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // An EOJ line sets eoj and is not kept in pjl. Lines not starting with @PJL, such as empty
        // ones, are dropped.
        if (l == "@PJL EOJ") job_.eoj = true;
        else if (l.rfind("@PJL", 0) == 0) job_.pjl.push_back(l);
        if (next == std::string::npos) break;
        line = next + 1;
    }
}

// A row is its planes one after another (a single plane for the usual RTL raster).
void Decoder::store_row(int method)
{
    std::vector<uint8_t> row;
    // Planes 0 through plane_ are joined, so a W that follows V transfers yields one row holding
    // every plane in order.
    for (size_t k = 0; k <= plane_ && k < seeds_.size(); ++k) row.insert(row.end(), seeds_[k].begin(), seeds_[k].end());
    job_.rows.push_back(row);
    // row_methods is pushed with rows, so the two stay paired by index.
    job_.row_methods.push_back(method);
}

void Decoder::adaptive_block(const uint8_t* data, size_t size)
{
    // Adaptive records all act on plane 0's seed row.
    std::vector<uint8_t>& seed = seeds_[0];
    size_t q = 0;
    while (q < size) {
        need(q, 3, size);
        const int cmd = data[q];
        // A record is a command byte and a big-endian 16-bit count; e.g. bytes 0, 0, 2 start a raw
        // record of 2 data bytes. For commands 4 and 5 the count is a number of rows, and no data
        // follows.
        const size_t count = size_t(data[q + 1] << 8 | data[q + 2]);
        q += 3;
        switch (cmd) {
        case 0: case 1: case 2: case 3: {
            need(q, count, size);
            if (cmd == 3) {
                // Delta edits the seed in place, so bytes it does not name carry over from the
                // previous row.
                apply_delta(data + q, count, seed);
            } else {
                // The other codes replace the seed whole, so the row takes the record's decoded
                // length; e.g. PackBits ff 78 00 00 gives 78 78 00.
                seed = cmd == 0 ? std::vector<uint8_t>(data + q, data + q + count)
                        : cmd == 1 ? unpack_rle(data + q, count)
                                   : unpack_packbits(data + q, count);
            }
            q += count;
            store_row(cmd);
            break;
        }
        case 4:  // empty rows
            // Empty rows zero the seed but keep its length, so a delta record after them edits a
            // blank row of the same width.
            seed.assign(seed.size(), 0);
            for (size_t i = 0; i < count; ++i) store_row(4);
            break;
        case 5:  // duplicates of the previous row
            // Duplicates store the seed as it stands.
            for (size_t i = 0; i < count; ++i) store_row(5);
            break;
        default:
            // An unknown command throws rather than being skipped, since the meaning of its count
            // is unknown.
            fail("adaptive record " + std::to_string(cmd));
        }
    }
}

void Decoder::raster_row(int size, bool last_plane)
{
    if (size < 0) fail("negative transfer size");
    // Grows seeds_ to reach plane_, so the first transfer into a new plane starts from an empty
    // seed.
    if (seeds_.size() <= plane_) seeds_.resize(plane_ + 1);
    std::vector<uint8_t>& seed = seeds_[plane_];
    need(p_, size_t(size), b_.size());
    const uint8_t* data = b_.data() + p_;
    // The position moves past the data before decoding, so the next escape is read after it
    // whatever the method.
    p_ += size_t(size);
    switch (method_) {
    case 0: seed.assign(data, data + size); break;
    case 1: seed = unpack_rle(data, size_t(size)); break;
    case 2: seed = unpack_packbits(data, size_t(size)); break;
    case 3: apply_delta(data, size_t(size), seed); break;
    // A method 5 transfer is a block of records that store their own rows. The early return skips
    // the plane step and store_row below.
    case 5: adaptive_block(data, size_t(size)); return;
    default: fail("compression method " + std::to_string(method_));
    }
    // A V transfer (last_plane false) only moves on to the next plane. The row is stored when the
    // W transfer arrives.
    if (!last_plane) {
        ++plane_;
        return;
    }
    store_row(method_);
    plane_ = 0;
}

void Decoder::command(const Escape& e)
{
    // For example, ESC *b5M gives the key "*bM". An escape without a group keeps '\0' in the
    // middle, which matches none of the keys below.
    const std::string key{e.parameter, e.group, e.terminator};
    if (key == "*vW") {
        // *v#W is followed by that many binary bytes. They are taken and skipped here, so they are
        // never parsed as text or escapes.
        need(p_, size_t(e.value), b_.size());
        job_.config.assign(b_.begin() + long(p_), b_.begin() + long(p_ + size_t(e.value)));
        p_ += size_t(e.value);
    } else if (key == "*vA" || key == "*vB" || key == "*vC") {
        pending_palette_.push_back(e.value);
    } else if (key == "*vI") {
        pending_palette_.push_back(e.value);
        // Values are stored in arrival order: *v1a2b3c4I gives {1, 2, 3, 4}.
        job_.palette.push_back(pending_palette_);
        pending_palette_.clear();
        ++job_.palette_entries;
    } else if (key == "*tR") {
        job_.resolution = e.value;
    } else if (key == "*rS") {
        job_.width = e.value;
    } else if (key == "*rT") {
        job_.height = e.value;
    } else if (key == "*tH") {
        job_.dest_width = e.value;
    } else if (key == "*tV") {
        job_.dest_height = e.value;
    } else if (key == "*rA") {
        job_.start_mode = e.value;
        // Starting a raster resets the seeds to one empty plane, so rows of an earlier raster
        // cannot seed the new one.
        seeds_.assign(1, {});
    } else if (key == "*rC" || key == "*rB") {
        job_.raster_end = true;
    } else if (key == "*bM") {
        method_ = e.value;
        job_.methods.push_back(e.value);
    } else if (key == "*bW" || key == "*bV") {
        // W ends the row. V fills one plane and leaves the row open.
        raster_row(e.value, key == "*bW");
    } else if (key == "*bY") {  // vertical offset: blank rows, seed rows cleared
        for (std::vector<uint8_t>& seed : seeds_) seed.assign(seed.size(), 0);
        // The seeds are zeroed first, keeping their lengths, so later delta rows start from blank.
        // Each offset row is marked with method -1.
        for (int i = 0; i < e.value; ++i) store_row(-1);
    }
    // Everything else (cursor moves, page and mode settings) carries no raster data.
}

void Decoder::escape()
{
    ++p_;  // ESC
    if (p_ >= b_.size()) fail("escape at the end");
    const char c = char(b_[p_]);
    // A character outside 0x21-0x2f, such as the 'E' of ESC E, makes a two-character escape with
    // no value. It is skipped without effect.
    if (c < 0x21 || c > 0x2f) {  // two-character escape, such as ESC E
        ++p_;
        return;
    }
    Escape e;
    e.parameter = c;
    ++p_;
    // The group is optional: a lower-case character from 0x60 to 0x7e.
    if (p_ < b_.size() && b_[p_] >= 0x60 && b_[p_] <= 0x7e) e.group = char(b_[p_++]);
    for (;;) {
        bool negative = false;
        if (p_ < b_.size() && (b_[p_] == '+' || b_[p_] == '-')) negative = b_[p_++] == '-';
        long value = 0;
        // Spaces among the digits are skipped, so the padded count "*b   13W" reads as 13.
        while (p_ < b_.size() && (std::isdigit(b_[p_]) || b_[p_] == ' ')) {
            if (b_[p_] != ' ') value = value * 10 + (b_[p_] - '0');
            // Checked after each digit, so the value never grows more than one digit past the
            // limit before failing.
            if (value > INT32_MAX) fail("escape value too large");  // past the 32-bit fields of a job
            ++p_;
        }
        if (p_ < b_.size() && b_[p_] == '.') {  // fractions are dropped
            ++p_;
            while (p_ < b_.size() && std::isdigit(b_[p_])) ++p_;
        }
        // A parameter that reaches the end without a terminator throws.
        if (p_ >= b_.size()) fail("unterminated escape");
        const char t = char(b_[p_++]);
        e.value = int(negative ? -value : value);
        // These mode switches return before command, so their values never reach the job.
        if (e.parameter == '%' && (t == 'B' || t == 'A')) {  // enter HP-GL/2, back to RTL
            in_hpgl_ = t == 'B';
            return;
        }
        if (e.parameter == '%' && t == 'X') {  // universal exit: PJL follows
            in_hpgl_ = false;
            return;
        }
        // An upper-case terminator (0x40-0x5e) ends the escape. A lower-case one continues it with
        // the same parameter and group, so "*v1a2b3c4I" calls command four times, with A, B, C and
        // I.
        const bool last = t >= 0x40 && t <= 0x5e;
        e.terminator = char(last ? t : t - 0x20);
        command(e);
        if (last) return;
    }
}

RtlJob Decoder::run()
{
    while (p_ < b_.size()) {
        if (b_[p_] == 0x1b) escape();
        else text_until_escape(in_hpgl_);
    }
    return job_;
}

}  // namespace

// Input is pairs of (count - 1, byte); e.g. 255, 0xaa gives 256 bytes of 0xaa. Odd-length input
// throws.
std::vector<uint8_t> unpack_rle(const uint8_t* data, size_t size)
{
    if (size % 2) fail("odd run-length data");
    std::vector<uint8_t> row;
    for (size_t i = 0; i < size; i += 2) row.insert(row.end(), size_t(data[i]) + 1, data[i + 1]);
    return row;
}

// A control byte n from 0 to 127 copies the next n + 1 bytes. A value from -1 to -127 repeats the
// next byte 1 - n times, so ff 78 gives 78 78, and -128 does nothing.
std::vector<uint8_t> unpack_packbits(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> row;
    for (size_t i = 0; i < size;) {
        const int n = int(int8_t(data[i++]));
        if (n >= 0) {
            need(i, size_t(n) + 1, size);
            row.insert(row.end(), data + i, data + i + n + 1);
            i += size_t(n) + 1;
        } else if (n != -128) {
            need(i, 1, size);
            row.insert(row.end(), size_t(1 - n), data[i++]);
        }
    }
    return row;
}

// Each command byte holds count - 1 in its top three bits (1 to 8 bytes) and, in its low five
// bits, an offset from the end of the previous replacement. An offset of 31 adds following bytes
// until one is not 255: 0x1f, 0xff, 0x00 gives 31 + 255 + 0 = 286.
void apply_delta(const uint8_t* data, size_t size, std::vector<uint8_t>& seed)
{
    size_t at = 0;
    for (size_t i = 0; i < size;) {
        const int count = (data[i] >> 5) + 1;
        size_t offset = data[i++] & 0x1f;
        if (offset == 31) {
            for (;;) {
                need(i, 1, size);
                const uint8_t extra = data[i++];
                offset += extra;
                if (extra != 255) break;
            }
        }
        at += offset;
        need(i, size_t(count), size);
        // A replacement past the end of the seed grows it, filling any gap with zeros.
        if (seed.size() < at + size_t(count)) seed.resize(at + size_t(count), 0);
        std::memcpy(seed.data() + at, data + i, size_t(count));
        i += size_t(count);
        at += size_t(count);
    }
}

RtlJob decode_rtl(const std::vector<uint8_t>& bytes)
{
    return Decoder(bytes).run();
}

}  // namespace rtltest
