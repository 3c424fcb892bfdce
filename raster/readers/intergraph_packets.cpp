// The dump of an Intergraph file's application packets: where each one is, and the fields of
// the statistics packets. Nothing in either build calls it.
#ifdef YDN_VIEWER_BUILD
#include <sys/types.h>

#include <array>
#include <cstdio>

#include "readers/intergraph.h"

namespace raster {
namespace {

constexpr long kFirstPacket = 540;
constexpr size_t kPacketHeader = 8;  // type, subtype, length in 16-bit words
// The statistics body is four 16-bit words, sixteen doubles, ten words, eight doubles and two
// words: 8 + 128 + 20 + 64 + 4 = 224 bytes, exactly what ParseStatPacket reads.
constexpr size_t kStatBytes = 4 * 2 + 16 * 8 + 10 * 2 + 8 * 8 + 2 * 2;

bool read_at(FILE* file, long offset, uint8_t* bytes, size_t count)
{
    return fseeko(file, off_t(offset), SEEK_SET) == 0 && std::fread(bytes, 1, count, file) == count;
}

long size_of(FILE* file)
{
    // Leaves the file positioned at its end; a failed seek gives 0, which makes every packet fail
    // the bounds check below.
    return fseeko(file, 0, SEEK_END) == 0 ? long(ftello(file)) : 0;
}

// Reads the fields of a packet one after another.
class Cursor {
public:
    // Nothing checks bounds, so the buffer must hold every field read.
    Cursor(const uint8_t* bytes, bool little) : at_(bytes), little_(little) {}
    int u16()
    {
        const int v = ig_u16(at_, little_);
        at_ += 2;
        return v;
    }
    double f64()
    {
        const double v = ig_f64(at_, little_);
        at_ += 8;
        return v;
    }

private:
    const uint8_t* at_;
    bool little_;
};

}  // namespace

void ParseAppPackets(FILE* file, bool little)
{
    // The position is restored at the end because size_of and each read move it.
    const off_t saved = ftello(file);
    const long end = size_of(file);
    uint8_t b[kPacketHeader];
    // The 4 bytes at kFirstPacket hold the offset of the first packet; a failed read counts as no
    // packets.
    long at = read_at(file, kFirstPacket, b, 4) ? long(ig_u32(b, little)) : 0;
    if (at == 0) std::printf("No AppPackets found\n");
    while (at != 0) {
        std::printf("currloc = %ld\n", at);
        if (!read_at(file, at, b, kPacketHeader)) {
            std::printf("Reached EOF\n");
            break;
        }
        const int type = ig_u16(b, little), subtype = ig_u16(b + 2, little);
        const long length = long(ig_u32(b + 4, little));
        std::printf("AppPacket found @ offset %ld, type = %d, subtype = %d\n", at, type, subtype);
        const bool statistics = type == 2 && subtype == 15;
        // No packet is read past the end of the file.
        const long body = at + long(kPacketHeader);
        // The length counts 16-bit words, so a body takes 2 * length bytes; a statistics packet
        // also needs all 224 bytes of its fields.
        if (body + 2 * length > end || (statistics && body + long(kStatBytes) > end)) {
            std::printf("Reached EOF\n");
            break;
        }
        // Reads from the current position, which the header read above left at the body.
        if (statistics) ParseStatPacket(file, little);
        // A zero length ends the chain. Otherwise, for example, at = 1000 and length = 112 give a
        // next packet at 1008 + 224 = 1232. Offsets only grow and stay within the file, so the
        // loop ends.
        at = length == 0 ? 0 : body + 2 * length;
    }
    fseeko(file, saved, SEEK_SET);
}

void ParseStatPacket(FILE* file, bool little)
{
    std::array<uint8_t, kStatBytes> bytes;
    // A short read prints nothing.
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return;
    Cursor c(bytes.data(), little);
    const int id = c.u16(), version = c.u16(), valid = c.u16();
    c.u16();
    std::printf("id = %d, version = %d, stats_valid = %d\n", id, version, valid);
    for (const char* name : {"sample_pct", "min", "max", "range", "mean", "median", "std_dev", "variance", "mode",
                             "skewness", "wt_sum", "pct_ratio", "var_sum", "pix_gain", "bin_offset", "third_moment"})
        std::printf("%s = %lf\n", name, c.f64());
    for (const char* name : {"sample_ct", "area_flg", "sl", "sp", "nl", "np", "x", "y", "mid", "median_flag"})
        std::printf("%s = %d\n", name, c.u16());
    for (int i = 0; i < 8; ++i) std::printf("reserved%d = %lf\n", i, c.f64());
    std::printf("compressed_map = %d\n", c.u16());
    std::printf("compressed_hist = %d\n", c.u16());
}

void ParseHistPacket(FILE* file, bool little, uint32_t length)
{
    uint8_t b[4];
    if (std::fread(b, 1, 2, file) != 2) return;
    std::printf("id = %d\n", ig_u16(b, little));
    // The words after the id are the bins.
    const uint64_t bins = length > 0 ? (2 * uint64_t(length) - 2) / 4 : 0;
    for (uint64_t i = 0; i < bins && std::fread(b, 1, 4, file) == 4; ++i)
        std::printf("%d has value %u\n", int(i), ig_u32(b, little));
}

}  // namespace raster
#endif
