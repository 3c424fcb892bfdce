#pragma once
// Init functions of the writers.
#include <cstdint>
#include <vector>

#include "core/drivers.h"

namespace raster {

std::unique_ptr<RgbOutputDriver> rtl_init_output();
std::unique_ptr<RgbOutputDriver> scanbuf_init_output();
std::unique_ptr<RgbOutputDriver> null_init_output();
// One PCL raster page; no format name binds it.
std::unique_ptr<RgbOutputDriver> pcl_init_output();
// An Intergraph continuous-tone (8-bit) raster file; no format name binds it.
std::unique_ptr<RgbOutputDriver> ig_init_output();
#ifdef YDN_VIEWER_BUILD
std::unique_ptr<RgbOutputDriver> tiff_init_output();
// Separation raster plane files, header and label.
std::unique_ptr<RgbOutputDriver> yovr_init_output();
// A one-picture CGM metafile of one cell array per scan.
std::unique_ptr<RgbOutputDriver> cgm_init_output();
#endif

// What the scan buffer writer keeps: a copy of every scan put, in order, with the image's
// auxiliary data of that scan when it carried any. Entries at count and beyond are empty.
struct ScanEntry {
    std::vector<uint8_t> scan;
    std::vector<uint8_t> aux;
};
struct ScanStore {
    uint32_t count = 0;
    std::vector<ScanEntry> entries;
    uint32_t capacity() const { return uint32_t(entries.size()); }
};

// The scan store of a scan buffer writer between its open and its end; null otherwise, and
// for any other writer.
const ScanStore* scanbuf_get_buffer(const RgbOutputDriver& driver);

}  // namespace raster
