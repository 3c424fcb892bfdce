#pragma once
// The file a writer creates: the "output_filename" keyword's value, else the request path
// with the format's extension.
#include <string>

#include "core/options.h"

namespace raster {

inline std::string output_name(const RgbOptions& options, const char* extension)
{
    return options.output_file ? *options.output_file : options.request_path + extension;
}

}  // namespace raster
