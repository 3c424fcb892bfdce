#pragma once
// The Intergraph and Autotrol files of the tests, built from the fixtures by the byte builders:
// every data type and layout, each with the pixels it must give. The tests read them; the
// program write_built_files writes them out as fuzz seeds.
#include <ostream>
#include <string>
#include <vector>

#include "pnm.h"

namespace bytetest {

struct BuiltFile {
    std::string name;
    std::string bytes;
    rtltest::Pnm expected;  // a bitmap (P4) for bilevel rows, else RGB (P6)
};
inline void PrintTo(const BuiltFile& f, std::ostream* os)
{
    *os << f.name;
}

// From the fixtures in `data` (the raster tests' data folder, ending in '/').
std::vector<BuiltFile> intergraph_files(const std::string& data);
std::vector<BuiltFile> autotrol_files(const std::string& data);

// A bitmap's rows as Autotrol rows of 8-bit runs: none for a white row, 0 0 for a black one;
// longer runs go on after an empty run of the other colour, and on every other row a last
// white run is left for the reader to complete.
std::vector<std::string> autotrol_rows(const rtltest::Pnm& bitmap);

}  // namespace bytetest
