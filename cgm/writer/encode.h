#pragma once
// Encoders of parameter values. Each writes at dst, never more than capacity bytes, and
// returns the number of bytes written; on failure it returns 0, clears *ok and sets message.
#include <cstddef>
#include <span>

#include "context.h"

namespace cgm {

// Whether `need` bytes fit a destination of `capacity`; refuses with the message otherwise.
bool CheckRoom(size_t need, size_t capacity, int* ok, char* message);

// Integers of 8, 16, 24 or 32 bits, big-endian.
int EncodeIntBuffer(unsigned char* dst, size_t capacity, const int* values, int count, int precision, int* ok,
                    char* message);
// Reals by real precision index (1 IEEE 32, 2 IEEE 64, 3 fixed 16.16, 4 fixed 32.32).
int EncodeRealBuffer(unsigned char* dst, size_t capacity, const double* values, int count, int index, int* ok,
                     char* message);
// VDC values: integers at the VDC integer precision (type 0) or reals at the VDC real
// precision (type 1).
int EncodeVdc(const VdcValue* values, int count, unsigned char* dst, size_t capacity, int vdc_type,
              int vdc_integer_precision, int vdc_real_index, int* ok, char* message);
// A string of `length` bytes: short form up to 254, else the long form in partitions of 32767.
int EncodeString(const char* text, unsigned char* dst, size_t capacity, int length, int* ok, char* message);
// Values of 1, 2 or 4 bits packed most significant first into whole bytes.
int EncodeLowPrecision(unsigned char* dst, size_t capacity, const int* values, int count, int precision, int* ok,
                       char* message);
// One CELL ARRAY row of nx cells from cells[*position] on (packed: nx cells of one or three
// values; run-length: runs of a count and one or three values). Run-length rows are one bit
// stream, padded with zero bits to a whole byte at the end. *position advances past the cells
// used.
int EncodeCellData(unsigned char* dst, size_t capacity, int nx, std::span<const int> cells, size_t* position,
                   int representation_mode, int direct, int local_precision, int run_count_precision, int* ok,
                   char* message);
// One structured data record member: its type (index precision), count (integer precision)
// and values at the precision its type takes.
int EncodeSDR(unsigned char* dst, size_t capacity, const SdrMember& member, const Descriptors& d, int* ok,
              char* message);
// Bits of one value of an SDR data type (0 for a type without a size).
int GetSDRTypePrecision(int type, const Descriptors& d);

}  // namespace cgm
