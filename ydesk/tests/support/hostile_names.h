#pragma once
// File names that a shell, a word split or a variable expansion would take apart or act
// on. A name that runs its command leaves a file PWNED in the current directory.
#include <string_view>

namespace ydesk_test {

struct HostileName {
  std::string_view what;  // for test messages
  std::string_view name;
};

inline constexpr HostileName kHostileNames[] = {
    {"blank", "my drawing.tif"},
    {"TAB", "tab\there.tif"},
    {"single quote", "it's.tif"},
    {"double quote", "say \"hi\".tif"},
    {"command substitution", "$(touch PWNED).tif"},
    {"backquotes", "`touch PWNED`.tif"},
    {"semicolon", "a;touch PWNED;.tif"},
    {"star", "*.tif"},
    {"variable reference", "%FILENAME%.tif"},
    {"leading dash", "-rf.tif"},
    {"newline", "line\nbreak.tif"},
    {"trailing blank", "trailing.tif "},
};

}  // namespace ydesk_test
