/*
 * Byte helpers for the drawing tests. El builds one element through a fresh CgmBuilder, Rgb builds
 * a direct-colour triple, Points and Enum build 16-bit integers, and Picture wraps a body in a
 * metafile holding one picture.
 */
#include "metafiles.h"

namespace cgm_draw_test {

using cgm_test::CgmBuilder;
using cgm_test::Ints;

Bytes El(int elementClass, int id, const Bytes& params) { return CgmBuilder().add(elementClass, id, params).bytes(); }
Bytes Rgb(int r, int g, int b) { return Bytes{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)}; }
Bytes Points(std::initializer_list<long long> xy) { return Ints(xy, 16); }
Bytes Enum(int value) { return cgm_test::Int(value, 16); }

Bytes Picture(const Bytes& body, const Bytes& descriptor, std::initializer_list<long long> extent,
              const Bytes& metafileDescriptor)
{
    // Direct colour; line width, marker size and edge width absolute (VDC).
    const Bytes modes = cgm_test::Cat({El(2, 2, Enum(1)), El(2, 3, Enum(0)), El(2, 4, Enum(0)), El(2, 5, Enum(0))});
    // The caller's metafile descriptor comes first, then the modes, then VDC EXTENT from extent,
    // and the caller's picture descriptor last.
    return CgmBuilder()
        .beginMetafile()
        .raw(metafileDescriptor)
        .beginPicture()
        .raw(modes)
        .add(2, 6, Points(extent))
        .raw(descriptor)
        .beginBody()
        .raw(body)
        .endPicture()
        .endMetafile()
        .bytes();
}

}  // namespace cgm_draw_test
