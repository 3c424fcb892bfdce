#pragma once
// Builds the parameters of CELL ARRAY elements from the encoding rules, for what no tool writes:
// packed rows and run-length rows at any precision (below 8 bits a run-length row is one bit
// stream, counts and colours one after the other), every row starting on an even byte; and a
// writer that streams a long-form element of any size to a file partition by partition.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "cgm_builder.h"

namespace cgm_test {

// Values of any width one after another, most significant bit first.
class BitWriter {
public:
    void put(unsigned long long value, int bits);
    // Zero bits up to the next byte.
    void alignByte();
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
    int used_ = 8;  // bits of the last byte filled
};

struct CellArraySpec {
    long long corners[6];        // P, Q, R at the VDC integer precision
    long long nx, ny;
    long long precision;         // as written: 0 means the metafile's colour (index) precision
    int mode;                    // 1 packed, 0 run-length
    int integerPrecision = 16;   // of nx, ny, the precision and the run counts
    int vdcPrecision = 16;
};

// The parameters before the rows: corners, nx, ny, precision, mode.
Bytes CellHeader(const CellArraySpec& spec);

// One row of cells of `components` values each (`bits` wide): packed, or as runs of equal cells
// (run counts of `countBits`, signed).
Bytes PackedRow(const std::vector<long long>& values, int bits);
Bytes RunLengthRow(const std::vector<long long>& values, int components, int bits, int countBits);

// Appends a row to parameters, first padding them to an even length.
void AppendRow(Bytes& params, const Bytes& row);

// Header and rows; each row's values, `components` a cell, in the array's mode and precision (the
// given one, or `effectiveBits` when it is written as 0).
Bytes CellParams(const CellArraySpec& spec, const std::vector<std::vector<long long>>& rows, int components,
                 int effectiveBits = 0);

// A metafile of one picture (VDC extent 0 to 1000 by 0 to 750, INTEGER PRECISION 32) whose
// run-length cell array claims ny rows of nx cells, each row one run of colour index 1 or 2 in
// turn (6 bytes a row): upright over the whole extent, or skewed (R off P's horizontal).
Bytes ClaimingCellArray(long long nx, long long ny, bool skewed);

// Writes one long-form element to a file as its parameters arrive, in partitions of at most
// 32,766 bytes; finish() writes the last partition and the pad byte.
class LongElementWriter {
public:
    LongElementWriter(std::FILE* file, int elementClass, int id);
    void write(const std::uint8_t* bytes, std::size_t n);
    void write(const Bytes& bytes) { write(bytes.data(), bytes.size()); }
    void finish();
    // Parameter bytes so far.
    unsigned long long length() const { return total_; }

private:
    void flush(bool more);

    std::FILE* file_;
    Bytes partition_;
    unsigned long long total_ = 0;
};

}  // namespace cgm_test
