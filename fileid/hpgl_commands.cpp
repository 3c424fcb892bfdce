// The HP-GL and HP-GL/2 mnemonics and the parameter counts each accepts.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "hpgl_scan.h"

namespace fileid::hpgl {
namespace {

// Only DT changes it, only DF and IN reset it; it carries over from one file to the next.
char labelTerminator = ETX;

using Check = bool (*)(int count, const double* args);

// A group of mnemonics (blank-separated) with the parameter counts it accepts: a set of
// counts, or a check of the count and the kept values.
struct Rule {
    const char* names;
    std::uint32_t counts;
    Check check;
};

template <class... N>
constexpr std::uint32_t counts(N... n)
{
    return ((std::uint32_t(1) << n) | ...);
}

bool any(int, const double*) { return true; }
bool even(int n, const double*) { return n % 2 == 0; }
bool rf(int n, const double* a) { return n == 0 || n == 2 || (n >= 5 && std::trunc(a[2]) * std::trunc(a[3]) + 4 == n); }
bool ul(int n, const double* a) { return n == 0 || (a[0] >= 1 && a[0] <= 8); }
bool wu(int n, const double* a) { return n == 0 || (n == 1 && (a[0] == 0 || a[0] == 1)); }
bool sixes(int n, const double*) { return n > 0 && n % 6 == 0; }

constexpr Rule kCommon[] = {
    {"DF", counts(0), nullptr},
    {"IN", counts(0, 1), nullptr},
    {"IP", counts(0, 2, 4), nullptr},
    {"IW", counts(0, 4), nullptr},
    {"PG RO RP", counts(0, 1), nullptr},
    {"SC", counts(0, 4, 5, 6, 7), nullptr},
    {"AA AR", counts(3, 4), nullptr},
    {"CI", counts(1, 2), nullptr},
    {"PA PD PR PU", 0, even},
    {"EA ER RA RR", counts(2), nullptr},
    {"EP", counts(0), nullptr},
    {"EW WG", counts(3, 4), nullptr},
    {"FP PM SM SP LO SL CT EC MG NR", counts(0, 1), nullptr},
    {"FT LT", counts(0, 1, 2, 3), nullptr},
    {"CP DI DR SI SR", counts(0, 2), nullptr},
    {"DV ES PS VS LM", counts(0, 1, 2), nullptr},
    {"SA SS FR OE OH OI OP OS DC DP OD", counts(0), nullptr},
    {"DL", 0, any},
};

constexpr Rule kHpgl2[] = {
    {"IR", counts(0, 2, 4), nullptr},
    {"AT RT", counts(4, 5), nullptr},
    {"AC", counts(0, 2), nullptr},
    {"LA", counts(0, 2, 4, 6), nullptr},
    {"PW", counts(0, 1, 2), nullptr},
    {"RF", 0, rf},
    {"UL", 0, ul},
    {"WU", 0, wu},
    {"AD SD", counts(0, 2, 4, 6, 8, 10, 12, 14), nullptr},
    {"CF MC", counts(0, 1, 2), nullptr},
    {"TD MT QL ST NP TR SB PP", counts(0, 1), nullptr},
    {"BP", counts(0, 2, 4, 6, 8), nullptr},
    {"CR", counts(0, 6), nullptr},
    {"PC", counts(0, 1, 4), nullptr},
    {"SV", counts(0, 1, 2, 3), nullptr},
    {"FI FN", counts(1), nullptr},
    {"BR BZ", 0, sixes},
};

constexpr char kHpglOnly[] = "AF AH AP AS BF FS GC GM IM KY OF OG OK OO OT SG CV TL VA VN WD XT YT PT UF CA CM CS "
                             "DS IC IV OB OL PB UC OA OC";

bool named(const char* names, const char* mnemonic)
{
    for (const char* p = names; p[0] && p[1]; p += p[2] ? 3 : 2)
        if (p[0] == mnemonic[0] && p[1] == mnemonic[1]) return true;
    return false;
}

// Reads the parameters and tests them against the rule of the mnemonic's group; false when
// the mnemonic is in none of the table's groups.
template <std::size_t N>
bool accepts(const Rule (&table)[N], Scan& scan, const char* mnemonic)
{
    for (const Rule& rule : table) {
        if (!named(rule.names, mnemonic)) continue;
        double args[kKeptArgs] = {};
        const int n = scan.GetNumericArgs(args);
        if (rule.check) return rule.check(n, args);
        return n < 32 && (rule.counts >> n & 1);
    }
    return false;
}

// DT: a NUL, ENQ, ESC or ';' next restores ETX; any other character becomes the terminator
// and a mode parameter may follow.
void define_terminator(Scan& scan)
{
    const int c = scan.Peek();
    if (c == 0 || c == 5 || c == 27 || c == ';') {
        labelTerminator = ETX;
        return;
    }
    labelTerminator = char(c);
    scan.Advance();
    scan.SkipArgSeparator();
    double mode;
    scan.GetOneNumericArg(mode);
}

}  // namespace

bool IsHPGLorHPGL2Command(Scan& scan, const char* mnemonic)
{
    if (std::strcmp(mnemonic, "DT") == 0) {
        define_terminator(scan);
        return true;
    }
    if (std::strcmp(mnemonic, "LB") == 0) return scan.ReadLabel(labelTerminator);
    if (std::strcmp(mnemonic, "DF") == 0 || std::strcmp(mnemonic, "IN") == 0) labelTerminator = ETX;
    return accepts(kCommon, scan, mnemonic);
}

bool IsHPGL2Command(Scan& scan, const char* mnemonic)
{
    return std::strcmp(mnemonic, "PE") == 0 || accepts(kHpgl2, scan, mnemonic);
}

bool IsHPGLCommand(const char* mnemonic) { return named(kHpglOnly, mnemonic); }

}  // namespace fileid::hpgl
