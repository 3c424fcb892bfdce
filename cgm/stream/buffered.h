#pragma once
// Values of an element that is streamed partition by partition instead of being read whole (a
// CELL ARRAY): the current partition's bytes sit in a buffer, and the next partition is read when
// a value needs more than the buffer holds. Values that lie within the buffer are decoded in
// place; a value split between two partitions is joined first (HandleSplitBuffer). The stream
// knows when the element's last partition is used up, so a value that would need bytes past the
// element's end is refused instead of being taken from whatever follows in the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace cgm {

// What the buffered readers return besides 0 and 1 (a failed read, with the FREAD message).
inline constexpr int kPastElement = -2;

struct PartitionStream {
    std::FILE* file = nullptr;
    int swapFlag = 0;
    std::uint8_t* buffer = nullptr;  // room for one partition (at most 32,767 bytes)
    int bufferLength = 0;            // bytes of the current partition in the buffer
    int position = 0;                // next byte to decode
    int bitPosition = 0;             // next bit of that byte, counted from the most significant
    bool last = true;                // the current partition is the element's last
    std::int64_t fileCounter = 0;    // file position of buffer[position]: every byte consumed is counted

    int unread() const { return bufferLength - position; }
};

// Bytes of one partition at most: its length field has 15 bits.
inline constexpr int kMaxPartition = 0x7fff;

// Starts on the parameters of an element whose header word was just read at elementOffset:
// lengthField is the header's length (31: long form, whose first partition word is read here).
// The first partition is read into the buffer. 0 or 1.
int OpenPartitions(PartitionStream& s, int lengthField, std::int64_t elementOffset, char* message);

// Starts again at a file position recorded from fileCounter, where `unread` bytes of a partition
// (the last one of the element when `last`) were left. 0 or 1.
int ResumePartitions(PartitionStream& s, std::int64_t position, int unread, bool last, char* message);

// Reads the next partition into the buffer: 0, 1, or kPastElement after the last one.
int NextPartition(PartitionStream& s, char* message);

// Moves past what is left of the element: the buffer, any further partitions and the pad byte of
// an odd parameter length. 0 or 1.
int SkipRestOfElement(PartitionStream& s, char* message);

// Drops a partly used byte and then, at an odd file position, one pad byte: values that follow
// start on an even byte. 0, 1 or kPastElement.
int AlignToEvenByte(PartitionStream& s, char* message);

// n bytes from the stream into `joined`, across partitions: 0, 1 or kPastElement.
int HandleSplitBuffer(PartitionStream& s, std::uint8_t* joined, int n, char* message);

// count integers of 8, 16, 24 or 32 bits, starting on a byte (a partly used byte is given up).
// 0, 1 or kPastElement.
int Buffered_ygtint(PartitionStream& s, int count, int* out, int precision, int isSigned, char* message);

// count reals of a real precision index (1 and 3 into out, 2 and 4 into doubleOut). 0, 1 or
// kPastElement.
int Buffered_ygtr(PartitionStream& s, int count, float* out, double* doubleOut, int precisionIndex, char* message);

// count integers of 1 to 32 bits read as one bit stream from the bit position on, without byte
// alignment. 0, 1 or kPastElement.
int Buffered_bitwise_ygtint(PartitionStream& s, int count, int* out, int precision, int isSigned, char* message);

// Copies `bits` bits from a buffer's byte and bit position on (both advanced) into `out`, which is
// zeroed first over (bits + 7) / 8 bytes and filled from its most significant bit: the value's
// own bytes, ready for ygtint at that precision.
void extractData(const std::uint8_t* buffer, int* bytePosition, int* bitPosition, int bits, std::uint8_t* out);
// The same, appending at a bit position of `out` (advanced), which is not zeroed.
void extractBits(const std::uint8_t* buffer, int* bytePosition, int* bitPosition, int bits, std::uint8_t* out,
                 int* outBitPosition);

}  // namespace cgm
