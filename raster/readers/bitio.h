#pragma once
// netpbm's bit-stream reader, which libnetpbm exports without a header: the bits of each byte
// from the most significant one, a byte read from the stream whenever the bits run out.
#include <cstdio>

extern "C" {
struct bitstream;
using BITSTREAM = bitstream*;

// Mode "r" to read; null when the record cannot be allocated.
BITSTREAM pm_bitinit(FILE* f, const char* mode);
// Frees the record; 0 for a read stream.
int pm_bitfini(BITSTREAM b);
// The next nbits bits (at most 32) into *val; returns the bytes it read from the stream for
// them (0 or more), or -1 at the end of the file.
int pm_bitread(BITSTREAM b, unsigned long nbits, unsigned long* val);
}
