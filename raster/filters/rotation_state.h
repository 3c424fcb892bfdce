#pragma once
// What a rotation output driver leaves in the options for the next pass's rotation input:
// each rotation family derives its own record from this one.

namespace raster {

struct RotationState {
    virtual ~RotationState() = default;
};

}  // namespace raster
