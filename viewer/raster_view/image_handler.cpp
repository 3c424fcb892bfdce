/*
 * Turns a provider's rows into a QImage of matching form. getHandler picks a handler by the
 * provider's row format. make() allocates the whole image with its colour table, and
 * processScanLine() is then called once for each row in order, each call pulling the provider's
 * next row into that image row. A handler keeps only the provider pointer, so the image is passed
 * back in on every call. blackenRows paints trailing rows black in any of the three forms.
 */
#include "viewer/raster_view/image_handler.h"

#include <algorithm>
#include <cstring>

#include "rows/row_reader.h"
#include "viewer/raster_view/content_provider.h"

namespace viewer {

std::unique_ptr<ImageHandler> ImageHandler::getHandler(const RasterContentProvider* provider)
{
    // Any other row format gets no handler, so callers must test for null before calling make().
    switch (provider->getColorSpecification()) {
    case raster::kBilevelRows: return std::make_unique<MonochromeImageHandler>(provider);
    case raster::kGreyRows: return std::make_unique<GreyScaleImageHandler>(provider);
    case raster::kRgbRows: return std::make_unique<TrueColorImageHandler>(provider);
    default: return nullptr;
    }
}

QImage MonochromeImageHandler::make()
{
    const RasterContentProvider* p = getRasterContentProvider();
    QImage image(p->getWidth(), p->getHeight(), QImage::Format_Mono);
    // Index 0 is white and index 1 is black, so a set bit in a row shows as black.
    if (!image.isNull()) image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    return image;
}

bool MonochromeImageHandler::processScanLine(QImage* image, int row)
{
    const uint8_t* bytes = getRasterContentProvider()->getNextRow();
    if (!bytes) return false;
    // A bilevel row is packed one bit a pixel, so a width of 10 copies (10 + 7) / 8 = 2 bytes; any
    // padding after them in QImage's row is left as it was.
    std::memcpy(image->scanLine(row), bytes, (size_t(image->width()) + 7) / 8);
    return true;
}

QImage GreyScaleImageHandler::make()
{
    const RasterContentProvider* p = getRasterContentProvider();
    QImage image(p->getWidth(), p->getHeight(), QImage::Format_Indexed8);
    if (image.isNull()) return image;
    QList<QRgb> greys(256);
    for (int i = 0; i < 256; ++i) greys[i] = qRgb(i, i, i);
    image.setColorTable(greys);
    return image;
}

bool GreyScaleImageHandler::processScanLine(QImage* image, int row)
{
    const uint8_t* bytes = getRasterContentProvider()->getNextRow();
    if (!bytes) return false;
    std::memcpy(image->scanLine(row), bytes, size_t(image->width()));
    return true;
}

QImage TrueColorImageHandler::make()
{
    const RasterContentProvider* p = getRasterContentProvider();
    return QImage(p->getWidth(), p->getHeight(), QImage::Format_RGB32);
}

bool TrueColorImageHandler::processScanLine(QImage* image, int row)
{
    const uint8_t* bytes = getRasterContentProvider()->getNextRow();
    if (!bytes) return false;
    // Format_RGB32 wants the alpha byte set: qRgb gives 0xff.
    QRgb* pixels = reinterpret_cast<QRgb*>(image->scanLine(row));
    // Each source pixel is three bytes taken as red, green, blue, so the pointer moves 3 a pixel
    // and a width of 4 reads 12 bytes.
    for (int x = 0, width = image->width(); x < width; ++x, bytes += 3) pixels[x] = qRgb(bytes[0], bytes[1], bytes[2]);
    return true;
}

void blackenRows(QImage& image, int from)
{
    // Colour 1 of a bilevel image and colour 0 of a grey one are black.
    const int fill = image.format() == QImage::Format_Mono ? 0xff : 0;
    const QRgb black = qRgb(0, 0, 0);
    // A from at or past the height paints nothing.
    for (int y = from; y < image.height(); ++y) {
        if (image.format() == QImage::Format_RGB32)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), black);
        else
            std::memset(image.scanLine(y), fill, size_t(image.bytesPerLine()));
    }
}

}  // namespace viewer
