/*
 * Builds and takes apart the byte layouts the tests compare against: headers of 256-byte records
 * read as big-endian words, rows stored raw or as runs with a row number after each, montage files
 * whose planes alternate block by block, and plotter records of words and length-prefixed texts.
 * Each decoder throws std::runtime_error on any layout it does not accept rather than return
 * partial rows. make_compressed writes the run format that compressed_rows reads. No function
 * keeps state between calls.
 */
#include "yovr_codec.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace yovrtest {
namespace {

void put_be(Bytes& b, size_t at, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (24 - 8 * i));
}

}  // namespace

// Records are numbered from 1, so record 2 at offset 8 reads bytes 264 to 267 as one signed
// big-endian word.
int32_t xsp_word(const Bytes& header, int record, size_t offset)
{
    const size_t at = size_t(record - 1) * 256 + offset;
    if (header.size() < at + 4) throw std::runtime_error("header too short");
    return int32_t(uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
                   header[at + 3]);
}

Bytes xsp_record(const Bytes& header, int record)
{
    const size_t at = size_t(record - 1) * 256;
    if (header.size() < at + 256) throw std::runtime_error("header too short");
    return Bytes(header.begin() + ptrdiff_t(at), header.begin() + ptrdiff_t(at + 256));
}

Rows raw_rows(const Bytes& file, size_t row_bytes)
{
    // A zero row width is refused too, as it would leave the split loop unable to advance.
    if (row_bytes == 0 || file.size() % row_bytes != 0) throw std::runtime_error("raw file not whole rows");
    Rows rows;
    for (size_t at = 0; at < file.size(); at += row_bytes)
        rows.emplace_back(file.begin() + ptrdiff_t(at), file.begin() + ptrdiff_t(at + row_bytes));
    return rows;
}

// A 0xBA byte opens a run of a count and a value; any other byte is taken as it stands. Each row
// is followed by a 4-byte little-endian number, collected only when numbers is given.
Rows compressed_rows(const Bytes& file, size_t row_bytes, size_t count, std::vector<uint32_t>* numbers)
{
    if (file.empty() || file.size() % kBlock != 0) throw std::runtime_error("compressed file not whole blocks");
    size_t at = 0;
    const auto next = [&] {
        if (at >= file.size()) throw std::runtime_error("compressed file ends inside a row");
        return file[at++];
    };
    Rows rows;
    for (size_t r = 0; r < count; ++r) {
        Bytes row;
        while (row.size() < row_bytes) {
            const uint8_t b = next();
            if (b != 0xBA) {
                row.push_back(b);
                continue;
            }
            const uint8_t n = next(), value = next();
            // A run of zero, or one that passes the row's end, throws rather than truncate.
            if (n == 0 || row.size() + n > row_bytes) throw std::runtime_error("bad run");
            row.insert(row.end(), n, value);
        }
        uint32_t number = 0;
        for (int i = 0; i < 4; ++i) number |= uint32_t(next()) << (8 * i);
        if (numbers) numbers->push_back(number);
        rows.push_back(std::move(row));
    }
    // Only the last block holds the end of the rows.
    if (std::max<size_t>(1, (at + kBlock - 1) / kBlock) != file.size() / kBlock) throw std::runtime_error("blocks after the last row");
    return rows;
}

Montage decode_montage(const Bytes& file, const std::array<bool, 4>& planes, size_t row_bytes, size_t count)
{
    if (file.size() < kMontageBlock || file.size() % kMontageBlock != 0) throw std::runtime_error("montage size");
    Montage m;
    // The first block holds nine header words; its bytes from 36 on must be zero.
    for (size_t i = 0; i < 9; ++i) m.header[i] = xsp_word(file, 1, 4 * i);
    for (size_t i = 36; i < kMontageBlock; ++i)
        if (file[i] != 0) throw std::runtime_error("montage header not zero-padded");
    size_t used = 0;
    for (bool p : planes) used += p;
    // The planes' byte streams, block by block in the order black, cyan, magenta, yellow.
    std::array<Bytes, 4> streams;
    size_t at = kMontageBlock;
    // Each pass takes one block for every plane that is on; with no plane on, no block is read.
    while (at < file.size() && used > 0)
        for (size_t p = 0; p < 4; ++p)
            if (planes[p]) {
                if (at + kMontageBlock > file.size()) throw std::runtime_error("montage group cut short");
                streams[p].insert(streams[p].end(), file.begin() + ptrdiff_t(at), file.begin() + ptrdiff_t(at + kMontageBlock));
                at += kMontageBlock;
            }
    for (size_t p = 0; p < 4; ++p) {
        if (!planes[p]) continue;
        const size_t need = row_bytes * count;
        // Each plane's stream must cover its rows and may exceed them by less than one block, all
        // of it zero.
        if (streams[p].size() < need || streams[p].size() - need >= kMontageBlock)
            throw std::runtime_error("montage blocks do not fit the rows");
        for (size_t i = need; i < streams[p].size(); ++i)
            if (streams[p][i] != 0) throw std::runtime_error("montage blocks not zero-padded");
        for (size_t r = 0; r < count; ++r)
            m.planes[p].emplace_back(streams[p].begin() + ptrdiff_t(r * row_bytes),
                                     streams[p].begin() + ptrdiff_t((r + 1) * row_bytes));
    }
    return m;
}

Bytes make_xsp(uint32_t rows, uint32_t pixels, const std::array<int, 4>& planes, bool compressed, bool byte_swapped)
{
    Bytes h(4096, 0);
    const auto put = [&](size_t at, uint32_t v) {
        // Swapping before the big-endian write leaves each word little-endian in the header.
        put_be(h, at, byte_swapped ? __builtin_bswap32(v) : v);
    };
    put(0, 42);
    put(4, rows);
    put(8, pixels);
    put(76, uint32_t(planes[0]));
    put(80, uint32_t(planes[1]));
    // Plane index 3 is written at 84, ahead of index 2 at 88.
    put(84, uint32_t(planes[3]));
    put(88, uint32_t(planes[2]));
    put(240, compressed ? 1 : 0);
    return h;
}

Bytes make_compressed(const Rows& rows)
{
    Bytes out;
    uint32_t number = 0;
    for (const Bytes& row : rows) {
        for (size_t i = 0; i < row.size();) {
            // Every byte becomes a run, even one alone: row A A B gives BA 02 A, BA 01 B, then the
            // row number 01 00 00 00.
            size_t n = 1;
            while (n < 255 && i + n < row.size() && row[i + n] == row[i]) ++n;
            out.insert(out.end(), {0xBA, uint8_t(n), row[i]});
            i += n;
        }
        ++number;
        for (int b = 0; b < 4; ++b) out.push_back(uint8_t(number >> (8 * b)));
    }
    // Zeros are added up to the next multiple of kBlock above the size.
    out.resize((out.size() / kBlock + 1) * kBlock, 0);
    return out;
}

Bytes plotter_record(const std::array<int32_t, 12>& words, const std::array<std::string, 6>& texts)
{
    static const size_t kOffsets[6] = {1024, 2048, 2304, 2560, 2816, 3072};
    // Twelve words lead the record; each text is a 4-byte length then its bytes, the last at 3072
    // with room for 512.
    Bytes record(3072 + 4 + 4 * 128, 0);
    for (size_t w = 0; w < 12; ++w) put_be(record, 4 * w, uint32_t(words[w]));
    for (size_t f = 0; f < 6; ++f) {
        put_be(record, kOffsets[f], uint32_t(texts[f].size()));
        for (size_t i = 0; i < texts[f].size(); ++i) record[kOffsets[f] + 4 + i] = uint8_t(texts[f][i]);
    }
    return record;
}

void write_file(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace yovrtest
