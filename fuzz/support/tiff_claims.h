#pragma once
// A TIFF header can claim an image of any size. The TIFF reader sizes its buffers from the
// header before it reads any data, and the HMR reader reads every row before the image; a file
// whose claims alone pass the bounds of a pass is not handed to them, so that the time and
// memory of a run go to the parsing, not to the claim.
#include <string>

namespace fuzz {

bool tiff_claims_too_much(const std::string& path);

}  // namespace fuzz
