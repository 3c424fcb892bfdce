// The halftone screens: clustered dots grown in a spiral or on a lattice turned by 45 degrees,
// dispersed Bayer orders, randomised Bayer orders for frequency-modulated screening, and the
// pattern tables of pattern dithering. A screen is a ranking of the pixels of its period; the
// rank becomes a threshold by the number of grey levels the screen has.
#ifdef YDN_VIEWER_BUILD
#include "filters/halftone/tables.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace raster {
namespace {

using Ranks16 = std::array<std::array<int, 16>, 16>;

// The ink of a pixel of rank r among `levels` goes on above the level 256(r + 1)/levels - 1,
// so that a constant ink covers its share of the pixels and the last rank needs more than 255.
Threshold16 thresholds(const Ranks16& ranks, int levels)
{
    Threshold16 t{};
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) t[r][c] = uint8_t(256 * (ranks[r][c] + 1) / levels - 1);
    return t;
}

// A square dot of n x n pixels (n divides 16) growing in a spiral from the cell's middle.
Ranks16 spiral_dot(int n)
{
    static const int kRowStep[4] = {0, 1, 0, -1}, kColumnStep[4] = {1, 0, -1, 0};
    std::vector<int> cell(size_t(n * n), -1);
    int row = (n - 1) / 2, column = row, next = 0;
    const auto visit = [&] {
        if (row >= 0 && row < n && column >= 0 && column < n) cell[size_t(row * n + column)] = next++;
    };
    visit();
    // Sides of 1, 1, 2, 2, 3, 3... pixels, turning right after each; steps outside the cell count.
    int length = 1, direction = 0;
    while (next < n * n) {
        for (int side = 0; side < 2; ++side, direction = (direction + 1) % 4)
            for (int s = 0; s < length; ++s) {
                row += kRowStep[direction];
                column += kColumnStep[direction];
                visit();
            }
        ++length;
    }
    Ranks16 ranks{};
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) ranks[r][c] = cell[size_t((r % n) * n + c % n)];
    return ranks;
}

// A round dot on a lattice turned by 45 degrees, dots a pixels apart along both diagonals: in
// the turned coordinates u = x + y and v = x - y (mod 2a) one cell holds the 2a^2 pairs of
// equal parity. Ranked by distance from the dot's middle, then by angle, so that it grows round.
std::vector<int> diagonal_dot(int a)
{
    const int period = 2 * a;
    std::vector<int> order;
    for (int u = 0; u < period; ++u)
        for (int v = u % 2; v < period; v += 2) order.push_back(u * period + v);
    const auto distance = [&](int i) { return (i / period - a) * (i / period - a) + (i % period - a) * (i % period - a); };
    const auto angle = [&](int i) { return std::atan2(double(i % period - a), double(i / period - a)); };
    std::stable_sort(order.begin(), order.end(), [&](int p, int q) {
        return distance(p) != distance(q) ? distance(p) < distance(q) : angle(p) < angle(q);
    });
    std::vector<int> rank(size_t(period * period), -1);
    for (size_t r = 0; r < order.size(); ++r) rank[size_t(order[r])] = int(r);
    return rank;
}

// The rank of pixel (x, y) in a diagonal dot screen of spacing a.
int diagonal_rank(const std::vector<int>& cell, int a, int x, int y)
{
    const int period = 2 * a;
    const int u = (x + y) % period, v = ((x - y) % period + period) % period;
    return cell[size_t(u * period + v)];
}

Ranks16 diagonal_dot16(int a)
{
    const std::vector<int> cell = diagonal_dot(a);
    Ranks16 ranks{};
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) ranks[r][c] = diagonal_rank(cell, a, c, r);
    return ranks;
}

// Bayer's dispersed order of a 2^bits square: the finest 2 x 2 choice weighs most.
int bayer_rank(int x, int y, int bits)
{
    static const int kDigit[2][2] = {{0, 2}, {3, 1}};
    int rank = 0;
    for (int level = 0; level < bits; ++level) rank = rank * 4 + kDigit[(y >> level) & 1][(x >> level) & 1];
    return rank;
}

Ranks16 bayer16(int shift_x = 0, int shift_y = 0, bool transposed = false)
{
    Ranks16 ranks{};
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const int x = (c + shift_x) % 16, y = (r + shift_y) % 16;
            ranks[r][c] = transposed ? bayer_rank(y, x, 4) : bayer_rank(x, y, 4);
        }
    return ranks;
}

// Moves each required value to its place by exchanging it with the cell that holds it, so the
// table keeps its values and only their places change; cells placed before stay put.
void place_row(Threshold16& t, std::array<std::array<bool, 16>, 16>& fixed, int row, std::initializer_list<int> values)
{
    int column = 0;
    for (const int value : values) {
        bool moved = false;
        for (int r = 0; r < 16 && !moved; ++r)
            for (int c = 0; c < 16 && !moved; ++c)
                if (!fixed[r][c] && t[r][c] == value && !(r == row && c == column)) {
                    std::swap(t[r][c], t[row][column]);
                    moved = true;
                }
        fixed[row][column++] = true;
    }
}

uint32_t mix(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// A Bayer order of 128 x 128 whose 2 x 2 choice at every level is drawn afresh for every cell
// of that level: still one pixel of four at each level, so every aligned square of a power of
// two takes its share of ink, but without Bayer's regular texture. The draw keeps the first two
// choices on one diagonal, so that the dots stay apart.
void stochastic_screen(Stochastic128& t, uint32_t seed)
{
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            int rank = 0;
            for (int level = 0; level < 7; ++level) {
                const uint32_t h = mix(seed ^ mix(uint32_t(level) * 0x9e3779b9U ^ mix(uint32_t(x >> (level + 1)) << 8 ^
                                                                                       uint32_t(y >> (level + 1)))));
                const int bx = (x >> level) & 1, by = (y >> level) & 1;
                const bool on_main = bx == by;  // the diagonal of (0, 0) and (1, 1)
                const bool first_pair = on_main == bool(h & 1);
                const int within = (on_main ? by : bx) ^ int((h >> (first_pair ? 1 : 2)) & 1);
                rank = rank * 4 + (first_pair ? 0 : 2) + within;
            }
            // 1 to 255: white never inks and full ink covers every pixel.
            t[size_t(y)][size_t(x)] = uint8_t(1 + rank * 255 / (128 * 128));
        }
}

// Pattern rows from a ranking of the 16 x 16 pixels and the number of them that level L inks.
template <class Rank, class Count>
void pattern_table(PatternTable& t, Rank rank, Count count)
{
    for (int level = 0; level < 256; ++level) {
        const int inked = count(level);
        for (int r = 0; r < 16; ++r) {
            uint16_t word = 0;
            for (int c = 0; c < 16; ++c)
                if (rank(r, c) < inked) word = uint16_t(word | 1U << c);
            t[size_t(level)][size_t(r)] = word;
        }
    }
}

template <class Table, void (*Make)(Table&)>
const Table& made_once()
{
    static Table table;
    static const bool made = (Make(table), true);
    (void)made;
    return table;
}

}  // namespace

const Threshold16& d_array200_4()
{
    static const Threshold16 t = thresholds(spiral_dot(4), 16);
    return t;
}

// The 400 dpi twins keep the dot size of the 200 dpi screens: cells of twice the pixels.
const Threshold16& d_array400_4()
{
    static const Threshold16 t = thresholds(spiral_dot(8), 64);
    return t;
}

const Threshold16& d_array200_5()
{
    static const Threshold16 t = thresholds(diagonal_dot16(4), 32);
    return t;
}

const Threshold16& d_array400_5()
{
    static const Threshold16 t = thresholds(diagonal_dot16(8), 128);
    return t;
}

const Threshold16& d_array200_8()
{
    static const Threshold16 t = thresholds(spiral_dot(8), 64);
    return t;
}

const Threshold16& d_array400_8()
{
    static const Threshold16 t = thresholds(spiral_dot(16), 256);
    return t;
}

// Dispersed: 255 distinct thresholds 0 to 254 (0 twice), with its first two rows' beginnings
// as the plotters' own screen has them.
const Threshold16& d_array200_16()
{
    static const Threshold16 t = [] {
        Ranks16 ranks = bayer16();
        Threshold16 table{};
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) table[r][c] = uint8_t(ranks[r][c] * 255 / 256);
        std::array<std::array<bool, 16>, 16> fixed{};
        place_row(table, fixed, 0, {70, 219, 139, 107, 75, 211, 132, 100});
        place_row(table, fixed, 1, {187, 27, 59, 251, 179, 19, 51, 243});
        return table;
    }();
    return t;
}

const Threshold16& d_array400_16()
{
    static const Threshold16 t = thresholds(bayer16(), 256);
    return t;
}

const Threshold16& d_array_fop_400()
{
    static const Threshold16 t = [] {
        Ranks16 ranks{};
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) ranks[r][c] = bayer_rank(c % 8, r % 8, 3);
        return thresholds(ranks, 64);
    }();
    return t;
}

// The four Bayer screens are one order moved or turned, so the inks' first dots fall apart.
const Threshold16& Bayer_C()
{
    static const Threshold16 t = thresholds(bayer16(0, 0, true), 256);
    return t;
}

const Threshold16& Bayer_M()
{
    static const Threshold16 t = thresholds(bayer16(1, 0), 256);
    return t;
}

const Threshold16& Bayer_Y()
{
    static const Threshold16 t = thresholds(bayer16(0, 1), 256);
    return t;
}

const Threshold16& Bayer_K()
{
    static const Threshold16 t = [] {
        Threshold16 table = thresholds(bayer16(), 256);
        std::array<std::array<bool, 16>, 16> fixed{};
        place_row(table, fixed, 0, {96, 144, 80, 172, 108, 156, 92, 163});
        return table;
    }();
    return t;
}

namespace {
void make_stochastic_c(Stochastic128& t) { stochastic_screen(t, 0x43u); }
void make_stochastic_m(Stochastic128& t) { stochastic_screen(t, 0x4du); }
void make_stochastic_y(Stochastic128& t) { stochastic_screen(t, 0x59u); }
void make_stochastic_k(Stochastic128& t) { stochastic_screen(t, 0x4bu); }

// A clustered screen of large round dots, 18 pixels apart along the diagonals (period 36,
// which divides 504), 648 steps of ink from 1 to 255.
void make_poster(Poster504& t)
{
    constexpr int a = 18, levels = 2 * a * a;
    const std::vector<int> cell = diagonal_dot(a);
    for (int y = 0; y < 504; ++y)
        for (int x = 0; x < 504; ++x) t[size_t(y)][size_t(x)] = uint8_t(1 + diagonal_rank(cell, a, x, y) * 255 / levels);
}

// Clustered 4 x 4 dots for 400 dpi, grown from the cell's middle, the cells taking turns in
// Bayer's order; the plotter's dots spread, so half ink sets 3 of 16 pixels and the rest of
// the pixels come in over the upper half of the levels.
void make_dith400_9(PatternTable& t)
{
    static const int kGrowth[16] = {5, 6, 9, 10, 1, 2, 4, 8, 7, 11, 13, 14, 0, 3, 12, 15};  // row * 4 + column
    int step[16] = {};
    for (int i = 0; i < 16; ++i) step[kGrowth[i]] = i;
    pattern_table(
        t, [&](int r, int c) { return step[(r % 4) * 4 + c % 4] * 16 + bayer_rank(c / 4, r / 4, 2); },
        [](int level) { return level <= 128 ? (level * 48 + 64) / 128 : 48 + ((level - 128) * 208 + 63) / 127; });
}

// Dispersed dots for 200 dpi, the ink's share of the pixels at every level.
void make_dither_fop_200(PatternTable& t)
{
    pattern_table(
        t, [](int r, int c) { return bayer_rank(c, r, 4); }, [](int level) { return (level * 256 + 127) / 255; });
}
}  // namespace

const Stochastic128& stochastic_c() { return made_once<Stochastic128, make_stochastic_c>(); }
const Stochastic128& stochastic_m() { return made_once<Stochastic128, make_stochastic_m>(); }
const Stochastic128& stochastic_y() { return made_once<Stochastic128, make_stochastic_y>(); }
const Stochastic128& stochastic_k() { return made_once<Stochastic128, make_stochastic_k>(); }
const Poster504& matrix() { return made_once<Poster504, make_poster>(); }
const PatternTable& dith400_9() { return made_once<PatternTable, make_dith400_9>(); }
const PatternTable& dither_fop_200() { return made_once<PatternTable, make_dither_fop_200>(); }

}  // namespace raster
#endif
