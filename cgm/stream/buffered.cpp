/*
 * Reads element parameters that the file splits into partitions, holding one partition at a time
 * in the PartitionStream buffer. OpenPartitions or ResumePartitions loads the first partition. The
 * decoders then take bytes from the buffer, and when a value runs past the buffer,
 * HandleSplitBuffer joins bytes from the partitions after it through NextPartition. position and
 * bitPosition mark the place in the buffer, fileCounter tracks the file offset used for even-byte
 * padding, and last says that no partition follows. SkipRestOfElement and AlignToEvenByte both end
 * on an even file offset.
 */
#include "cgm/stream/buffered.h"

#include <algorithm>
#include <cstring>
#include <sys/types.h>

#include "cgm/stream/bytes.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/element.h"
#include "cgm/stream/header.h"
#include "cgm/stream/messages.h"

namespace cgm {

namespace {

// Moves position and fileCounter together, so padding worked out from fileCounter matches the
// bytes actually used.
void Advance(PartitionStream& s, int bytes)
{
    s.position += bytes;
    s.fileCounter += bytes;
}

// The partition word at the file's position: its length, and whether it is the element's last.
int ReadPartitionWord(PartitionStream& s, int* length, char* message)
{
    std::uint8_t word[2];
    if (ReadVerify(word, 2, s.file, s.swapFlag, message)) return 1;
    s.fileCounter += 2;
    // last is set when the word's long-form flag says no partition follows this one.
    s.last = !GetLongFormOctets(static_cast<int>(Word16(word)), length);
    return 0;
}

// Resets the buffer place; fileCounter moves only as bytes are used, through Advance.
int FillBuffer(PartitionStream& s, int length, char* message)
{
    if (ReadVerify(s.buffer, length, s.file, s.swapFlag, message)) return 1;
    s.bufferLength = length;
    s.position = 0;
    s.bitPosition = 0;
    return 0;
}

}  // namespace

int OpenPartitions(PartitionStream& s, int lengthField, std::int64_t elementOffset, char* message)
{
    // fileCounter starts past the two-byte header. A short-form length is a single partition that
    // is also the last.
    s.fileCounter = elementOffset + 2;
    int length = lengthField;
    s.last = true;
    if (lengthField >= kLongForm && ReadPartitionWord(s, &length, message)) return 1;
    return FillBuffer(s, length, message);
}

int ResumePartitions(PartitionStream& s, std::int64_t position, int unread, bool last, char* message)
{
    // A negative position, a negative unread count, a count above kMaxPartition or a failed seek
    // all give the read error.
    if (position < 0 || unread < 0 || unread > kMaxPartition || fseeko(s.file, static_cast<off_t>(position), SEEK_SET)) {
        SetMessage(message, "%%YQB-E-FREAD, Fread error occurred at offset: %lld.", static_cast<long long>(position));
        return 1;
    }
    s.fileCounter = position;
    s.last = last;
    return FillBuffer(s, unread, message);
}

int NextPartition(PartitionStream& s, char* message)
{
    // kPastElement tells readers that the parameters have run out, before the next element's
    // header is read.
    if (s.last) return kPastElement;
    // The unread bytes of the buffer are counted as passed, because the file already stands after
    // them.
    s.fileCounter += s.unread();
    int length;
    if (ReadPartitionWord(s, &length, message)) return 1;
    return FillBuffer(s, length, message);
}

int SkipRestOfElement(PartitionStream& s, char* message)
{
    Advance(s, s.unread());
    s.bitPosition = 0;
    while (!s.last) {
        int length;
        if (ReadPartitionWord(s, &length, message) || SkipBytes(s.file, static_cast<std::size_t>(length), message))
            return 1;
        s.fileCounter += length;
    }
    // An odd count gets one padding byte skipped: with the header at 100 and 7 parameter bytes,
    // 109 becomes 110.
    if (!(s.fileCounter & 1)) return 0;
    if (SkipBytes(s.file, 1, message)) return 1;
    ++s.fileCounter;
    return 0;
}

int AlignToEvenByte(PartitionStream& s, char* message)
{
    // A byte that is only partly used counts as used.
    if (s.bitPosition) {
        s.bitPosition = 0;
        Advance(s, 1);
    }
    if (!(s.fileCounter & 1)) return 0;
    std::uint8_t pad;
    // The pad byte is read through HandleSplitBuffer, so it may come from the next partition.
    return HandleSplitBuffer(s, &pad, 1, message);
}

int HandleSplitBuffer(PartitionStream& s, std::uint8_t* joined, int n, char* message)
{
    // A partition of length 0 just loops back to load the next one.
    for (int got = 0; got < n;) {
        if (s.unread() == 0) {
            if (int status = NextPartition(s, message)) return status;
            continue;
        }
        const int take = std::min(n - got, s.unread());
        std::memcpy(joined + got, s.buffer + s.position, static_cast<std::size_t>(take));
        Advance(s, take);
        got += take;
    }
    return 0;
}

int Buffered_ygtint(PartitionStream& s, int count, int* out, int precision, int isSigned, char* message)
{
    // Goes to the bit reader when not on a byte boundary, or when the precision is not 8, 16, 24
    // or 32.
    if (s.bitPosition || precision % 8 || precision < 8 || precision > 32)
        return Buffered_bitwise_ygtint(s, count, out, precision, isSigned, message);
    const int width = precision / 8;
    while (count > 0) {
        // Decodes as many whole values as this partition holds in one call: at 16 bits with 5
        // bytes unread, 2 values are decoded, and the last byte is then joined with the next
        // partition.
        if (int n = std::min(count, s.unread() / width)) {
            ygtint(s.buffer + s.position, static_cast<std::size_t>(s.unread()), &n, out, precision, isSigned);
            Advance(s, n * width);
            out += n;
            count -= n;
            continue;
        }
        std::uint8_t joined[4];
        if (int status = HandleSplitBuffer(s, joined, width, message)) return status;
        int one = 1;
        ygtint(joined, sizeof joined, &one, out++, precision, isSigned);
        --count;
    }
    return 0;
}

int Buffered_ygtr(PartitionStream& s, int count, float* out, double* doubleOut, int precisionIndex, char* message)
{
    const int width = static_cast<int>(RealBytes(precisionIndex));
    const bool single = precisionIndex == 1 || precisionIndex == 3;
    // A width of 0 comes from a precision index the decoder does not know.
    if (width == 0) {
        // The decoder's warning; the values are 0 rather than left unset.
        int none = count;
        ygtr(s.buffer, 0, &none, out, doubleOut, precisionIndex);
        if (out) std::fill(out, out + std::max(count, 0), 0.0f);
        if (doubleOut) std::fill(doubleOut, doubleOut + std::max(count, 0), 0.0);
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        std::uint8_t joined[8];
        const std::uint8_t* bytes = s.buffer + s.position;
        if (s.unread() >= width) {
            Advance(s, width);
        } else {
            if (int status = HandleSplitBuffer(s, joined, width, message)) return status;
            bytes = joined;
        }
        int one = 1;
        // Indexes 1 and 3 write to out and the others to doubleOut, so the caller must pass the
        // matching array.
        ygtr(bytes, static_cast<std::size_t>(width), &one, single ? out + i : nullptr, single ? nullptr : doubleOut + i,
             precisionIndex);
    }
    return 0;
}

int Buffered_bitwise_ygtint(PartitionStream& s, int count, int* out, int precision, int isSigned, char* message)
{
    while (count > 0) {
        // Once aligned with a whole-byte precision, the byte path takes over.
        if (s.bitPosition == 0 && precision % 8 == 0) return Buffered_ygtint(s, count, out, precision, isSigned, message);
        if (s.bitPosition == 0 && precision < 8 && s.unread() > 0) {
            // Narrow values never straddle a byte: whole bytes of them are decoded in place.
            const long long fit = static_cast<long long>(s.unread()) * (8 / precision);
            int n = static_cast<int>(std::min<long long>(count, fit));
            const int bits = n * precision;
            // Narrow values are decoded unsigned whatever isSigned says.
            ygtint(s.buffer + s.position, static_cast<std::size_t>(s.unread()), &n, out, precision, 0);
            Advance(s, bits / 8);
            s.bitPosition = bits % 8;
            out += n;
            count -= n;
            continue;
        }
        // One value from the bit position on, joined with the next partition when it runs past
        // this one; a byte it uses only partly stays the current byte.
        std::uint8_t value[4];
        // need counts from the start of the current byte: bitPosition 4 at 16 bits gives need 20,
        // so 3 bytes are touched.
        const int need = s.bitPosition + precision, covered = (need + 7) / 8;
        if (covered <= s.unread()) {
            int at = s.position;
            extractData(s.buffer, &at, &s.bitPosition, precision, value);
            Advance(s, at - s.position);
        } else {
            std::uint8_t joined[5];
            // A final byte that is only partly used is copied without being used up, so that it
            // stays the current byte.
            const int partial = need % 8 ? 1 : 0;
            int at = 0, bit = s.bitPosition;  // reading the next partition starts its bits afresh
            if (int status = HandleSplitBuffer(s, joined, covered - partial, message)) return status;
            if (partial) {
                // The partly used byte may start the next partition, so that partition is loaded
                // first.
                if (s.unread() == 0)
                    if (int status = NextPartition(s, message)) return status;
                joined[covered - 1] = s.buffer[s.position];
            }
            extractData(joined, &at, &bit, precision, value);
            s.bitPosition = bit;
        }
        int one = 1;
        ygtint(value, sizeof value, &one, out++, precision, isSigned);
        --count;
    }
    return 0;
}

void extractData(const std::uint8_t* buffer, int* bytePosition, int* bitPosition, int bits, std::uint8_t* out)
{
    // Zeroed first, because extractBits only ORs bits in.
    std::memset(out, 0, static_cast<std::size_t>((bits + 7) / 8));
    int outBit = 0;
    extractBits(buffer, bytePosition, bitPosition, bits, out, &outBit);
}

void extractBits(const std::uint8_t* buffer, int* bytePosition, int* bitPosition, int bits, std::uint8_t* out,
                 int* outBitPosition)
{
    for (int k = 0; k < bits; ++k) {
        // Bits are taken most significant first, from both the input and the output bytes.
        const int bit = buffer[*bytePosition] >> (7 - *bitPosition) & 1;
        out[*outBitPosition / 8] = static_cast<std::uint8_t>(out[*outBitPosition / 8] | bit << (7 - *outBitPosition % 8));
        ++*outBitPosition;
        if (++*bitPosition == 8) {
            *bitPosition = 0;
            ++*bytePosition;
        }
    }
}

}  // namespace cgm
