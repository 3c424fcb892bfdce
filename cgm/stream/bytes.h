#pragma once
// Byte order of a metafile: stored as the standard requires (most significant byte first in
// every 16-bit word) or byte-swapped (the two bytes of every word of the file exchanged).
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace cgm {

// Exchanges the two bytes of one 16-bit word.
void ByteSwap2(std::uint16_t& word);
// Reverses the bytes of each of n values of `size` bytes from `from` into `to` (may be the same).
void ReverseEach(std::size_t size, const void* from, void* to, std::size_t n);
// The same for n 16-bit and n 32-bit values.
void Swap2(const void* from, void* to, std::size_t n);
void Swap4(const void* from, void* to, std::size_t n);

// Reads n bytes from the file's position in the standard order: in a byte-swapped file each byte
// is taken from its partner of the pair that begins at an even file offset, exactly as the file
// was swapped, so values, partition words and strings may begin at odd offsets. The file is left
// at the position after the n bytes. Returns the number of bytes delivered (fewer at the end of
// the file).
std::size_t ReadStandard(void* buffer, std::size_t n, std::FILE* file, int swapFlag);

// The big-endian 16-bit value of two bytes.
inline unsigned Word16(const std::uint8_t* b) { return static_cast<unsigned>(b[0]) << 8 | b[1]; }

}  // namespace cgm
