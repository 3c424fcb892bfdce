#include "viewer/cgm_draw/font_data.h"

#include <memory>

#include "cgm/fonts/fontdata.h"

namespace viewer {

// Loads the stroke-font catalogue into a function-local static on the first successful call. The
// catalogue is released through the library when that static is destroyed at exit.
YFontData* YFontData::getInstance(char* message)
{
    static YFontData instance;
    message[0] = '\0';
    if (instance.data_) return &instance;
    auto record = std::make_unique<cgm::FONT_DATA>();
    // A result of 2 counts as failure: the record is freed, and data_ stays null so the next call
    // retries.
    if (cgm::GetFontData(record.get(), message) == 2) return nullptr;
    instance.data_ = record.release();
    return &instance;
}

YFontData::~YFontData()
{
    if (!data_) return;
    cgm::FreeFontData(data_);
    delete data_;
}

}  // namespace viewer
