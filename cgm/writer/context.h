#pragma once
// The writer context: the output stream, the work buffer the parameters are encoded into, and
// the precisions, modes and descriptor values that decide how later parameters are encoded.
#include <cstddef>
#include <cstdio>
#include <vector>

namespace cgm {

// Message buffers handed to the writer hold at least this many bytes.
constexpr size_t kMessageSize = 512;
// The work buffer's first size; it grows for an element that needs more.
constexpr size_t kWorkBufferSize = 512000;

// A VDC value as the element functions take it: the context's VDC type picks the integer
// (type 0) or the real (type 1).
struct VdcValue {
    int i = 0;
    double r = 0.0;
};

struct VdcPoint {
    VdcValue x, y;
};

// A colour operand: an index in indexed colour selection mode (c[0]), or red, green and
// blue in direct mode.
struct Colour {
    Colour(int index = 0) : c{index, 0, 0} {}
    Colour(int red, int green, int blue) : c{red, green, blue} {}
    int c[3];
};

// One member of a structured data record: its data type, its count and the values. Integer
// types take their values from ints (three a colour for type 3); real types, and VDC types
// in a real-VDC metafile, from reals.
struct SdrMember {
    int type = 6;
    int count = 0;
    std::vector<int> ints;
    std::vector<double> reals;
};

// CGM+ trace initialisation (GENERALIZED DRAWING PRIMITIVE -4).
struct TraceInit {
    VdcPoint start, base, amplitude, step;
    double scales[6] = {};     // the six reals: scales and clip limits
    int display_mode = 1;
    int data_type = 0;         // sample format of the traces (0 to 5)
    int samples = 0;           // samples per trace
    double limits[2] = {};     // second upper and lower limit
    int extra[4] = {};         // the four closing integers
};

// Samples of one CGM+ trace (GDP -5): ints for the integer formats (sample and colour index
// alternating for formats 4 and 5), reals for format 2.
struct TraceData {
    std::vector<int> ints;
    std::vector<double> reals;
};

// One PIP trace (GDP -3000): its position, group id, normaliser and the three members that
// follow them in its structured data record (samples and the two per-sample colour lists).
struct PipTrace {
    VdcPoint position;
    int group_id = 0;
    double normaliser = 1.0;
    SdrMember members[3];
};

// Where parameters are encoded: a buffer of the writer's own, which grows to the element being
// encoded, or an area lent by the caller, which does not.
class WorkBuffer {
public:
    // Takes a buffer of the writer's own; false when the memory cannot be had.
    bool own(size_t size);
    void lend(unsigned char* area, size_t capacity);
    void release();
    // Makes room for `bytes` when the buffer is the writer's own (a lent one stays as it is:
    // the encoders then refuse what does not fit); false when the memory cannot be had.
    bool reserve(size_t bytes);
    unsigned char* data() const { return data_; }
    size_t capacity() const { return capacity_; }

private:
    std::vector<unsigned char> own_;
    bool owned_ = false;
    unsigned char* data_ = nullptr;
    size_t capacity_ = 0;
};

// The descriptor values, precisions and modes of the metafile being written, with their defaults.
struct Descriptors {
    int vdc_type = 0;  // 0 integer, 1 real
    int integer_precision = 16;
    int real_precision = 3;  // index: 1 IEEE 32, 2 IEEE 64, 3 fixed 16.16, 4 fixed 32.32
    int index_precision = 16;
    int enum_precision = 16;
    int colour_precision = 8;
    int colour_index_precision = 8;
    int max_colour_index = 63;
    int colour_value_extent[6] = {0, 0, 0, 255, 255, 255};
    int scaling_mode = 0;  // 0 abstract, 1 metric
    double metric_scale = 1.0;
    int colour_selection_mode = 0;  // 0 indexed, 1 direct
    int line_width_mode = 1;        // 0 absolute (VDC), 1 scaled (real)
    int marker_size_mode = 1;
    int edge_width_mode = 1;
    VdcPoint vdc_extent_int[2] = {{{0, 0}, {0, 0}}, {{32767, 0}, {32767, 0}}};
    VdcPoint vdc_extent_real[2] = {{{0, 0.0}, {0, 0.0}}, {{0, 0.99998474121}, {0, 0.99998474121}}};
    int vdc_integer_precision = 16;
    int vdc_real_precision = 3;
    VdcPoint clip_rectangle[2] = {{{0, 0}, {0, 0}}, {{32767, 0}, {32767, 0}}};
    int clip_indicator = 1;

    // The CGM defaults of the attributes.
    int line_bundle_index = 1, line_type = 1;
    double line_width = 1.0;
    int marker_bundle_index = 1, marker_type = 3;
    double marker_size = 1.0;
    int text_bundle_index = 1, text_font_index = 1, text_precision = 0;
    double character_expansion = 1.0, character_spacing = 0.0;
    int text_path = 0;
    int fill_bundle_index = 1, interior_style = 0, hatch_index = 1, pattern_index = 1;
    int edge_bundle_index = 1, edge_type = 1;
    double edge_width = 1.0;
    int edge_visibility = 0;

    bool trace_init_written = false;  // GDP -5 needs a GDP -4 first
};

struct Context : Descriptors {
    WorkBuffer buffer;
    FILE* stream = nullptr;
    long defaults_position = 0;  // placeholder of an open METAFILE DEFAULTS REPLACEMENT, else 0

    // Records that the generalized drawing primitives write; the caller fills them.
    TraceInit trace_init;
    TraceData trace_data;
    PipTrace pip_trace;
};

// Sets the descriptor values of a new metafile.
void InitializeDefaults(Context& context);

}  // namespace cgm
