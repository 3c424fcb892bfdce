#pragma once
// An independent reader of binary CGM (ISO/IEC 8632-3) for the tests: it splits a file into
// elements (short and long form, partitions, padding) and decodes every parameter as the
// standard lays it out, at the precisions and modes that earlier descriptor and control
// elements set. It shares nothing with the writer library; every violation it finds throws
// DecodeError with the element's offset.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace cgmdec {

using Bytes = std::vector<uint8_t>;

struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What decoding depends on, with the standard's defaults.
struct State {
    int vdc_type = 0;
    int integer = 16;
    int real = 3;  // 1 IEEE single, 2 IEEE double, 3 fixed 16.16, 4 fixed 32.32
    int index = 16;
    int colour = 8;
    int colour_index = 8;
    int max_colour_index = 63;
    std::array<long long, 6> colour_extent = {0, 0, 0, 255, 255, 255};
    int colour_mode = 0;  // 0 indexed, 1 direct
    int line_width_mode = 1, marker_size_mode = 1, edge_width_mode = 1;  // 1 scaled (real), 0 VDC
    int vdc_integer = 16;
    int vdc_real = 3;
    std::map<long long, std::array<long long, 3>> colour_table;  // entries set by COLOUR TABLE
    int trace_format = -1;  // sample format of the last CGM+ trace initialisation
    long long trace_samples = 0;
};

using Rgb = std::array<long long, 3>;

struct Element {
    int cls = 0, id = 0;
    size_t offset = 0;  // of the header word
    bool long_form = false;
    std::vector<size_t> partitions;  // partition lengths of the long form
    Bytes params;                    // the parameters, partitions joined
    std::vector<std::string> values;  // each parameter as text: 12, 1.5, (3,4), rgb(1,2,3), "text"
    std::vector<Element> children;    // the list of a METAFILE DEFAULTS REPLACEMENT
    // CELL ARRAY: each row's cells as colours (indexed cells looked up in the colour table
    // of the moment), and the representation mode of each row's element.
    std::vector<std::vector<Rgb>> rows;

    // "class/id" and the values, separated by blanks.
    std::string text() const;
};

struct Metafile {
    std::vector<Element> elements;
    State state;  // after the last element
};

// A whole metafile: BEGIN METAFILE first, END METAFILE last, nothing behind it.
Metafile decode(const Bytes& file);
// The same checks, handing each element to `each` as it is decoded instead of keeping it.
// Returns the state after the last element.
State decode_each(const Bytes& file, const std::function<void(const Element&)>& each);
// Elements one after another without the metafile frame, from the given state.
Metafile decode_elements(const Bytes& bytes, const State& start = State{});

Bytes read_file(const std::string& path);

}  // namespace cgmdec
