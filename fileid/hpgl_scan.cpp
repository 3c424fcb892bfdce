/*
 * Holds the first bytes of a file, up to kSampleSize, and walks one position through them for the
 * HP-GL command tests: separators, a two-letter mnemonic, comma- or blank-separated numbers, and
 * labels up to a terminator. Peek answers NUL past the end and Advance never passes it, so every
 * loop here ends with the sample.
 */
#include "hpgl_scan.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "input.h"

namespace fileid::hpgl {

bool Scan::Load(const char* path)
{
    Input in(path);
    if (!in.is_open()) return false;
    count_ = int(std::fread(sample_, 1, kSampleSize, in.stream()));
    // The array holds kSampleSize + 1 bytes, so the NUL fits even after a full read.
    sample_[count_] = '\0';
    pos_ = 0;
    return true;
}

void Scan::SkipCommandSeparators()
{
    for (int c = Peek(); c == ';' || c == '\n' || c == '\r' || c == ' '; c = Peek()) Advance();
}

bool Scan::GetCommand(char mnemonic[3])
{
    for (int i = 0; i < 2; ++i) {
        const int c = Peek();
        if (c < 'A' || c > 'Z') return false;
        mnemonic[i] = char(c);
        Advance();
    }
    mnemonic[2] = '\0';
    return true;
}

void Scan::SkipArgSeparator()
{
    if (Peek() == ',' || Peek() == ' ') Advance();
}

bool Scan::GetOneNumericArg(double& value)
{
    while (Peek() == ' ') Advance();
    char text[1024];
    std::size_t n = 0;
    bool dot = false;
    if (Peek() == '-') {
        text[n++] = '-';
        Advance();
    }
    for (int c = Peek(); n < sizeof text - 1; c = Peek()) {
        if (c == '.' && !dot)
            dot = true;
        else if (!std::isdigit(c))
            break;
        text[n++] = char(c);
        Advance();
    }
    if (n == 0) return false;
    text[n] = '\0';
    value = std::atof(text);
    SkipArgSeparator();
    return true;
}

int Scan::GetNumericArgs(double args[kKeptArgs])
{
    int count = 0;
    // Every number raises the count but only the first kKeptArgs are stored; with 12 numbers the
    // count is 12 and args holds the first 10.
    for (double value; GetOneNumericArg(value); ++count)
        if (count < kKeptArgs) args[count] = value;
    return count;
}

bool Scan::ReadLabel(char terminator)
{
    // The terminator stays the next character; i counts the label's characters, so a terminator at
    // offset 256 or later fails, while a sample that ends first is accepted.
    for (int i = 0; pos_ < count_; ++i, ++pos_)
        if (sample_[pos_] == terminator) return i < 256;
    return true;
}

int strncmp_nocase(const char* a, const char* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x - y;
        if (x == 0) return 0;
    }
    return 0;
}

}  // namespace fileid::hpgl
