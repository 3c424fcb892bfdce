#pragma once
// The plotter configuration record that ydesk writes before each request (yrdefault.cfg in
// the program directory): 2816 bytes, all zero except twelve big-endian 32-bit words.
#include <cstddef>
#include <string>

namespace ydesk {

inline constexpr std::size_t kPlotterRecordSize = 2816;

// The record for a resolution (dots per inch) and a printable width and length (inches);
// a length of 0 (roll paper) gives 600 inches. Each word is clamped to 0 .. 2^32 - 1 and a
// value that is not a number gives 0.
std::string PlotterRecord(double resolution, double width, double length);

}  // namespace ydesk
