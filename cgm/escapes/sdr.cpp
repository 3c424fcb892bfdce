/*
 * Decodes the members of structured data records: each member is a type, a count, and that many
 * items packed at the type's precision. FormOf maps a type to its storage using the metafile's
 * current precisions. ygtsdr reads one member, clamps its count to the bytes present, the expected
 * number and the output room, and returns the bytes the whole member takes. SdrMembers::next steps
 * through a record with that size. IsPipEscape lists the escape ids whose data record is handled
 * as PIP.
 */
#include "cgm/escapes/sdr.h"

#include <algorithm>
#include <cstdio>

#include "cgm/state/cgm.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/values.h"

namespace cgm {

namespace {

// How a type's values are stored: integers of a precision, or reals of a precision index.
struct Form {
    bool supported;
    bool real;
    int bits;         // integers; bytes x 8 of one real
    int isSigned;
    int precisionIndex;
    int components;   // values that make one counted item
};

Form FormOf(int type, const CGM* cgm)
{
    const auto integer = [](int bits, int isSigned, int components = 1) { return Form{true, false, bits, isSigned, 0, components}; };
    // A real's bits are 8 times its byte size, so items can be counted from bits.
    const auto real = [](int index) { return Form{true, true, static_cast<int>(8 * RealBytes(index)), 0, index, 1}; };
    switch (type) {
    case kSdrColorIndex: return integer(cgm->colorIndexPrecision, 0);
    case kSdrDirectColor: return integer(cgm->colorPrecision, 0, 3);
    case kSdrEnumerated: return integer(cgm->enumeratedPrecision, 1);
    case kSdrInteger: return integer(cgm->integerPrecision, 1);
    case kSdrSigned8: return integer(8, 1);
    case kSdrSigned16: return integer(16, 1);
    case kSdrSigned32: return integer(32, 1);
    case kSdrIndex: return integer(cgm->indexPrecision, 1);
    case kSdrReal: return real(cgm->realPrecision);
    // A VDC type of 1 reads as reals. Any other VDC type reads as integers.
    case kSdrVdc: return cgm->vdcType == 1 ? real(cgm->vdcRealPrecision) : integer(cgm->vdcIntegerPrecision, 1);
    case kSdrUnsigned8: return integer(8, 0);
    case kSdrUnsigned16: return integer(16, 0);
    case kSdrUnsigned32: return integer(32, 0);
    // Unknown types give an all-false form, which ygtsdr rejects.
    default: return Form{};
    }
}

void Expected(long long expected, long long available)
{
    std::printf("%%YQB-W-SDR, Expected %lld items, %lld available\n", expected, available);
}

}  // namespace

bool SdrIsReal(int type, const CGM* cgm) { return FormOf(type, cgm).real; }

std::size_t ygtsdr(const std::uint8_t* bytes, std::size_t available, int* intValues, float* realValues,
                   std::size_t capacity, int* count, int expected, int* sdrType, const CGM* cgm)
{
    *count = 0;
    ParamCursor in{bytes, available};
    *sdrType = in.integer(cgm->indexPrecision, 1);
    // A negative count is treated as zero items.
    const int announced = std::max(in.integer(cgm->integerPrecision, 1), 0);
    const std::size_t header = available - in.left;
    const Form form = FormOf(*sdrType, cgm);
    if (!form.supported) {
        std::printf("%%YQB-W-ESC, Unsupported data type in sdr: %d\n", *sdrType);
        return 0;
    }
    // Returning 0 here makes SdrMembers::next drop the rest of the record.
    if (!form.real && form.bits < 8) {
        std::printf("%%YQB-W-SDR, Precision < 8 (%d) in sdr\n", form.bits);
        return 0;
    }
    // Items present: bounded by the bytes that follow the header.
    const std::uint64_t itemBits = static_cast<std::uint64_t>(form.bits) * static_cast<std::uint64_t>(form.components);
    // For example, with 10 bytes left, direct colour at 8 bits gives itemBits 24 and 80 / 24 = 3
    // items present.
    const std::uint64_t present = itemBits ? static_cast<std::uint64_t>(in.left) * 8 / itemBits : 0;
    std::uint64_t items = static_cast<std::uint64_t>(announced);
    if (items > present) {
        Expected(announced, static_cast<long long>(present));
        items = present;
    }
    // Covers every item present, not just those decoded, so the next member starts after this one.
    const std::uint64_t consumed = header + items * itemBits / 8;
    std::uint64_t decode = items;
    // An expected count of 0 or less sets no limit.
    if (expected > 0 && decode > static_cast<std::uint64_t>(expected)) {
        Expected(expected, static_cast<long long>(decode));
        decode = static_cast<std::uint64_t>(expected);
    }
    // Capacity counts values, so it is divided into items. For example, capacity 3 for direct
    // colour gives room for 1 item.
    const std::uint64_t room = capacity / static_cast<std::size_t>(form.components);
    if (decode > room) {
        Expected(static_cast<long long>(room), static_cast<long long>(decode));
        decode = room;
    }
    int values = static_cast<int>(decode * static_cast<std::uint64_t>(form.components));
    if (form.real) GetDoubles(in.at, in.left, values, realValues, form.precisionIndex);
    else ygtint(in.at, in.left, &values, intValues, form.bits, form.isSigned);
    *count = static_cast<int>(decode);
    return static_cast<std::size_t>(consumed);
}

bool SdrMembers::next(int* intValues, float* realValues, std::size_t capacity, int* count, int expected,
                      int* sdrType)
{
    *count = 0;
    *sdrType = 0;
    if (left_ == 0) return false;
    const std::size_t used = ygtsdr(at_, left_, intValues, realValues, capacity, count, expected, sdrType, cgm_);
    // A failed member consumes all remaining bytes, which ends the walk.
    const std::size_t step = used == 0 ? left_ : std::min(used, left_);
    at_ += step;
    left_ -= step;
    return used != 0;
}

int IsPipEscape(int id)
{
    switch (id) {
    case 22:
    case -3000: case -3001: case -3002: case -3003:
    case -3010:
    case -3020: case -3021: case -3022: case -3023: case -3024: case -3025: case -3026:
    case -3030: case -3031: case -3032: case -3033: case -3034: case -3035:
    case -3040: case -3041:
    // Id 22 is listed here but decoded by Escape as the transparent colour, not passed to
    // PipEscape.
    case -3050: case -3051: return 1;
    default: return 0;
    }
}

}  // namespace cgm
