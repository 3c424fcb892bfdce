// METAFILE DEFAULTS REPLACEMENT: a list of elements that set the defaults of every picture.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cgm/attributes/attribute.h"
#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/bytes.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/data.h"
#include "cgm/stream/header.h"
#include "cgm/stream/memory.h"

namespace cgm {

namespace {

constexpr int kDefaultsReplacementId = 12;

// Gives the copy back through Free, the counterpart of yMalloc, on every return path, including
// the early returns from the loop.
struct FreeCopy {
    void operator()(std::uint8_t* p) const { Free(p); }
};

void RunsPast(std::size_t left)
{
    std::printf("%%YQB-W-MDR, Defaults replacement element runs past the list (%d bytes left).\n",
                static_cast<int>(left));
}

}  // namespace

int MetafileDefaults(int length, DATA* data, CGM* cgm, HashTables* hash, char* message)
{
    // The embedded elements are decoded through the element area, so the list is copied apart.
    void* block;
    // A failed allocation returns 2, which ends the scan.
    if (yMalloc(&block, length, 1, message)) return 2;
    const std::unique_ptr<std::uint8_t, FreeCopy> copy(static_cast<std::uint8_t*>(block));
    const auto size = static_cast<std::size_t>(length);
    std::memcpy(copy.get(), data->element, size);
    for (std::size_t at = 0; at < size;) {
        // Fewer than two bytes cannot hold an element header, so the rest of the list is reported
        // and dropped.
        if (size - at < 2) {
            RunsPast(size - at);
            break;
        }
        int elementClass, id, parameters;
        GetClassElementOctets(static_cast<int>(Word16(copy.get() + at)), &elementClass, &id, &parameters);
        at += 2;
        if (parameters == kLongForm) {
            if (size - at < 2) {
                RunsPast(size - at);
                break;
            }
            // Long form: the next word holds the length; its top bit is masked off.
            parameters = static_cast<int>(Word16(copy.get() + at) & 0x7fff);
            at += 2;
        }
        const auto n = static_cast<std::size_t>(parameters);
        // A length longer than the bytes left stops the list, so the copy is never read past its
        // end.
        if (n > size - at) {
            RunsPast(size - at);
            break;
        }
        // The parameters go into the element area, where every handler reads them; this overwrites
        // the original list, which is why the loop walks the copy.
        std::memcpy(data->element, copy.get() + at, n);
        // Parameters are padded to an even length: 5 bytes advance 6. The min stops the last pad
        // byte from moving at past size.
        at = std::min(size, at + n + (n & 1));
        int status = 0;
        switch (elementClass) {
        case 0: break;
        case 1:
            // A nested list is refused; class 1 and class 2 results are not checked, so only
            // Control and Attribute can stop the list.
            if (id == kDefaultsReplacementId)
                std::printf("%%YQB-W-MDR, Defaults replacement inside a defaults replacement ignored.\n");
            else
                MetafileDescriptor(id, parameters, data, cgm, hash, message);
            break;
        case 2: PictureDescriptor(id, parameters, data, cgm, hash, message); break;
        case 3: status = Control(id, parameters, data, cgm, hash, message); break;
        case 5: status = Attribute(id, parameters, data, cgm, hash, message); break;
        default: UndefinedClass(); break;
        }
        // The first non-zero status ends the loop, and the copy is still freed.
        if (status) return status;
    }
    return 0;
}

}  // namespace cgm
