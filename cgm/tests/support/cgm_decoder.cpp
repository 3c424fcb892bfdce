/*
 * Decodes a binary metafile held in memory into Elements whose values are text, for tests to
 * compare. decode_stream walks the bytes: header word, short-form or partitioned parameters, pad
 * byte. decode_params then reads each element's parameters through Reader, which tracks a bit
 * position, and Out, which appends one text value per parameter. Both use the State, which
 * precision, mode and colour table elements update for the elements after them. decode and
 * decode_each also require BEGIN METAFILE first and nothing after END METAFILE, while
 * decode_elements decodes a bare stream. Every failure throws DecodeError with an offset.
 */
#include "cgm_decoder.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

namespace cgmdec {
namespace {

// Text longer than the 255 characters the buffer holds is cut off.
std::string format(const char* pattern, auto... args)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// 17 significant digits are enough for any double to read back to the same value.
std::string number(double v)
{
    return format("%.17g", v);
}

// Reads parameters bit by bit, most significant first; values of 8 bits and more must start
// on a byte.
class Reader {
public:
    // Holds references, so the bytes, the state and the element must outlive the Reader; bit_
    // counts bits from the first parameter byte.
    Reader(const Bytes& bytes, const State& state, const Element& e) : b_(bytes), s_(state), e_(e) {}

    // The message gives the element's class, id and file offset, and the parameter byte that holds
    // the current bit.
    [[noreturn]] void fail(const std::string& why) const
    {
        throw DecodeError(format("element %d/%d at offset %zu, parameter byte %zu: ", e_.cls, e_.id, e_.offset,
                                 size_t(bit_ / 8)) +
                          why);
    }

    // Values of 8 bits and more start on a byte, except inside a bit stream (run-length cells).
    uint64_t bits(int n, bool stream = false)
    {
        // Both checks run before any bit is read, so a failure leaves bit_ where it was.
        if (n >= 8 && bit_ % 8 != 0 && !stream) fail(format("a %d-bit value off a byte boundary", n));
        if (bit_ + uint64_t(n) > 8 * uint64_t(b_.size())) fail("parameters end inside a value");
        uint64_t v = 0;
        // Whole bytes starting on a byte are taken a byte at a time, and every other case goes bit
        // by bit. On the byte 0xA5, bits(4) gives 0xA and a second bits(4) gives 5, both bit by
        // bit.
        if (bit_ % 8 == 0 && n % 8 == 0) {
            for (int i = 0; i < n / 8; ++i) v = v << 8 | b_[bit_ / 8 + uint64_t(i)];
            bit_ += uint64_t(n);
            return v;
        }
        for (int i = 0; i < n; ++i, ++bit_) v = v << 1 | ((b_[bit_ / 8] >> (7 - bit_ % 8)) & 1u);
        return v;
    }
    long long sint(int n, bool stream = false)
    {
        if (n != 8 && n != 16 && n != 24 && n != 32) fail(format("integer precision %d", n));
        const uint64_t v = bits(n, stream);
        // A set top bit makes the value negative: at 16 bits, 0xFFFE is 65534 - 65536 = -2.
        return (v >> (n - 1)) ? (long long)v - (1LL << n) : (long long)v;
    }
    long long uint(int n, bool stream = false)
    {
        // Widths of 1, 2 and 4 bits are accepted here, for colours, but never for signed integers.
        if (n != 1 && n != 2 && n != 4 && n != 8 && n != 16 && n != 24 && n != 32) fail(format("precision %d", n));
        return (long long)bits(n, stream);
    }
    double real(int index)
    {
        // Index 3 reads a signed 16-bit whole part and a 16-bit fraction, so FF FF 80 00 is -1 +
        // 32768/65536 = -0.5.
        switch (index) {
        case 1: return double(std::bit_cast<float>(uint32_t(bits(32))));
        case 2: return std::bit_cast<double>(bits(64));
        case 3: {
            const double whole = double(sint(16));
            return whole + double(bits(16)) / 65536.0;
        }
        case 4: {
            const double whole = double(sint(32));
            return whole + double(bits(32)) / 4294967296.0;
        }
        default: fail(format("real precision index %d", index));
        }
    }
    std::string string()
    {
        // The length byte must start on a byte. Below 255 it is the character count; 255 is
        // followed by partitions whose word holds the continuation in bit 15 and the count in the
        // low 15 bits.
        const uint64_t length = bits(8);
        std::string text;
        auto take = [&](uint64_t n) {
            for (uint64_t i = 0; i < n; ++i) text += char(bits(8));
        };
        if (length < 255) {
            take(length);
        } else {
            for (bool more = true; more;) {
                const uint64_t word = bits(16);
                more = (word & 0x8000) != 0;
                take(word & 0x7FFF);
            }
        }
        return text;
    }
    // Skips to the next 16-bit boundary of the parameters; the skipped bits must be zero.
    void align16()
    {
        // Boundaries count from the first parameter byte, not the file, and a set pad bit fails.
        while (bit_ % 16 != 0)
            if (bits(1) != 0) fail("pad bit set");
    }
    bool at_end() const { return bit_ == 8 * uint64_t(b_.size()); }
    void expect_end() const
    {
        if (!at_end()) fail(format("%zu parameter bytes left over", b_.size() - size_t(bit_ / 8)));
    }
    // Whether the bits left are only the zero bits that complete the last byte.
    void expect_end_of_bits() const
    {
        // (bit_ + 7) / 8 rounds the position up to whole bytes: after 20 bits a 3-byte record
        // passes and a 4-byte one fails. The trailing bits are not examined.
        if ((bit_ + 7) / 8 != b_.size()) fail("parameter bytes left over after the cells");
    }
    size_t byte() const { return size_t(bit_ / 8); }

    const State& state() const { return s_; }

private:
    const Bytes& b_;
    const State& s_;
    const Element& e_;
    uint64_t bit_ = 0;
};

// Parameter kinds as text.
struct Out {
    Reader& r;
    std::vector<std::string>& v;
    const State& s() const { return r.state(); }

    // I, IX and E read at the integer precision, the index precision and a fixed 16 bits; each
    // appends the value as text and returns it for the caller's own use.
    long long I() { return push(r.sint(s().integer)); }
    long long IX() { return push(r.sint(s().index)); }
    long long E() { return push(r.sint(16)); }
    void R() { v.push_back(number(r.real(s().real))); }
    std::string vdc()
    {
        // VDC type 1 reads reals at the VDC real precision; any other type reads integers at the
        // VDC integer precision.
        return s().vdc_type == 1 ? number(r.real(s().vdc_real)) : std::to_string(r.sint(s().vdc_integer));
    }
    void VDC() { v.push_back(vdc()); }
    void P()
    {
        const std::string x = vdc();
        v.push_back("(" + x + "," + vdc() + ")");
    }
    Rgb cd()
    {
        Rgb c;
        // Three components, each at the colour precision.
        for (auto& x : c) x = r.uint(s().colour);
        return c;
    }
    void CD()
    {
        const Rgb c = cd();
        v.push_back(format("rgb(%lld,%lld,%lld)", c[0], c[1], c[2]));
    }
    void CI() { v.push_back(format("ci(%lld)", r.uint(s().colour_index))); }
    // Colour selection mode 1 reads a direct colour; any other mode reads an index.
    void CO() { s().colour_mode == 1 ? CD() : CI(); }
    void SF() { v.push_back("\"" + r.string() + "\""); }
    // A width or size: a real when scaled, a VDC value when absolute.
    void W(int mode) { mode == 1 ? R() : VDC(); }
    long long push(long long x)
    {
        v.push_back(std::to_string(x));
        return x;
    }
};

// Maps the precision triple to real()'s index. Form 0 with 9/23 or 12/52 bits gives IEEE single or
// double, and form 1 with 16/16 or 32/32 gives the fixed forms. Any other triple gives 0, which
// the caller rejects.
int real_index(long long form, long long exponent, long long fraction)
{
    if (form == 0 && exponent == 9 && fraction == 23) return 1;
    if (form == 0 && exponent == 12 && fraction == 52) return 2;
    if (form == 1 && exponent == 16 && fraction == 16) return 3;
    if (form == 1 && exponent == 32 && fraction == 32) return 4;
    return 0;
}

// An index resolves only through entries stored by element 5/34; an index never stored fails.
Rgb lookup(const State& s, const Reader& r, long long index)
{
    const auto it = s.colour_table.find(index);
    if (it == s.colour_table.end()) r.fail(format("colour index %lld has no colour table entry", index));
    return it->second;
}

// Members of a structured data record until its end.
std::string sdr(const Bytes& record, const State& s, const Element& e)
{
    // A separate Reader over the record, so its positions count from the record's start. Each
    // member is a type at index precision, a count at integer precision and that many values,
    // giving text like sdr{6:2:10,20 12:1:0.5}.
    Reader r(record, s, e);
    std::string text = "sdr{";
    while (!r.at_end()) {
        const long long type = r.sint(s.index);
        const long long count = r.sint(s.integer);
        // text.size() > 4 holds once a member follows the 4 characters "sdr{", so only the first
        // member has no leading space.
        text += format("%s%lld:%lld:", text.size() > 4 ? " " : "", type, count);
        std::string values;
        for (long long i = 0; i < count; ++i) {
            std::string one;
            switch (type) {
            case 2: one = std::to_string(r.uint(s.colour_index)); break;
            case 3: {
                const long long red = r.uint(s.colour), green = r.uint(s.colour);
                one = format("rgb(%lld,%lld,%lld)", red, green, r.uint(s.colour));
                break;
            }
            case 5: one = std::to_string(r.sint(16)); break;
            case 6: one = std::to_string(r.sint(s.integer)); break;
            case 8: one = std::to_string(r.sint(8)); break;
            case 9: one = std::to_string(r.sint(16)); break;
            case 10: one = std::to_string(r.sint(32)); break;
            case 11: one = std::to_string(r.sint(s.index)); break;
            case 12: one = number(r.real(s.real)); break;
            case 16: one = s.vdc_type == 1 ? number(r.real(s.vdc_real)) : std::to_string(r.sint(s.vdc_integer)); break;
            // Any other data type fails.
            default: r.fail(format("SDR data type %lld", type));
            }
            values += (i ? "," : "") + one;
        }
        text += values;
    }
    return text + "}";
}

// Reads corners P, Q and R, then nx, ny, the precision and the mode. Precision 0 falls back to the
// colour or the colour index precision, chosen by the colour mode. Indexed cells become RGB
// through the colour table, so the table must be filled earlier, and each row is stored in e.rows.
void cell_array(Out& o, Element& e)
{
    State const& s = o.s();
    for (int i = 0; i < 3; ++i) o.P();
    const long long nx = o.I(), ny = o.I(), given = o.I(), mode = o.E();
    if (nx < 1 || ny < 1) o.r.fail("empty cell array");
    if (mode != 0 && mode != 1) o.r.fail(format("cell representation mode %lld", mode));
    const bool direct = s.colour_mode == 1;
    const int precision = int(given != 0 ? given : direct ? s.colour : s.colour_index);
    for (long long y = 0; y < ny; ++y) {
        o.r.align16();  // every row starts on a 16-bit boundary
        std::vector<Rgb> row;
        // The reservation is capped at 8 cells per parameter byte, so a huge claimed nx reserves
        // nothing ahead of its data; run-length rows can still grow past the cap.
        row.reserve(size_t(std::min<long long>(nx, 8 * (long long)e.params.size())));
        auto cell = [&] {
            Rgb c{};
            const bool stream = mode == 0;
            if (direct) {
                for (auto& x : c) x = o.r.uint(precision, stream);
            } else {
                c = lookup(s, o.r, o.r.uint(precision, stream));
            }
            return c;
        };
        while ((long long)row.size() < nx) {
            if (mode == 1) {
                row.push_back(cell());
                continue;
            }
            // A run-length row is one bit stream: counts need not start on a byte.
            const long long count = o.r.sint(s.integer, true);
            // A count below 1 or one that runs past nx fails, so each row ends with exactly nx
            // cells.
            if (count < 1 || (long long)row.size() + count > nx) o.r.fail(format("run of %lld cells", count));
            // The run's cell is decoded once and copied count times.
            row.insert(row.end(), size_t(count), cell());
        }
        e.rows.push_back(std::move(row));
    }
    // Only the last byte must be reached: the bits after the last row need not reach a 16-bit
    // boundary.
    o.r.expect_end_of_bits();
}

// After the table index, nx, ny and the precision come nx*ny cells, three values each in direct
// colour. They are kept as raw numbers, with no colour table lookup.
void pattern_table(Out& o)
{
    o.IX();
    const long long nx = o.I(), ny = o.I(), given = o.I();
    const bool direct = o.s().colour_mode == 1;
    const int precision = int(given != 0 ? given : direct ? o.s().colour : o.s().colour_index);
    std::string cells;
    for (long long i = 0; i < nx * ny * (direct ? 3 : 1); ++i) cells += (i ? "," : "") + std::to_string(o.r.uint(precision));
    o.v.push_back("[" + cells + "]");
    o.r.expect_end_of_bits();
}

// Id -4 stores the trace format and the sample count in the state, and id -5 then reads that many
// samples, failing while trace_format is negative. Every other id reads the standard form.
void gdp(Out& o, State& s, const Element& e)
{
    const long long id = o.I();
    if (id == -4) {
        for (int i = 0; i < 4; ++i) o.P();
        o.I();
        for (int i = 0; i < 6; ++i) o.R();
        o.I();
        s.trace_format = int(o.I());
        s.trace_samples = o.I();
        o.R(), o.R();
        for (int i = 0; i < 4; ++i) o.I();
    } else if (id == -5) {
        if (s.trace_format < 0) o.r.fail("trace data before a trace initialisation");
        // Sample formats 0 to 5; 4 and 5 carry a colour index after each sample.
        static const int kBits[6] = {16, 32, 32, 8, 16, 8};
        // Formats above 5 read nothing, so expect_end then fails on any parameter bytes.
        if (s.trace_format <= 5)
            for (long long i = 0; i < s.trace_samples; ++i) {
                // Format 2 samples are 32-bit floats; the others are signed integers of kBits
                // width. Format 4, for example, is a 16-bit sample followed by a 16-bit colour
                // index.
                if (s.trace_format == 2) o.v.push_back(number(o.r.real(1)));
                else o.push(o.r.sint(kBits[s.trace_format]));
                if (s.trace_format >= 4) o.push(o.r.uint(kBits[s.trace_format]));
            }
    } else {
        // The standard form: points, then the data record.
        const long long n = o.I();
        for (long long i = 0; i < n; ++i) o.P();
        const std::string record = o.r.string();
        o.v.push_back(sdr(Bytes(record.begin(), record.end()), s, e));
    }
}

State decode_stream(const Bytes& bytes, size_t base, const State& start,
                    const std::function<void(Element&)>& each);
Metafile decode_stream(const Bytes& bytes, size_t base, const State& start);

// Decodes one element's parameters into e.values (and rows, children), updating the state.
void decode_params(Element& e, State& s)
{
    Reader r(e.params, s, e);
    Out o{r, e.values};
    auto until_end = [&](auto each) {
        while (!r.at_end()) each();
    };
    // Ids take 7 bits and so stay below 128, which makes cls*128+id distinct for each class and
    // id.
    const int key = e.cls * 128 + e.id;
    auto is = [&](int cls, int id) { return key == cls * 128 + id; };
    if (is(0, 0)) {
        return;  // no-op: its bytes are ignored
    } else if (is(0, 1) || is(0, 3) || is(1, 2)) {
        o.SF();
    } else if (is(0, 2) || is(0, 4) || is(0, 5)) {
    } else if (is(1, 1) || is(1, 4) || is(1, 6) || is(1, 7) || is(1, 8) || is(3, 1)) {
        // The value is read at the precision in force before this element, then stored in the
        // state for the elements after it.
        const long long p = o.I();
        if (is(1, 4)) s.integer = int(p);
        if (is(1, 6)) s.index = int(p);
        if (is(1, 7)) s.colour = int(p);
        if (is(1, 8)) s.colour_index = int(p);
        if (is(3, 1)) s.vdc_integer = int(p);
    } else if (is(1, 3)) {
        s.vdc_type = int(o.E());
    } else if (is(1, 5) || is(3, 2)) {
        // For example, form 0, exponent 12 and fraction 52 select index 2, the IEEE double.
        const long long form = o.E(), exponent = o.I(), fraction = o.I();
        const int index = real_index(form, exponent, fraction);
        if (!index) r.fail("real precision not one of the four forms");
        (is(1, 5) ? s.real : s.vdc_real) = index;
    } else if (is(1, 9)) {
        s.max_colour_index = int(r.uint(s.colour_index));
        e.values.push_back(std::to_string(s.max_colour_index));
    } else if (is(1, 10)) {
        for (int i = 0; i < 6; ++i) s.colour_extent[size_t(i)] = r.uint(s.colour);
        o.v.push_back(format("rgb(%lld,%lld,%lld)", s.colour_extent[0], s.colour_extent[1], s.colour_extent[2]));
        o.v.push_back(format("rgb(%lld,%lld,%lld)", s.colour_extent[3], s.colour_extent[4], s.colour_extent[5]));
    } else if (is(1, 11)) {
        // This writer lists the pairs at integer precision.
        const long long n = o.I();
        for (long long i = 0; i < 2 * n; ++i) o.I();
    } else if (is(1, 12)) {
        // The parameters are themselves an element stream, decoded from the current state. Their
        // offsets continue from the first parameter byte: 2 past the header in the short form, 4
        // in the long form (header and one partition word).
        Metafile list = decode_stream(e.params, e.offset + (e.long_form ? 4 : 2), s);
        for (Element& child : list.elements)
            if (child.cls == 0 || child.cls == 4) r.fail("delimiter or primitive in a defaults replacement");
        // The nested stream's final state replaces the current one. Returning skips expect_end,
        // since the nested decode used every byte.
        s = list.state;
        e.children = std::move(list.elements);
        for (const Element& child : e.children) e.values.push_back("{" + child.text() + "}");
        return;
    } else if (is(1, 13)) {
        until_end([&] { o.SF(); });
    } else if (is(1, 14)) {
        until_end([&] { o.E(), o.SF(); });
    } else if (is(1, 15) || is(3, 4) || is(3, 6) || is(5, 11) || is(5, 17) || is(5, 22) || is(5, 30)) {
        o.E();
    } else if (is(2, 1)) {
        o.E();
        o.v.push_back(number(r.real(1)));  // the metric factor is always a 32-bit float
    } else if (is(2, 2) || is(2, 3) || is(2, 4) || is(2, 5)) {
        // A mode other than 0 or 1 fails. The value goes to the colour, line width, marker size or
        // edge width mode by element, and later elements read with it.
        const int mode = int(o.E());
        if (mode != 0 && mode != 1) r.fail("mode not 0 or 1");
        (is(2, 2) ? s.colour_mode : is(2, 3) ? s.line_width_mode : is(2, 4) ? s.marker_size_mode : s.edge_width_mode) = mode;
    } else if (is(2, 6) || is(3, 5) || is(4, 11)) {
        o.P(), o.P();
    } else if (is(2, 7)) {
        o.CD();
    } else if (is(3, 3) || is(5, 4) || is(5, 8) || is(5, 14) || is(5, 23) || is(5, 29)) {
        o.CO();
    } else if (is(4, 1) || is(4, 2) || is(4, 3) || is(4, 7)) {
        until_end([&] { o.P(); });
    } else if (is(4, 4)) {
        o.P(), o.E(), o.SF();
    } else if (is(4, 5)) {
        o.VDC(), o.VDC(), o.P(), o.E(), o.SF();
    } else if (is(4, 6)) {
        o.E(), o.SF();
    } else if (is(4, 8)) {
        until_end([&] { o.P(), o.E(); });
    } else if (is(4, 9)) {
        cell_array(o, e);
        return;
    } else if (is(4, 10)) {
        gdp(o, s, e);
    } else if (is(4, 12)) {
        o.P(), o.VDC();
    } else if (is(4, 13) || is(4, 14) || is(4, 17) || is(4, 18) || is(4, 19)) {
        o.P(), o.P(), o.P();
        if (is(4, 18) || is(4, 19))
            for (int i = 0; i < 4; ++i) o.VDC();
        if (is(4, 14) || is(4, 19)) o.E();
    } else if (is(4, 15) || is(4, 16)) {
        o.P();
        for (int i = 0; i < 5; ++i) o.VDC();
        if (is(4, 16)) o.E();
    } else if (is(5, 1) || is(5, 2) || is(5, 5) || is(5, 6) || is(5, 9) || is(5, 10) || is(5, 19) || is(5, 20) ||
               is(5, 21) || is(5, 24) || is(5, 25) || is(5, 26) || is(5, 27) || is(5, 38)) {
        o.IX();
    } else if (is(5, 37)) {
        o.IX(), o.IX();
    } else if (is(5, 3) || is(5, 7) || is(5, 28)) {
        // The real-or-VDC choice follows the mode that elements 2/3, 2/4 and 2/5 stored earlier.
        o.W(is(5, 3) ? s.line_width_mode : is(5, 7) ? s.marker_size_mode : s.edge_width_mode);
    } else if (is(5, 12) || is(5, 13)) {
        o.R();
    } else if (is(5, 15)) {
        o.VDC();
    } else if (is(5, 16) || is(5, 33)) {
        for (int i = 0; i < 4; ++i) o.VDC();
    } else if (is(5, 18)) {
        o.E(), o.E(), o.R(), o.R();
    } else if (is(5, 31)) {
        o.P();
    } else if (is(5, 32)) {
        pattern_table(o);
        return;
    } else if (is(5, 34)) {
        // A start index, then colours up to the end, stored at consecutive indexes: start 4 with
        // two colours fills entries 4 and 5, and a later table overwrites the same indexes.
        long long index = r.uint(s.colour_index);
        e.values.push_back(format("ci(%lld)", index));
        until_end([&] {
            const Rgb c = o.cd();
            s.colour_table[index++] = c;
            o.v.push_back(format("rgb(%lld,%lld,%lld)", c[0], c[1], c[2]));
        });
    } else if (is(5, 35)) {
        until_end([&] { o.E(), o.E(); });
    } else {
        // Every other class and id fails.
        r.fail("no decoder for this element");
    }
    // Every branch that does not return must have used each parameter byte.
    r.expect_end();
}

Metafile decode_stream(const Bytes& bytes, size_t base, const State& start)
{
    Metafile m;
    // Collects the elements in file order and keeps the state left after the last one.
    m.state = decode_stream(bytes, base, start, [&](Element& e) { m.elements.push_back(std::move(e)); });
    return m;
}

State decode_stream(const Bytes& b, size_t base, const State& start, const std::function<void(Element&)>& each)
{
    State state = start;
    size_t p = 0;
    auto word = [&](const char* what) {
        // Offsets in errors add base, so elements nested in a defaults replacement report
        // positions in the file.
        if (p + 2 > b.size()) throw DecodeError(format("offset %zu: file ends in %s", base + p, what));
        const unsigned w = unsigned(b[p]) << 8 | b[p + 1];
        p += 2;
        return w;
    };
    auto take = [&](Element& e, size_t n) {
        if (p + n > b.size()) throw DecodeError(format("element at offset %zu: file ends in its parameters", e.offset));
        e.params.insert(e.params.end(), b.begin() + std::ptrdiff_t(p), b.begin() + std::ptrdiff_t(p + n));
        p += n;
    };
    while (p < b.size()) {
        Element e;
        e.offset = base + p;
        e.values.reserve(8);
        const unsigned header = word("a header");
        // Class sits in the top 4 bits, id in the next 7 and the length in the low 5: 0x413F is
        // class 4, id 9, length 31.
        e.cls = int(header >> 12);
        e.id = int(header >> 5 & 0x7F);
        const size_t length = header & 0x1F;
        // 31 marks the long form: partitions are read until a word has bit 15 clear, their bytes
        // are joined in order, and their lengths are kept in e.partitions.
        if (length < 31) {
            take(e, length);
        } else {
            e.long_form = true;
            for (bool more = true; more;) {
                const unsigned w = word("a partition word");
                more = (w & 0x8000) != 0;
                e.partitions.push_back(w & 0x7FFF);
                take(e, w & 0x7FFF);
            }
        }
        // A pad byte follows the whole parameter list when its total is odd, never each partition,
        // and it must be zero.
        if (e.params.size() % 2 != 0) {
            if (p >= b.size()) throw DecodeError(format("element at offset %zu: no pad byte", e.offset));
            if (b[p++] != 0) throw DecodeError(format("element at offset %zu: pad byte not zero", e.offset));
        }
        // decode_params runs before each, so the callback sees the element's values and a state
        // already changed by it.
        decode_params(e, state);
        each(e);
    }
    return state;
}

}  // namespace

std::string Element::text() const
{
    // For example "1/4 32" for class 1, id 4 with the value 32.
    std::string t = std::to_string(cls) + "/" + std::to_string(id);
    for (const std::string& v : values) t += " " + v;
    return t;
}

Metafile decode_elements(const Bytes& bytes, const State& start)
{
    // No frame rules apply; offsets count from the start of bytes.
    return decode_stream(bytes, 0, start);
}

namespace {

// The metafile frame around decode_stream: BEGIN METAFILE first, nothing after END METAFILE.
State decode_frame(const Bytes& file, const std::function<void(Element&)>& each)
{
    // count++ == 0 tests only the first element. ended is set after the test, so END METAFILE
    // itself passes and any element after it throws. Elements arrive here already decoded, so one
    // after END METAFILE that cannot be decoded throws its own decode error first.
    size_t count = 0;
    bool ended = false;
    const State state = decode_stream(file, 0, State{}, [&](Element& e) {
        if (count++ == 0 && (e.cls != 0 || e.id != 1))
            throw DecodeError("the metafile does not begin with BEGIN METAFILE");
        if (ended) throw DecodeError(format("element %d/%d at offset %zu after END METAFILE", e.cls, e.id, e.offset));
        ended = e.cls == 0 && e.id == 2;
        each(e);
    });
    // An empty file fails here too, since no element set ended.
    if (!ended) throw DecodeError("the metafile does not end with END METAFILE");
    return state;
}

}  // namespace

State decode_each(const Bytes& file, const std::function<void(const Element&)>& each)
{
    return decode_frame(file, [&](Element& e) { each(e); });
}

Metafile decode(const Bytes& file)
{
    Metafile m;
    m.state = decode_frame(file, [&](Element& e) { m.elements.push_back(std::move(e)); });
    return m;
}

Bytes read_file(const std::string& path)
{
    // Opening at the end lets tellg give the size; the buffer takes that size and reading starts
    // again at 0.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw DecodeError("cannot read " + path);
    Bytes b(size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(b.data()), std::streamsize(b.size()));
    return b;
}

}  // namespace cgmdec
