#pragma once
// The raster view's rows from the viewer's row reader.
#include <string>

#include "viewer/raster_view/content_provider.h"

namespace raster {
struct RgbReader;
}

namespace viewer {

class Raster : public RasterContentProvider {
public:
    // Sends standard error to /dev/null and opens the file; a failure leaves its text in
    // message, which is otherwise left empty.
    Raster(const char* path, std::string& message);
    ~Raster() override;
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    int getHeight() const override { return height_; }
    int getWidth() const override { return width_; }
    int getColorSpecification() const override { return colorSpecification_; }
    // The format's name in capitals (TIFF, JPEG, CALS, HMR), or null when it has none.
    const char* getType() const override;
    // "<type> Image File", or null.
    const char* getDetailedType() const override;
    // Also writes "Error reading scan line" and the reader's text on standard output when
    // there is no row.
    const uint8_t* getNextRow() const override;
    const char* getRowError() const override { return rowError_; }

private:
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    int colorSpecification_ = 0;
    std::string type_;
    std::string detailedType_;
    raster::RgbReader* reader_ = nullptr;
    mutable const char* rowError_ = "";
};

}  // namespace viewer
