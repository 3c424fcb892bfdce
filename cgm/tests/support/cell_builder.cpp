/*
 * Builds CELL ARRAY parameters bit by bit through BitWriter, which packs values most significant
 * bit first into bytes that each start as zero. CellHeader writes the part before the rows,
 * PackedRow and RunLengthRow write one row each, and CellParams joins them through AppendRow so
 * that every row starts on an even byte. ClaimingCellArray wraps such parameters in a whole
 * metafile made with CgmBuilder. LongElementWriter writes straight to a file instead: its
 * constructor writes the header word, write() gathers bytes into partitions, and finish() must be
 * called once at the end to write the last partition and the pad byte.
 */
#include "cell_builder.h"

#include <algorithm>
#include <stdexcept>

namespace cgm_test {

namespace {

// Even, so only the last partition can leave the total odd, and below 32767, the largest length
// the 15 low bits of a partition word hold.
constexpr std::size_t kPartition = 32766;

}  // namespace

// A fresh zero byte is opened whenever the last one is full; used_ starts at 8, so the first put
// opens one. put(5, 3) on a new writer gives the byte 0xA0 with 3 bits used.
void BitWriter::put(unsigned long long value, int bits)
{
    for (int b = bits - 1; b >= 0; --b) {
        if (used_ == 8) {
            bytes_.push_back(0);
            used_ = 0;
        }
        if (value >> b & 1) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> used_);
        ++used_;
    }
}

// Marking the byte full makes the next put open a new one; the unused bits of this byte stay zero
// because every byte is pushed as 0.
void BitWriter::alignByte() { used_ = 8; }

// Negative corners are written as their two's complement low bits; with both precisions at 16 the
// header is 6*2 + 3*2 + 2 = 20 bytes.
Bytes CellHeader(const CellArraySpec& s)
{
    BitWriter w;
    for (long long c : s.corners) w.put(static_cast<unsigned long long>(c), s.vdcPrecision);
    for (long long v : {s.nx, s.ny, s.precision}) w.put(static_cast<unsigned long long>(v), s.integerPrecision);
    w.put(static_cast<unsigned long long>(s.mode), 16);
    return w.bytes();
}

Bytes PackedRow(const std::vector<long long>& values, int bits)
{
    BitWriter w;
    for (long long v : values) w.put(static_cast<unsigned long long>(v), bits);
    return w.bytes();
}

// A run covers neighbouring cells whose `components` values all match, and is written as its count
// and then one cell, with no alignment between them. Values {1, 1, 2} with 1 component, 8 bits and
// 16-bit counts give 00 02 01 00 01 02. Values left over after the last whole cell are ignored.
Bytes RunLengthRow(const std::vector<long long>& values, int components, int bits, int countBits)
{
    BitWriter w;
    const std::size_t cells = values.size() / static_cast<std::size_t>(components);
    for (std::size_t i = 0; i < cells;) {
        auto cell = [&](std::size_t k) { return values.begin() + static_cast<long>(k * static_cast<std::size_t>(components)); };
        std::size_t end = i + 1;
        while (end < cells && std::equal(cell(i), cell(i + 1), cell(end))) ++end;
        w.put(end - i, countBits);
        for (auto v = cell(i); v != cell(i + 1); ++v) w.put(static_cast<unsigned long long>(*v), bits);
        i = end;
    }
    return w.bytes();
}

Bytes ClaimingCellArray(long long nx, long long ny, bool skewed)
{
    const std::vector<long long> corners =
        skewed ? std::vector<long long>{0, 0, 900, 750, 1000, 100} : std::vector<long long>{0, 0, 1000, 750, 1000, 0};
    // 26 bytes come before the rows: 12 of corners, 12 of nx, ny and precision 8 at 32 bits, and 2
    // of mode 0. Each row is a 32-bit count of nx and an 8-bit colour, 5 bytes, which AppendRow
    // pads to 6 from the second row on.
    Bytes params = Cat({Ints(corners, 16), Ints({nx, ny, 8}, 32), Int(0, 16)});
    for (long long r = 0; r < ny; ++r) AppendRow(params, Cat({Int(nx, 32), Int(1 + r % 2, 8)}));
    CgmBuilder b;
    // The value 32 is itself written at 16 bits, the integer precision in force before it, and it
    // makes nx, ny and the run counts 32-bit.
    b.beginMetafile().add(1, 4, Int(32, 16)).beginPicture().add(2, 6, Ints({0, 0, 1000, 750}, 16)).beginBody();
    return b.add(4, 9, params).endPicture().endMetafile().bytes();
}

void AppendRow(Bytes& params, const Bytes& row)
{
    // An odd length is padded with one zero byte, so 5 bytes of parameters become 6 before the row
    // is added and the row starts on a 16-bit boundary.
    if (params.size() % 2) params.push_back(0);
    params.insert(params.end(), row.begin(), row.end());
}

Bytes CellParams(const CellArraySpec& spec, const std::vector<std::vector<long long>>& rows, int components,
                 int effectiveBits)
{
    // A precision written as 0 takes effectiveBits for the cell values.
    const int bits = static_cast<int>(spec.precision ? spec.precision : effectiveBits);
    Bytes params = CellHeader(spec);
    for (const auto& row : rows)
        AppendRow(params, spec.mode == 1 ? PackedRow(row, bits) : RunLengthRow(row, components, bits, spec.integerPrecision));
    return params;
}

LongElementWriter::LongElementWriter(std::FILE* file, int elementClass, int id) : file_(file)
{
    // The length field 31 marks the long form; class 4, id 9 give 0x4000 | 0x120 | 0x1F = 0x413F,
    // written high byte first.
    const unsigned header = static_cast<unsigned>(elementClass) << 12 | static_cast<unsigned>(id) << 5 | 31;
    const std::uint8_t word[2] = {static_cast<std::uint8_t>(header >> 8), static_cast<std::uint8_t>(header)};
    if (std::fwrite(word, 1, 2, file_) != 2) throw std::runtime_error("cannot write the element header");
    partition_.reserve(kPartition);
}

void LongElementWriter::write(const std::uint8_t* bytes, std::size_t n)
{
    while (n > 0) {
        // A full partition is flushed only when more bytes arrive, so a partition flushed here
        // always has a successor and carries the continuation bit; the last one waits for
        // finish().
        if (partition_.size() == kPartition) flush(true);
        const std::size_t take = std::min(n, kPartition - partition_.size());
        partition_.insert(partition_.end(), bytes, bytes + take);
        bytes += take;
        n -= take;
        total_ += take;
    }
}

void LongElementWriter::flush(bool more)
{
    // Bit 15 says another partition follows; the low 15 bits hold this partition's length.
    const unsigned word = (more ? 0x8000u : 0u) | static_cast<unsigned>(partition_.size());
    const std::uint8_t w[2] = {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
    if (std::fwrite(w, 1, 2, file_) != 2 || std::fwrite(partition_.data(), 1, partition_.size(), file_) != partition_.size())
        throw std::runtime_error("cannot write a partition");
    partition_.clear();
}

void LongElementWriter::finish()
{
    // The held partition is written even when empty, so an element without parameters still gets
    // its one partition word. The pad byte follows only when the total is odd, never after each
    // partition.
    flush(false);
    if (total_ % 2 && std::fputc(0, file_) == EOF) throw std::runtime_error("cannot write the pad byte");
}

}  // namespace cgm_test
