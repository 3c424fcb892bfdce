// Default gamma per plotter make from "gamma.dft" in the program directory.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "plotter_config.h"
#include "stdio_file.h"
#include "textscan.h"

namespace raster {
namespace {

// A resolution of exactly 390 still takes the low value.
constexpr int kHighResolution = 390;  // above it the second gamma of a line applies

struct Universal {
    // These built-in values are kept when the file has no valid make-0 line.
    double low = 2.0;
    double high = 2.5;
    double at(int resolution) const { return resolution > kHighResolution ? high : low; }
};

// Returns false only at end of file with nothing read, so a last line without a newline still
// counts.
bool read_line(FILE* file, std::string* line)
{
    line->clear();
    int c;
    while ((c = std::fgetc(file)) != EOF && c != '\n') line->push_back(char(c));
    return c != EOF || !line->empty();
}

// The make-0 line: both values must be given and non-zero.
void read_universal(const char* text, Universal* universal)
{
    // Needs both numbers; if either fails to parse, both fall back to the built-ins.
    const char* p = parseDouble(text, &universal->low);
    if (p && parseDouble(p, &universal->high)) return;
    *universal = Universal{};
    std::fprintf(stderr, "%%READGAMMA-I-DFTGAMMA, Universal default Gamma values not properly specified \n");
    std::fprintf(stderr, "%%READGAMMA-I-DFTGAMMA, Use built-in default values as Universal default.\n");
}

double make_gamma(const char* text, int make, int resolution, const Universal& universal)
{
    double low = 0, high = 0;
    const char* p = parseDouble(text, &low);
    if (!p) {
        std::fprintf(stderr, "%%READGAMMA-I-PLOTTER, Plotter make found,\n");
        std::fprintf(stderr, "%%READGAMMA-I-PLOTTER, but default Gamma values not properly specified,\n");
        std::fprintf(stderr, "%%READGAMMA-I-PLOTTER, using universal default.\n");
        return universal.at(resolution);
    }
    const bool high_resolution = resolution > kHighResolution;
    // A high-resolution plotter whose line gives only one value uses that value for both.
    if (!parseDouble(p, &high) && high_resolution) high = low;
    const double gamma = high_resolution ? high : low;
    // Only values from 0 to 100 are accepted; others fall back to the universal value for the
    // resolution.
    if (gamma < 0.0 || gamma > 100.0) {
        std::fprintf(stderr, "%%READGAMMA-I-DFTGAMMA, Default Gamma Value %2.6f for plotter %d is out of range!\n", gamma,
                     make);
        std::fprintf(stderr, "%%READGAMMA-I-DFTGAMMA, Using universal default instead.\n");
        return universal.at(resolution);
    }
    return gamma;
}

}  // namespace

int GetDefaultGammaValue(int make, double* gamma, int resolution)
{
    Universal universal;
    const char* directory = std::getenv("YDNPRG");
    // Without YDNPRG, the caller picks its own fallback, as add_gamma does from the resolution.
    if (!directory) return -1;
    // The directory is joined with no separator, so YDNPRG must end with one.
    const std::string path = std::string(directory) + "gamma.dft";
    const StdioFile file = open_stdio(path.c_str(), "r");
    if (!file) {
        std::fprintf(stderr, "%%READGAMMA-F-OPEN, open YDN Default Gamma Value file failed!\n");
        std::fprintf(stderr, "%%READGAMMA-I-FILNAM, Default Gamma Value file: %s\n", "gamma.dft");
        return -1;
    }
    std::string line;
    while (read_line(file.get(), &line)) {
        if (IsBlankLine(line.c_str()) || firstchar(line.c_str(), nullptr) == '#') continue;
        long m;
        const char* rest = parseInteger(line.c_str(), &m);
        // The first line for the wanted make wins. Only make-0 lines above it have set the
        // universal values it may fall back to, and a request for make 0 itself is handled by this
        // branch.
        if (m == make) {
            *gamma = make_gamma(rest, make, resolution, universal);
            return 0;
        }
        if (m == 0) read_universal(rest, &universal);
    }
    std::fprintf(stderr, "%%READGAMMA-I-DFTGAMMA, Cannot find plotter make: %d\n", make);
    std::fprintf(stderr, "%%READGAMMA-I-DFTGAMMA, Using Universal default Gamma values.\n");
    *gamma = universal.at(resolution);
    return 0;
}

}  // namespace raster
