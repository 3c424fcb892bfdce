#pragma once
// The image that holds a raster for display, in the form of its rows: one bit, 256 greys or
// 32-bit colour, filled row by row from the provider.
#include <QImage>
#include <memory>

namespace viewer {

class RasterContentProvider;

class ImageHandler {
public:
    explicit ImageHandler(const RasterContentProvider* provider) : provider_(provider) {}
    virtual ~ImageHandler() = default;

    // The image of the whole raster; null when it cannot be allocated.
    virtual QImage make() = 0;
    // Copies the provider's next row into the image's row; false when there was none.
    virtual bool processScanLine(QImage* image, int row) = 0;

    // The handler of the provider's colour description; null for an unknown one.
    static std::unique_ptr<ImageHandler> getHandler(const RasterContentProvider* provider);
    const RasterContentProvider* getRasterContentProvider() const { return provider_; }

private:
    const RasterContentProvider* provider_;
};

class MonochromeImageHandler : public ImageHandler {
public:
    using ImageHandler::ImageHandler;
    QImage make() override;
    bool processScanLine(QImage* image, int row) override;
};

class GreyScaleImageHandler : public ImageHandler {
public:
    using ImageHandler::ImageHandler;
    QImage make() override;
    bool processScanLine(QImage* image, int row) override;
};

class TrueColorImageHandler : public ImageHandler {
public:
    using ImageHandler::ImageHandler;
    QImage make() override;
    bool processScanLine(QImage* image, int row) override;
};

// Paints rows from..end of the image black, in whichever form it has.
void blackenRows(QImage& image, int from);

}  // namespace viewer
