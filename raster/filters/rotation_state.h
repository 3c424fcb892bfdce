#pragma once
// What a rotation output driver leaves in the options for the next pass's rotation input:
// each rotation family derives its own record from this one.
#include <string>

#include "core/file_descriptor.h"

namespace raster {

struct RotationState {
    virtual ~RotationState() = default;
    // The temporary file, if the rotation needs one. It left its directory when it was
    // created: the descriptor holds the data from the writing pass to the reading one, the
    // name serves the messages.
    FileDescriptor temporary;
    std::string name;
};

}  // namespace raster
