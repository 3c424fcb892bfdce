/*
 * Writes an Autotrol file from a layout in one pass, leaving each offset as zeros and patching it
 * once the position it points to is written; row_offsets is returned so that tests can alter the
 * row table.
 */
#include "autotrol_bytes.h"

#include "file_bytes.h"

namespace bytetest {

using filebytes::FileBytes;

AutotrolFile autotrol_file(const AutotrolLayout& s)
{
    FileBytes b(s.big);
    b.text(s.big ? "ARF0" : "0FRA").u32(1).u32(s.text_length.value_or(uint32_t(s.text.size()))).text(s.text);
    b.u16(s.t).u16(s.n).u16(s.w);
    if (s.t == 255) b.zeros(size_t(s.n) * s.w * 2);
    b.u16(3).zeros(3);
    // The first image offset follows the two-byte image count.
    const size_t image_offsets = b.size() + 2;
    b.u16(s.images);
    for (uint16_t i = 0; i < s.images; ++i) b.u32(i == 0 ? 0 : 999999);
    b.u32(0);
    b.put(image_offsets, b.size(), 4);

    b.u16(1).u16(0).u16(0).u32(0).u32(0).u32(0).u32(0).u16(0).u16(0);
    b.u16(2).zeros(2).u16(1).zeros(8).u16(0);
    b.u16(s.tiles_across).u16(s.tiles_down).u32(s.width).u32(s.height);
    const size_t tiles = s.whole_tile_table ? size_t(s.tiles_across) * s.tiles_down : 1;
    const size_t tile_offsets = b.size();
    for (size_t i = 0; i < tiles; ++i) b.u32(0);
    b.put(tile_offsets, b.size(), 4);

    b.u16(0).u16(2).zeros(2);
    AutotrolFile file;
    file.row_offsets = b.size();
    b.zeros(4 * (size_t(s.height) + 1));
    for (uint32_t r = 0; r <= s.height; ++r) {
        // Each entry gets the position where its row starts; entry height points at the end, so
        // row r spans offset r to offset r + 1.
        b.put(file.row_offsets + 4 * r, b.size(), 4);
        if (r < s.rows.size()) b.text(s.rows[r]);
    }
    file.bytes = b.str();
    return file;
}

}  // namespace bytetest
