#pragma once
// Builds one element's parameters in the work buffer at the context's precisions and writes
// the element. The first failure sticks: later values are skipped and nothing is written.
#include <span>

#include "context.h"

namespace cgm {

class Params {
public:
    Params(Context& context, char* message) : c_(context), message_(message) {}

    Params& ints(const int* values, int count, int precision);
    Params& integer(int v) { return ints(&v, 1, c_.integer_precision); }
    Params& index(int v) { return ints(&v, 1, c_.index_precision); }
    Params& enumerated(int v) { return ints(&v, 1, c_.enum_precision); }
    Params& reals(const double* values, int count, int real_index);
    Params& real(double v) { return reals(&v, 1, c_.real_precision); }
    Params& vdc(const VdcValue& v);
    Params& point(const VdcPoint& p) { return vdc(p.x).vdc(p.y); }
    Params& points(std::span<const VdcPoint> points);
    // A colour operand: three components when the colour selection mode is direct, else an index.
    Params& colour(const Colour& colour);
    // Direct colours, three components each at the colour precision.
    Params& direct(const int* components, int colours) { return ints(components, 3 * colours, c_.colour_precision); }
    Params& string(const char* text);
    Params& string(const unsigned char* bytes, int length);
    // A width or size: a real in scaled mode (1), a VDC value in absolute mode (0).
    Params& width(const VdcValue& w, int mode) { return mode == 1 ? real(w.r) : vdc(w); }
    // Packed values of any precision (1, 2 and 4 bits packed into bytes).
    Params& packed(std::span<const int> values, int precision);
    // One CELL ARRAY row; rows start on an even byte.
    Params& cell_row(int nx, std::span<const int> cells, size_t* position, int mode, int direct, int precision);
    Params& zeros(size_t count);

    int write(int element_class, int id);
    bool ok() const { return ok_ != 0; }
    size_t length() const { return length_; }

private:
    // Makes room for `need` more bytes, then lets encode(dst, capacity, ok, message) write.
    template <typename Encode>
    Params& put(size_t need, Encode encode);
    // Makes room for `bytes` more without writing.
    Params& room(size_t bytes);

    Context& c_;
    char* message_;
    size_t length_ = 0;
    int ok_ = 1;
};

// Bytes of one VDC value at the context's VDC type and precision.
size_t VdcBytes(const Descriptors& d);

}  // namespace cgm
