#include "ydesk/plotter_record.h"

#include <cmath>
#include <cstdint>

namespace ydesk {

namespace {

// Unknown sizes (-1.0) and margins wider than the paper give negative values; converting
// those, or NaN, to an unsigned word would be undefined.
std::uint32_t Word(double value) {
  if (std::isnan(value) || value <= 0.0) return 0;
  if (value >= 4294967295.0) return 0xffffffffu;
  return static_cast<std::uint32_t>(value);
}

void PutWord(std::string& record, std::size_t index, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    record[4 * index + i] = static_cast<char>(value >> (24 - 8 * i) & 0xff);
}

}  // namespace

std::string PlotterRecord(double resolution, double width, double length) {
  const double words[12] = {
      0,
      3,
      resolution,
      width * resolution / 8,
      length == 0.0 ? resolution * 600 : length * resolution,
      0,
      1,
      resolution,
      6,
      3,
      21,
      2,
  };
  std::string record(kPlotterRecordSize, '\0');
  for (std::size_t i = 0; i < 12; ++i) PutWord(record, i, Word(words[i]));
  return record;
}

}  // namespace ydesk
