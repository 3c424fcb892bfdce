#pragma once
// The separation raster format as the tests see it, written here independently of the writer
// and the reader: the header's records, raw, compressed and montage plane files, and the
// plotter configuration records the writer reads.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace yovrtest {

using Bytes = std::vector<uint8_t>;
using Rows = std::vector<Bytes>;

inline constexpr size_t kBlock = 16384;
inline constexpr size_t kMontageBlock = 4608;

// A 32-bit big-endian number at a byte offset of a header record (counted from 1).
int32_t xsp_word(const Bytes& header, int record, size_t offset);
// A record's bytes.
Bytes xsp_record(const Bytes& header, int record);

// Rows of a raw plane file.
Rows raw_rows(const Bytes& file, size_t row_bytes);
// Rows of a compressed plane file (16 384-byte blocks of rows back to back, each row ended by
// its number, least significant byte first); the numbers go to `numbers` when given. Throws
// std::runtime_error on anything the format does not allow.
Rows compressed_rows(const Bytes& file, size_t row_bytes, size_t rows, std::vector<uint32_t>* numbers = nullptr);

struct Montage {
    std::array<int32_t, 9> header{};  // densities, pixels, rows, references, angle, 1, plane mask
    std::array<Rows, 4> planes;       // black, cyan, magenta, yellow; empty when not written
};
// A montage file whose blocks are those of the planes named (black, cyan, magenta, yellow).
Montage decode_montage(const Bytes& file, const std::array<bool, 4>& planes, size_t row_bytes, size_t rows);

// Files for the reader: a header of 16 records (42, rows, pixels, the plane flags, the
// compressed flag), optionally with every number byte-reversed, and plane files.
Bytes make_xsp(uint32_t rows, uint32_t pixels, const std::array<int, 4>& planes, bool compressed,
               bool byte_swapped = false);
// Each run of equal bytes as escape, count, value; then the row number.
Bytes make_compressed(const Rows& rows);

// A plotter configuration record: big-endian words, text fields A to F (characters stored
// one a byte, the field 4 bytes a character long).
Bytes plotter_record(const std::array<int32_t, 12>& words, const std::array<std::string, 6>& texts = {});

// Writes bytes to a file (filebytes::read reads one).
void write_file(const std::string& path, const Bytes& bytes);

}  // namespace yovrtest
