// Code tables of the Group 4 decoder: every code word of a colour, grouped by length, with an
// index from each length to its group so that a lookup searches only words of that length.
#include "readers/g4_codes.h"

#include <array>
#include <cstddef>

namespace raster {
namespace {

// A code word as written text, before make_table turns it into a G4Code.
struct Word {
    const char* bits;  // the code word, most significant bit first
    int16_t run;
};

// A parsed code word: its value, its bit count and the run length it stands for.
struct G4Code {
    uint16_t code;
    int16_t length;
    int16_t run;
};

// Where the code words of one length begin in CodeTable::codes, and how many there are.
struct G4Index {
    uint16_t first;
    int16_t count;  // -1: no code word of this length
};

// Terminating words for runs 0 to 63, then make-up words for multiples of 64 up to 1728: 91 in
// all, as in kBlackWords.
constexpr Word kWhiteWords[] = {
    {"00110101", 0}, {"000111", 1}, {"0111", 2}, {"1000", 3}, {"1011", 4}, {"1100", 5}, {"1110", 6},
    {"1111", 7}, {"10011", 8}, {"10100", 9}, {"00111", 10}, {"01000", 11}, {"001000", 12},
    {"000011", 13}, {"110100", 14}, {"110101", 15}, {"101010", 16}, {"101011", 17},
    {"0100111", 18}, {"0001100", 19}, {"0001000", 20}, {"0010111", 21}, {"0000011", 22},
    {"0000100", 23}, {"0101000", 24}, {"0101011", 25}, {"0010011", 26}, {"0100100", 27},
    {"0011000", 28}, {"00000010", 29}, {"00000011", 30}, {"00011010", 31}, {"00011011", 32},
    {"00010010", 33}, {"00010011", 34}, {"00010100", 35}, {"00010101", 36}, {"00010110", 37},
    {"00010111", 38}, {"00101000", 39}, {"00101001", 40}, {"00101010", 41}, {"00101011", 42},
    {"00101100", 43}, {"00101101", 44}, {"00000100", 45}, {"00000101", 46}, {"00001010", 47},
    {"00001011", 48}, {"01010010", 49}, {"01010011", 50}, {"01010100", 51}, {"01010101", 52},
    {"00100100", 53}, {"00100101", 54}, {"01011000", 55}, {"01011001", 56}, {"01011010", 57},
    {"01011011", 58}, {"01001010", 59}, {"01001011", 60}, {"00110010", 61}, {"00110011", 62},
    {"00110100", 63},
    {"11011", 64}, {"10010", 128}, {"010111", 192}, {"0110111", 256}, {"00110110", 320},
    {"00110111", 384}, {"01100100", 448}, {"01100101", 512}, {"01101000", 576}, {"01100111", 640},
    {"011001100", 704}, {"011001101", 768}, {"011010010", 832}, {"011010011", 896},
    {"011010100", 960}, {"011010101", 1024}, {"011010110", 1088}, {"011010111", 1152},
    {"011011000", 1216}, {"011011001", 1280}, {"011011010", 1344}, {"011011011", 1408},
    {"010011000", 1472}, {"010011001", 1536}, {"010011010", 1600}, {"011000", 1664},
    {"010011011", 1728},
};

constexpr Word kBlackWords[] = {
    {"0000110111", 0}, {"010", 1}, {"11", 2}, {"10", 3}, {"011", 4}, {"0011", 5}, {"0010", 6},
    {"00011", 7}, {"000101", 8}, {"000100", 9}, {"0000100", 10}, {"0000101", 11}, {"0000111", 12},
    {"00000100", 13}, {"00000111", 14}, {"000011000", 15}, {"0000010111", 16}, {"0000011000", 17},
    {"0000001000", 18}, {"00001100111", 19}, {"00001101000", 20}, {"00001101100", 21},
    {"00000110111", 22}, {"00000101000", 23}, {"00000010111", 24}, {"00000011000", 25},
    {"000011001010", 26}, {"000011001011", 27}, {"000011001100", 28}, {"000011001101", 29},
    {"000001101000", 30}, {"000001101001", 31}, {"000001101010", 32}, {"000001101011", 33},
    {"000011010010", 34}, {"000011010011", 35}, {"000011010100", 36}, {"000011010101", 37},
    {"000011010110", 38}, {"000011010111", 39}, {"000001101100", 40}, {"000001101101", 41},
    {"000011011010", 42}, {"000011011011", 43}, {"000001010100", 44}, {"000001010101", 45},
    {"000001010110", 46}, {"000001010111", 47}, {"000001100100", 48}, {"000001100101", 49},
    {"000001010010", 50}, {"000001010011", 51}, {"000000100100", 52}, {"000000110111", 53},
    {"000000111000", 54}, {"000000100111", 55}, {"000000101000", 56}, {"000001011000", 57},
    {"000001011001", 58}, {"000000101011", 59}, {"000000101100", 60}, {"000001011010", 61},
    {"000001100110", 62}, {"000001100111", 63},
    {"0000001111", 64}, {"000011001000", 128}, {"000011001001", 192}, {"000001011011", 256},
    {"000000110011", 320}, {"000000110100", 384}, {"000000110101", 448}, {"0000001101100", 512},
    {"0000001101101", 576}, {"0000001001010", 640}, {"0000001001011", 704}, {"0000001001100", 768},
    {"0000001001101", 832}, {"0000001110010", 896}, {"0000001110011", 960}, {"0000001110100", 1024},
    {"0000001110101", 1088}, {"0000001110110", 1152}, {"0000001110111", 1216},
    {"0000001010010", 1280}, {"0000001010011", 1344}, {"0000001010100", 1408},
    {"0000001010101", 1472}, {"0000001011010", 1536}, {"0000001011011", 1600},
    {"0000001100100", 1664}, {"0000001100101", 1728},
};

// The extended make-up codes and EOL, shared by both colours.
constexpr Word kSharedWords[] = {
    {"00000001000", 1792}, {"00000001100", 1856}, {"00000001101", 1920}, {"000000010010", 1984},
    {"000000010011", 2048}, {"000000010100", 2112}, {"000000010101", 2176}, {"000000010110", 2240},
    {"000000010111", 2304}, {"000000011100", 2368}, {"000000011101", 2432}, {"000000011110", 2496},
    {"000000011111", 2560}, {"000000000001", kG4Eol},
};

// 91 words of one colour plus the 14 shared ones; make_table's static_assert fails the build if
// either list changes size.
constexpr size_t kWords = 105;

// The codes sorted by increasing length, and one index entry for each length from 0 to
// kG4MaxCodeLength.
struct CodeTable {
    std::array<G4Code, kWords> codes{};
    std::array<G4Index, kG4MaxCodeLength + 1> index{};
};

// Reads the bits text most significant bit first into a number and counts its length: "0111" gives
// 0, 1, 3, 7, so code 7 of length 4. A run of zeros keeps the value 0 but still adds to the
// length, which is why a lookup needs both.
constexpr G4Code parse(const Word& word)
{
    G4Code code{0, 0, word.run};
    for (const char* bit = word.bits; *bit; ++bit) {
        code.code = uint16_t(code.code << 1 | (*bit == '1'));
        ++code.length;
    }
    return code;
}

// Both colour tables are built here from the word lists, grouped by increasing length.
template <size_t N>
constexpr CodeTable make_table(const Word (&own)[N])
{
    // Each colour list must fill exactly kWords entries, so `all` has no unused zero-length slots.
    static_assert(N + std::size(kSharedWords) == kWords);
    std::array<G4Code, kWords> all{};
    size_t n = 0;
    for (const Word& w : own) all[n++] = parse(w);
    for (const Word& w : kSharedWords) all[n++] = parse(w);

    CodeTable table;
    size_t next = 0;
    // Every length gets an index entry, even one with no words, so g4_code_run can index any
    // length up to kG4MaxCodeLength without a check. Within a length, words keep their list order:
    // own words first, shared words after.
    for (int length = 0; length <= kG4MaxCodeLength; ++length) {
        table.index[length] = {uint16_t(next), -1};
        for (const G4Code& c : all) {
            if (c.length != length) continue;
            table.codes[next++] = c;
            // The count starts at -1 for an empty group and jumps to 1 at the first word, never 0.
            int16_t& count = table.index[length].count;
            count = int16_t(count < 0 ? 1 : count + 1);
        }
    }
    return table;
}

// Both tables are built while compiling, so a lookup does no setup at run time.
constexpr CodeTable kWhite = make_table(kWhiteWords);
constexpr CodeTable kBlack = make_table(kBlackWords);

// Counts the words the index reaches; a word longer than kG4MaxCodeLength (or of length 0) lands
// in no group and makes this total fall short of kWords.
constexpr size_t indexed(const CodeTable& table)
{
    size_t n = 0;
    for (const G4Index& group : table.index) n += group.count < 0 ? 0 : size_t(group.count);
    return n;
}
static_assert(indexed(kWhite) == kWords && indexed(kBlack) == kWords, "every code word is 2 to 13 bits long");

}  // namespace

// The caller passes the bits read so far as a number with their count, and the lookup matches
// both. White "0111" (value 7, length 4) gives run 2, while "000111" (also value 7, length 6)
// gives run 1. The EOL word yields kG4Eol, and a length with no match yields kG4NoCode.
int g4_code_run(bool black, int length, uint32_t code)
{
    if (length < 0 || length > kG4MaxCodeLength) return kG4NoCode;
    const CodeTable& table = black ? kBlack : kWhite;
    const G4Index& group = table.index[length];
    // A count of -1 skips the loop, so an empty group falls through to kG4NoCode; otherwise the
    // words of that length are searched in order and the first equal value wins.
    for (int i = 0; i < group.count; ++i) {
        const G4Code& c = table.codes[group.first + i];
        if (c.code == code) return c.run;
    }
    return kG4NoCode;
}

}  // namespace raster
