#include "viewer/cgm_draw/hatch.h"

#include <array>

#include <QImage>

namespace viewer {
namespace {

using Rows = std::array<unsigned char, 32>;  // 16 rows of two bytes, the leftmost pixel the top bit

// A row pattern of k two-byte rows repeated down the 16 rows.
template <std::size_t K> constexpr Rows Repeat(const std::array<unsigned, K>& rows)
{
    Rows bits{};
    for (std::size_t i = 0; i < 16; ++i) {
        bits[2 * i] = static_cast<unsigned char>(rows[i % K] >> 8);
        bits[2 * i + 1] = static_cast<unsigned char>(rows[i % K] & 0xff);
    }
    return bits;
}

constexpr std::array<Rows, 6> kHatches = {
    Repeat<4>({0xFFFF, 0x0000, 0x0000, 0x0000}),
    Repeat<1>({0x1111}),
    Repeat<8>({0x0101, 0x0202, 0x0404, 0x0808, 0x1010, 0x2020, 0x4040, 0x8080}),
    Repeat<8>({0x8080, 0x4040, 0x2020, 0x1010, 0x0808, 0x0404, 0x0202, 0x0101}),
    Repeat<4>({0xFFFF, 0x1111, 0x1111, 0x1111}),
    Repeat<8>({0x8181, 0x4242, 0x2424, 0x1818, 0x1818, 0x2424, 0x4242, 0x8181}),
};

}  // namespace

const QBitmap& Hatch::getBitmap(int index)
{
    static std::array<QBitmap, 6> bitmaps;
    const int k = index >= 1 && index <= 6 ? index - 1 : 0;
    if (bitmaps[k].isNull())
        bitmaps[k] = QBitmap::fromData(QSize(16, 16), kHatches[k].data(), QImage::Format_Mono);
    return bitmaps[k];
}

}  // namespace viewer
