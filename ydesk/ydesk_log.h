#pragma once
// Where ydesk and every process it starts write their standard output and error.
#include <string>

namespace ydesk {

// Both streams go to workDir + "ydesk.log" (appended) when debug, else to "/dev/null"; then
// each says where it went. The log is taken only when it is a regular file of the user's
// own, never through a link; a log that cannot be had means "/dev/null".
void RedirectOutput(const std::string& workDir, bool debug);

}  // namespace ydesk
