#pragma once
// Opening and closing a metafile, and writing one element: header in short or long form,
// partitions, padding. Every function that can fail returns 1, or 0 with the text in message.
#include <cstdint>
#include <cstdio>

#include "context.h"

namespace cgm {

// The library's version text.
const char* getMfwrVersion();

// Prints the banner, opens path ("wb"), takes the work buffer and sets the defaults.
int yCgmInit(const char* path, Context& context, char* message);
// Closes the file and frees the work buffer; a close that cannot write the last bytes fails.
int yCgmEnd(Context& context, char* message);

int WriteElement(int element_class, int id, int length, const unsigned char* parameters, FILE* stream,
                 char* message);
// The header word class << 12 | id << 5 | length, big-endian, into out[0..1].
void MakeClassElementOctets(int element_class, int id, int length, unsigned char* out);
// The long-form word: bit 15 when another partition follows, bits 14-0 the length.
void MakeExtendedHeader(int more, int length, unsigned char* out);
int WriteVerify(const void* buffer, int count, FILE* stream, char* message);

// The low `bytes` bytes of value, most significant first.
void memcpyBigEndian(unsigned char* dst, uint64_t value, int bytes);
// Puts the low `bits` bits of value into a most-significant-bit-first bit stream at bit
// position `bit` of dst (the bits it covers must be zero).
void Shift(unsigned char* dst, uint64_t bit, uint32_t value, int bits);

// Fills message with a formatted text (cut to kMessageSize) and returns 0.
int Fail(char* message, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace cgm
