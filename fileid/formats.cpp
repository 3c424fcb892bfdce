// The format table and the identification that walks it.
#include <cstdio>

#include "fileid.h"
#include "hpgl.h"
#include "postscript.h"
#include "ps_scan.h"
#include "raster_formats.h"

#ifdef YDN_VIEWER_BUILD
#include "cgm/ident/ident.h"
static_assert(cgm::kIdentTextSize == fileid::kTextSize, "CGM identification fills the same texts");
#endif

namespace fileid {

// The viewer's build (YDN_VIEWER_BUILD) names CGM metafiles before any raster format.
const Format formats[] = {
#ifdef YDN_VIEWER_BUILD
    {cgm::is_cgm, cgm::size_cgm, "CGM"},
#endif
    {is_tiff, size_tiff, "tiff"},
    {is_jpeg, size_jpeg, "jpeg"},
    {is_gif, size_gif, "gif"},
    {is_xwd, size_xwd, "xwd"},
    {is_sun, size_sun, "sun"},
    {is_sgi, size_sgi, "sgi"},
    {is_igr, size_igr, "Intergraph raster"},
    {is_bmp, size_bmp, "bmp"},
    {is_pcx, size_pcx, "pcx"},
    {is_cals, size_cals, "CALS raster"},
    {is_auto, size_auto, "Autotrol monochrome raster"},
    {is_hpgl2, size_hpgl2, "HPGL2"},
    {is_hpgl, size_hpgl, "HPGL"},
    {is_ps, size_ps, "ps"},
    {nullptr, nullptr, "Unknown"},
};

int fileid(const char* path, double dpi, int allPictures, const char** typeName, int* count, int* sizeStatus,
           double** records, char* units, char* message)
{
    for (const Format* row = formats; row->recognise; ++row) {
        if (!row->recognise(path)) continue;
        *count = 0;
        *records = nullptr;
        units[0] = message[0] = '\0';
        *sizeStatus = row->size(path, dpi, allPictures, count, records, units, message);
        *typeName = row->name;
        return 1;
    }
    // The last test, PostScript's, needs the first 4 bytes: a file without them is unreadable.
    unsigned char head[4];
    if (const char* failure = readHead(path, head)) {
        *sizeStatus = kSizeFailed;
        std::snprintf(message, kTextSize, "%s", failure);
    }
    return 0;
}

}  // namespace fileid
