#include "cgm/stream/element.h"

#include <algorithm>
#include <sys/types.h>

#include "cgm/stream/bytes.h"
#include "cgm/stream/data.h"
#include "cgm/stream/header.h"
#include "cgm/stream/messages.h"

namespace cgm {

namespace {

int ReadWord(std::FILE* file, int swapFlag, unsigned* word, char* message)
{
    std::uint8_t bytes[2];
    if (ReadVerify(bytes, 2, file, swapFlag, message)) return 1;
    *word = Word16(bytes);
    return 0;
}

int FreadFailure(char* message, long long offset)
{
    SetMessage(message, "%%YQB-E-FREAD, Fread error occurred at offset: %lld.", offset);
    return 1;
}

// Moves n bytes on. A seek costs a system call each time, so short runs are read and dropped
// from the stream's buffer instead.
constexpr std::size_t kSeekAbove = 4096;

bool Discard(std::FILE* file, std::size_t n)
{
    if (n > kSeekAbove) return fseeko(file, static_cast<off_t>(n), SEEK_CUR) == 0;
    std::uint8_t dropped[kSeekAbove];
    return std::fread(dropped, 1, n, file) == n;
}

// Moves to a file offset. A redraw reads elements one after another with a few in between, so
// a short way forward is read and dropped from the stream's buffer rather than sought, which costs
// a system call each time.
bool SeekTo(std::FILE* file, std::int64_t offset)
{
    const off_t here = ftello(file);
    if (here >= 0 && offset >= here && static_cast<std::size_t>(offset - here) <= kSeekAbove) return Discard(file, static_cast<std::size_t>(offset - here));
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

int SizeExceeded(char* message)
{
    SetMessage(message, "%%YQB-E-SIZE, Element size exceeds: %d", static_cast<int>(DATA::kElementSize));
    return 1;
}

int FileChanged(char* message, std::int64_t offset)
{
    SetMessage(message, "%%YQB-E-CHANGED, The file changed since it was read: no such element at offset %lld.",
               static_cast<long long>(offset));
    return 1;
}

// Walks the partitions of a long-form element, handing each partition's bytes to `take` (offset
// into the element, byte count; the last with the pad byte): 0 or a failure.
template <typename Take>
int WalkPartitions(int swapFlag, std::FILE* file, int* length, char* message, Take take)
{
    unsigned word;
    if (ReadWord(file, swapFlag, &word, message)) return 1;
    int part;
    int more = GetLongFormOctets(static_cast<int>(word), &part);
    std::size_t filled = 0, total = static_cast<std::size_t>(part);
    while (more) {
        if (int status = take(filled, static_cast<std::size_t>(part))) return status;
        filled += static_cast<std::size_t>(part);
        if (ReadWord(file, swapFlag, &word, message)) return 1;
        more = GetLongFormOctets(static_cast<int>(word), &part);
        total += static_cast<std::size_t>(part);
    }
    if (int status = take(filled, static_cast<std::size_t>(part) + (total & 1))) return status;
    *length = static_cast<int>(total);
    return 0;
}

// Seeks to the element at a file offset and reads its header: 0 or 1 (FREAD).
int SeekAndReadHeader(std::FILE* file, std::int64_t offset, int swapFlag, int* elementClass, int* id, int* length,
                      char* message)
{
    if (offset < 0 || !SeekTo(file, offset)) return FreadFailure(message, offset);
    return ReadHeader(file, swapFlag, elementClass, id, length, message);
}

// Reads the parameters of the element whose header was just read into the element area, as
// ReadElement; a length past `most` bytes (pad byte included) is refused by `refuse` before any
// byte past them is read.
template <typename Refuse>
int ReadParameters(int swapFlag, std::FILE* file, int* length, DATA* data, std::size_t most, char* message,
                   Refuse refuse)
{
    auto read = [&](std::size_t filled, std::size_t n) {
        if (filled + n > most) return refuse();
        return ReadVerify(data->element + filled, static_cast<int>(n), file, swapFlag, message);
    };
    if (*length < kLongForm) return read(0, static_cast<std::size_t>(*length + (*length & 1)));
    return WalkPartitions(swapFlag, file, length, message, read);
}

// Seeks to a known element and reads its header, which must have the known class and id.
int ReadKnownHeader(std::FILE* file, const KnownElement& known, int swapFlag, int* length, char* message)
{
    int elementClass, id;
    if (int status = SeekAndReadHeader(file, known.offset, swapFlag, &elementClass, &id, length, message))
        return status;
    return elementClass == known.elementClass && id == known.id ? 0 : FileChanged(message, known.offset);
}

}  // namespace

int FirstWord(std::FILE* file, unsigned* word, int* zeroWords)
{
    std::uint8_t bytes[2];
    for (*zeroWords = 0;; *zeroWords = std::min(*zeroWords + 1, 2)) {  // callers tell 0, 1 and more
        if (std::fread(bytes, 1, 2, file) != 2) return 1;
        *word = Word16(bytes);
        if (*word != 0) return 0;
    }
}

bool IsBeginMetafile(unsigned word)
{
    int elementClass, id, length;
    GetClassElementOctets(static_cast<int>(word), &elementClass, &id, &length);
    return elementClass == 0 && id == 1;
}

bool IsSwappedBeginMetafile(unsigned word)
{
    auto swapped = static_cast<std::uint16_t>(word);
    ByteSwap2(swapped);
    return IsBeginMetafile(swapped);
}

int ValidateFile(std::FILE* file, int* swapFlag, char* message)
{
    *swapFlag = 0;
    unsigned word;
    int zeroWords;
    if (FirstWord(file, &word, &zeroWords) != 0 || !(IsBeginMetafile(word) || IsSwappedBeginMetafile(word))) {
        SetMessage(message, "%s", "%YQB-E-CGM, Not a valid binary cgm file.");
        return 1;
    }
    *swapFlag = !IsBeginMetafile(word);
    fseeko(file, 0, SEEK_SET);
    return 0;
}

int ReadVerify(void* buffer, int n, std::FILE* file, int swapFlag, char* message)
{
    if (n <= 0 || ReadStandard(buffer, static_cast<std::size_t>(n), file, swapFlag) == static_cast<std::size_t>(n))
        return 0;
    return FreadFailure(message, ftello(file));
}

int ReadHeader(std::FILE* file, int swapFlag, int* elementClass, int* id, int* length, char* message)
{
    unsigned word;
    if (ReadWord(file, swapFlag, &word, message)) return 1;
    GetClassElementOctets(static_cast<int>(word), elementClass, id, length);
    return 0;
}

int ReadElement(int swapFlag, std::FILE* file, int* length, DATA* data, char* message)
{
    return ReadParameters(swapFlag, file, length, data, kMaxElementBytes, message,
                          [message] { return SizeExceeded(message); });
}

int SkipBytes(std::FILE* file, std::size_t n, char* message)
{
    return Discard(file, n) ? 0 : FreadFailure(message, ftello(file));
}

int SkipElement(int swapFlag, std::FILE* file, int* length, char* message)
{
    auto skip = [&](std::size_t, std::size_t n) { return SkipBytes(file, n, message); };
    if (*length < kLongForm) return skip(0, static_cast<std::size_t>(*length + (*length & 1)));
    return WalkPartitions(swapFlag, file, length, message, skip);
}

int ReReadElement(std::int64_t elementOffset, int swapFlag, DATA* data, std::FILE* file, int* length, char* message)
{
    if (ReadOctets(file, elementOffset, swapFlag, length, message)) return 1;
    return ReadElement(swapFlag, file, length, data, message);
}

int ReadOctets(std::FILE* file, std::int64_t offset, int swapFlag, int* length, char* message)
{
    int elementClass, id;
    return SeekAndReadHeader(file, offset, swapFlag, &elementClass, &id, length, message);
}

std::uint32_t StreamedLength(int lengthField, int firstPartition, bool more)
{
    if (lengthField < kLongForm) return static_cast<std::uint32_t>(lengthField);
    return kLongForm | (static_cast<std::uint32_t>(firstPartition) | (more ? 0x8000u : 0u)) << 5;
}

int ReadKnownOctets(std::FILE* file, const KnownElement& known, int swapFlag, int* length, char* message)
{
    if (int status = ReadKnownHeader(file, known, swapFlag, length, message)) return status;
    int firstPartition = 0;
    bool more = false;
    if (*length >= kLongForm) {
        unsigned word;
        if (ReadWord(file, swapFlag, &word, message)) return 1;
        more = GetLongFormOctets(static_cast<int>(word), &firstPartition) != 0;
        // Whoever streams the element reads its first partition word again.
        if (fseeko(file, -2, SEEK_CUR) != 0) return FreadFailure(message, known.offset);
    }
    return StreamedLength(*length, firstPartition, more) == known.length ? 0 : FileChanged(message, known.offset);
}

int ReReadKnownElement(std::FILE* file, const KnownElement& known, int swapFlag, DATA* data, int* length,
                       char* message)
{
    if (int status = ReadKnownHeader(file, known, swapFlag, length, message)) return status;
    const auto recorded = static_cast<std::size_t>(std::max<std::int64_t>(known.length, 0));
    const std::size_t most = std::min(recorded + (recorded & 1), kMaxElementBytes);
    if (int status = ReadParameters(swapFlag, file, length, data, most, message,
                                    [&] { return FileChanged(message, known.offset); }))
        return status;
    return *length == known.length ? 0 : FileChanged(message, known.offset);
}

}  // namespace cgm
