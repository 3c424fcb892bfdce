// Reading helpers of identification, with its own failure contract and messages.
#include <bit>
#include <sys/types.h>

#include "cgm/ident/ident.h"
#include "cgm/stream/bytes.h"
#include "cgm/stream/decode.h"

namespace cgm::ident {

// A count of 0 or less reads nothing and succeeds. Otherwise a short read gives the message, with
// the stream's position after the attempt.
int ReadVerify(void* buffer, int count, std::FILE* stream, int swapFlag, char* message)
{
    if (count <= 0 || ReadStandard(buffer, static_cast<std::size_t>(count), stream, swapFlag) ==
                          static_cast<std::size_t>(count))
        return 1;
    return ReadFailure(count, stream, message);
}

int ReadFailure(int count, std::FILE* stream, char* message)
{
    std::snprintf(message, kIdentTextSize, "%%YDN-F-ERROR, reading %d bytes, offset %lld", count,
                  static_cast<long long>(ftello(stream)));
    return 0;
}

// A size or count of 0 or less does nothing.
void Swap(int size, int count, const void* source, void* destination)
{
    if (size > 0 && count > 0)
        ReverseEach(static_cast<std::size_t>(size), source, destination, static_cast<std::size_t>(count));
}

int IsBigEndian() { return std::endian::native == std::endian::big; }

// Decoded in the identification voice, so a failure reports through identification's messages.
int GetRPI(const std::uint8_t* parameters, std::size_t available, int integerPrecision)
{
    return ReadRealPrecision(parameters, available, integerPrecision, Voice::Identification);
}

}  // namespace cgm::ident
