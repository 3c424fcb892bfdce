#pragma once
// Threshold and pattern tables of the halftone filters. Each is made by its rule on first use
// and kept for the process; the shapes and indexing are those the filters rely on.
#ifdef YDN_VIEWER_BUILD
#include <array>
#include <cstdint>

namespace raster {

// [row mod 16][column mod 16]; an ink sets its bit when its value is above the threshold.
using Threshold16 = std::array<std::array<uint8_t, 16>, 16>;
// [row mod 128][column mod 128]; an ink sets its bit when its value is at least the entry.
using Stochastic128 = std::array<std::array<uint8_t, 128>, 128>;
// [row mod 504][column mod 504]; as the stochastic screens.
using Poster504 = std::array<std::array<uint8_t, 504>, 504>;
// [ink level][row mod 16]; bit (column mod 16), counted from the least significant, is ink.
using PatternTable = std::array<std::array<uint16_t, 16>, 256>;

// Ordered dither, one table for all inks, by expand type and resolution.
const Threshold16& d_array200_4();
const Threshold16& d_array400_4();
const Threshold16& d_array200_5();
const Threshold16& d_array400_5();
const Threshold16& d_array200_8();
const Threshold16& d_array400_8();
const Threshold16& d_array200_16();
const Threshold16& d_array400_16();
const Threshold16& d_array_fop_400();
// Bayer screens with under-colour removal, one per ink.
const Threshold16& Bayer_C();
const Threshold16& Bayer_M();
const Threshold16& Bayer_Y();
const Threshold16& Bayer_K();
// Frequency-modulated screens, one per ink.
const Stochastic128& stochastic_c();
const Stochastic128& stochastic_m();
const Stochastic128& stochastic_y();
const Stochastic128& stochastic_k();
// The poster screen.
const Poster504& matrix();
// Pattern dithering.
const PatternTable& dith400_9();
const PatternTable& dither_fop_200();

}  // namespace raster
#endif
