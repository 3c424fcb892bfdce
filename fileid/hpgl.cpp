#include "hpgl.h"

#include <cctype>

#include "hpgl_scan.h"

namespace fileid {
namespace hpgl {

// "@PJL ENTER LANGUAGE = HPGL2", the language compared ignoring case.
int FindPJLEnterLanguage(const Scan& scan)
{
    static constexpr char kEnter[] = " ENTER LANGUAGE = HPGL2";
    constexpr std::size_t kEnterLength = sizeof kEnter - 1;
    const std::string_view s = scan.Sample();
    for (std::size_t at = s.find("@PJL"); at != s.npos; at = s.find("@PJL", at + 1))
        if (s.size() - at >= 4 + kEnterLength && strncmp_nocase(s.data() + at + 4, kEnter, kEnterLength) == 0) return 1;
    return 0;
}

// ESC % [-] digits B: PCL's switch to HP-GL/2.
int FindEnterEscape(const Scan& scan)
{
    const std::string_view s = scan.Sample();
    for (std::size_t at = s.find("\x1b%"); at != s.npos; at = s.find("\x1b%", at + 1)) {
        std::size_t i = at + 2;
        if (i < s.size() && s[i] == '-') ++i;
        const std::size_t digits = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        if (i > digits && i < s.size() && s[i] == 'B') return 1;
    }
    return 0;
}

// Commands until three have counted and one of them is HP-GL/2 alone; HP-GL-only mnemonics
// are passed over.
int FindHPGL2Commands(Scan& scan)
{
    int counted = 0;
    bool hpgl2 = false;
    while (counted < 3 || !hpgl2) {
        scan.SkipCommandSeparators();
        char m[3];
        if (!scan.GetCommand(m)) return 0;
        if (IsHPGL2Command(scan, m)) {
            ++counted;
            hpgl2 = true;
        } else if (IsHPGLorHPGL2Command(scan, m)) {
            ++counted;
        } else if (!IsHPGLCommand(m)) {
            return 0;
        }
    }
    return 1;
}

// Three commands in a row, each common to both languages or of HP-GL alone.
int FindHPGLCommands(Scan& scan)
{
    for (int i = 0; i < 3; ++i) {
        scan.SkipCommandSeparators();
        char m[3];
        if (!scan.GetCommand(m)) return 0;
        if (!IsHPGLorHPGL2Command(scan, m) && !IsHPGLCommand(m)) return 0;
    }
    return 1;
}

}  // namespace hpgl

int is_hpgl2(const char* path)
{
    hpgl::Scan scan;
    if (!scan.Load(path)) return 0;
    return hpgl::FindPJLEnterLanguage(scan) || hpgl::FindEnterEscape(scan) || hpgl::FindHPGL2Commands(scan);
}

int is_hpgl(const char* path)
{
    hpgl::Scan scan;
    return scan.Load(path) && hpgl::FindHPGLCommands(scan);
}

int size_hpgl2(const char*, double, int, int*, double**, char*, char*) { return kSizeFailed; }
int size_hpgl(const char*, double, int, int*, double**, char*, char*) { return kSizeFailed; }

}  // namespace fileid
