#pragma once
// A TIFF header can claim an image of any size. The HMR reader reads every row before the image
// while it opens, so a Group 4 file of a few bytes can keep it decoding blank rows for minutes; a
// file whose claims alone pass the bounds of a pass is not handed to it, so that the time of a
// run goes to the parsing, not to the claim.
#include <string>

namespace fuzz {

bool tiff_claims_too_much(const std::string& path);

}  // namespace fuzz
