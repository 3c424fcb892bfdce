#include "viewer/raster_view/raster.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "core/identify.h"
#include "rows/row_reader.h"
#include "viewer/base/standard_error.h"

namespace viewer {

namespace {

// Sizes beyond an int make no image; they are kept as the largest int, which none can be.
int asInt(uint32_t value) { return int(std::min<uint32_t>(value, INT_MAX)); }

}  // namespace

Raster::Raster(const char* path, std::string& message) : path_(path)
{
    message.clear();
    // From here on nothing the raster library or the viewer writes to standard error
    // reaches the log.
    silenceStandardError();
    uint32_t columns = 0, rows = 0;
    const char* why = nullptr;
    reader_ = raster::rgb_open(path, 0, &columns, &rows, &colorSpecification_, &why);
    if (!reader_) {
        message = "Error opening file: [" + path_ + "]\n" + (why ? why : "");
        return;
    }
    width_ = asInt(columns);
    height_ = asInt(rows);
    const char* name = nullptr;
    if (raster::imageid(path, &name) > 0 && name) {
        type_ = name;
        for (char& c : type_) c = char(std::toupper(static_cast<unsigned char>(c)));
        detailedType_ = type_ + " Image File";
    }
}

Raster::~Raster()
{
    if (reader_ && raster::rgb_close(reader_) != 0) {
        // The reader hands back no text of its end; the file names the failure.
        std::printf("rgb_close error: [%s]\n", path_.c_str());
        std::fflush(stdout);
    }
}

const char* Raster::getType() const { return type_.empty() ? nullptr : type_.c_str(); }

const char* Raster::getDetailedType() const { return detailedType_.empty() ? nullptr : detailedType_.c_str(); }

const uint8_t* Raster::getNextRow() const
{
    const char* why = nullptr;
    const uint8_t* row = raster::rgb_get_scan(reader_, &why);
    if (!row) {
        rowError_ = why ? why : "";
        std::printf("Error reading scan line\n%s\n", rowError_);
        std::fflush(stdout);
    }
    return row;
}

}  // namespace viewer
