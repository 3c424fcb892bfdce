#pragma once
// The separation raster's header file: 16 records of 256 bytes describing the job.
#ifdef YDN_VIEWER_BUILD
#include <cstdint>
#include <string>

#include "writers/yovr/module.h"

namespace raster {

inline constexpr size_t kXspRecord = 256;
inline constexpr size_t kXspRecords = 16;

// Writes the header file for the plotter named; the configuration is read afresh. Failures
// end the process with status 255.
void ncrexsp(const std::string& xsp_path, const std::string& plotter_name, uint32_t pixels, uint32_t rows,
             const PlaneUse& planes, const std::string& label, int32_t copies, int32_t keep);

}  // namespace raster
#endif
