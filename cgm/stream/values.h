#pragma once
// Decoders that take their precisions from the metafile state: real precision, VDC values and
// points, GDP identifiers and angles.
#include <cstddef>
#include <cstdint>

namespace cgm {

struct CGM;
struct DATA;

// The index of a REAL PRECISION or VDC REAL PRECISION element: form (enumerated), then the
// two widths at INTEGER PRECISION; 0 for a combination outside the four indexes.
int GetRealPrecisionIndex(const std::uint8_t* parameters, std::size_t available, const CGM* cgm);

// Bytes of one VDC value at the state's VDC type and precisions.
std::size_t VdcBytes(const CGM* cgm);

// count VDC values: 0 when they went to intOut as integers (VDC TYPE integer, signed at VDC
// INTEGER PRECISION), 1 when they went to floatOut as floats (at VDC REAL PRECISION).
int GetVdc(const std::uint8_t* bytes, std::size_t available, int count, int* intOut, float* floatOut, const CGM* cgm);

// count VDC values as floats, integers converted. Returns the bytes consumed.
std::size_t GetVdcFloats(const std::uint8_t* bytes, std::size_t available, int count, float* out, const CGM* cgm);

// One value that is a real (isReal non-zero: at REAL PRECISION into floatOut, result 2) or a
// VDC (GetVdc of one value: 0 or 1).
int GetVdcr(const std::uint8_t* bytes, std::size_t available, int* intOut, float* floatOut, int isReal,
            const CGM* cgm);

// The element's parameters are n points (the result); points firstPoint onwards, as many as the
// point area holds (128,000), are decoded into it as float x, y pairs.
int GetVdcVertices(DATA* data, int length, const CGM* cgm, int firstPoint = 0);

// The identifier of a GENERALIZED DRAWING PRIMITIVE (signed at INTEGER PRECISION); returns the
// bytes it took.
std::size_t GetGdpType(const std::uint8_t* bytes, std::size_t available, const CGM* cgm, int* identifier);

// An angle measured in VDC, adjusted to a VDC extent whose axes run backwards.
void OrientAngle(const CGM* cgm, float* degrees);

}  // namespace cgm
