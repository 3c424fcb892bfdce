#pragma once
// The licence notice that travels with the converted fonts.
#include <string>
#include <string_view>

namespace cgm {

// From a Debian copyright file, the notice for the font directory: a line saying where the
// fonts come from, then the whole paragraph of the file that covers the ".jhf" data (its
// copyright, licence and acknowledgement lines) as it stands. False with error when the file
// has no such paragraph or the paragraph holds no acknowledgements.
bool BuildNotice(std::string_view copyright, std::string& notice, std::string& error);

}  // namespace cgm
