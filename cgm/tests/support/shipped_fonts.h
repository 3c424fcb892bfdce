// The shipped fonts read for a test: $YDNPRG names the build's font directory (YDN_FONT_DIR of
// the test target) and $HOME a fresh directory for the catalogue's cache. Freed with the object.
#pragma once

#include <cstdlib>

#include "cgm/fonts/fontdata.h"
#include "scan_harness.h"

namespace cgm_test {

class ShippedFonts {
public:
    ShippedFonts()
    {
        setenv("YDNPRG", YDN_FONT_DIR, 1);
        setenv("HOME", home_.path().c_str(), 1);
        result_ = cgm::GetFontData(&data, message_);
    }
    ~ShippedFonts() { cgm::FreeFontData(&data); }
    ShippedFonts(const ShippedFonts&) = delete;
    ShippedFonts& operator=(const ShippedFonts&) = delete;

    // 0 once the catalogue is read; otherwise message() says why.
    int result() const { return result_; }
    const char* message() const { return message_; }

    cgm::FONT_DATA data{};

private:
    TempDir home_;
    char message_[cgm::kFontMessageSize] = "";
    int result_ = 0;
};

}  // namespace cgm_test
