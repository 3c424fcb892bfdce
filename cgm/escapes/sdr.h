#pragma once
// Structured data records (SDR) of escapes and PIP traces: members of a data type, a count and
// the values.
#include <cstddef>
#include <cstdint>

namespace cgm {

struct CGM;

// SDR data types that are decoded.
enum SdrType : int {
    kSdrColorIndex = 2,
    kSdrDirectColor = 3,
    kSdrEnumerated = 5,
    kSdrInteger = 6,
    kSdrSigned8 = 8,
    kSdrSigned16 = 9,
    kSdrSigned32 = 10,
    kSdrIndex = 11,
    kSdrReal = 12,
    kSdrVdc = 16,
    kSdrUnsigned8 = 18,
    kSdrUnsigned32 = 19,
    kSdrUnsigned16 = 22,
};

// One member from the `available` bytes at `bytes`: data type (INDEX PRECISION), count (INTEGER
// PRECISION), values. Integer types fill intValues, reals (type 12, VDC when real) realValues,
// at most `capacity` values; a direct colour is three values and counts as one. count receives
// the values decoded (colours for type 3), sdrType the type. With expected > 0 and more values,
// "Expected %d items, %d available" is printed and expected are decoded; a count beyond the bytes
// present or the capacity is cut the same way. Returns the bytes the member takes (0 after an
// unsupported type or an integer precision below 8).
std::size_t ygtsdr(const std::uint8_t* bytes, std::size_t available, int* intValues, float* realValues,
                   std::size_t capacity, int* count, int expected, int* sdrType, const CGM* cgm);

// The members of one data record in turn, each as ygtsdr decodes it; a member that cannot be
// decoded ends the record.
class SdrMembers {
public:
    SdrMembers(const std::uint8_t* bytes, std::size_t available, const CGM* cgm)
        : at_(bytes), left_(available), cgm_(cgm) {}

    // The next member into intValues or realValues (ygtsdr's arguments); false when the record has
    // no more (count and type 0 when it has ended before).
    bool next(int* intValues, float* realValues, std::size_t capacity, int* count, int expected, int* sdrType);

private:
    const std::uint8_t* at_;
    std::size_t left_;
    const CGM* cgm_;
};

// Whether the values of a type decode as reals (type 12, VDC when VDC is real), not integers.
bool SdrIsReal(int type, const CGM* cgm);

// 1 for the escape identifiers of the PIP trace settings and 22 (transparent colour).
int IsPipEscape(int id);

}  // namespace cgm
