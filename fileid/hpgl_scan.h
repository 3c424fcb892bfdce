#pragma once
// The lexical scan of an HP-GL or HP-GL/2 sample: the first 5000 bytes of a file.
#include <cstddef>
#include <string_view>

namespace fileid::hpgl {

inline constexpr int kSampleSize = 5000;
inline constexpr int kKeptArgs = 10;  // numbers kept of a command's parameters
inline constexpr char ETX = 3;

class Scan {
public:
    // Reads up to 5000 bytes of the file; false when it cannot be opened.
    bool Load(const char* path);
    std::string_view Sample() const { return {sample_, std::size_t(count_)}; }

    // The character at the scan position; NUL at the end of the sample.
    int Peek() const { return pos_ < count_ ? static_cast<unsigned char>(sample_[pos_]) : 0; }
    void Advance() { if (pos_ < count_) ++pos_; }

    void SkipCommandSeparators();
    // Two upper-case letters into mnemonic (NUL-terminated); false for anything else.
    bool GetCommand(char mnemonic[3]);
    // Counts every number of a parameter list and keeps the first kKeptArgs in args.
    int GetNumericArgs(double args[kKeptArgs]);
    bool GetOneNumericArg(double& value);
    void SkipArgSeparator();
    // Passes over a label up to the terminator, which stays the next character; false when the
    // terminator does not come within 256 characters and the sample goes on.
    bool ReadLabel(char terminator);

private:
    char sample_[kSampleSize + 1] = {};
    int count_ = 0;
    int pos_ = 0;
};

// 0 when the first n characters match, ignoring case.
int strncmp_nocase(const char* a, const char* b, std::size_t n);

// Each reads the command's parameters after its mnemonic and is true when the command is of
// its group and accepts them.
bool IsHPGLorHPGL2Command(Scan& scan, const char* mnemonic);
bool IsHPGL2Command(Scan& scan, const char* mnemonic);
// True for the mnemonics of HP-GL alone; their parameters are not read.
bool IsHPGLCommand(const char* mnemonic);

}  // namespace fileid::hpgl

namespace fileid::hpgl {

// The tests of a loaded sample, each 1 or 0.
int FindPJLEnterLanguage(const Scan& scan);
int FindEnterEscape(const Scan& scan);
int FindHPGL2Commands(Scan& scan);
int FindHPGLCommands(Scan& scan);

}  // namespace fileid::hpgl
