// The Intergraph header: the fields of the first blocks in the file's byte order, the colour
// table, and for tiled files the tile header and directory, checked against the file.
#ifdef YDN_VIEWER_BUILD
#include <sys/types.h>

#include <algorithm>
#include <array>

#include "core/messages.h"
#include "readers/held_image.h"
#include "readers/intergraph.h"

namespace raster {
namespace {

constexpr uint64_t kTable1 = 768;   // 256 entries of red, green, blue
constexpr uint64_t kTable2 = 1024;  // entries {slot, red, green, blue} of 16 bits
constexpr size_t kEntry = 8;

// Fields at their offsets; one that cannot be read whole ends the run with message 9.
class Fields {
public:
    Fields(FILE* file, bool little) : file_(file), little_(little) {}

    void read(uint64_t offset, uint8_t* bytes, size_t count)
    {
        if (fseeko(file_, off_t(offset), SEEK_SET) != 0) short_read(count);
        read_next(bytes, count);
    }
    void seek(uint64_t offset)
    {
        if (fseeko(file_, off_t(offset), SEEK_SET) != 0) short_read(0);
    }
    // Reads on from where the last field ended.
    void read_next(uint8_t* bytes, size_t count)
    {
        if (std::fread(bytes, 1, count, file_) != count) short_read(count);
    }
    uint8_t u8(uint64_t offset)
    {
        uint8_t b;
        read(offset, &b, 1);
        return b;
    }
    uint16_t u16(uint64_t offset)
    {
        uint8_t b[2];
        read(offset, b, 2);
        return ig_u16(b, little_);
    }
    uint32_t u32(uint64_t offset)
    {
        uint8_t b[4];
        read(offset, b, 4);
        return ig_u32(b, little_);
    }
    void set_order(bool little) { little_ = little; }

private:
    [[noreturn]] static void short_read(size_t count)
    {
        rgb_status(kFatal, 9, "Could not read %zu bytes from metafile", count);
        __builtin_unreachable();
    }

    FILE* file_;
    bool little_;
};

void read_colour_table(Fields& fields, IgHeader* h)
{
    if (h->colour_table_type == 1) {
        std::array<uint8_t, 3 * 256> bytes;
        fields.read(kTable1, bytes.data(), bytes.size());
        for (size_t i = 0; i < 256; ++i) h->table[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
        h->has_table = true;
    } else if (h->colour_table_type == 2) {
        // Slots the table does not list show their value as grey, as without a table.
        for (size_t i = 0; i < 256; ++i) h->table[i] = {uint8_t(i), uint8_t(i), uint8_t(i)};
        const uint32_t listed = fields.u32(536);
        const uint64_t present = h->file_size > kTable2 ? (h->file_size - kTable2) / kEntry : 0;
        const uint64_t count = std::min<uint64_t>(listed, present);
        std::array<uint8_t, kEntry> e;
        fields.seek(kTable2);
        for (uint64_t i = 0; i < count; ++i) {
            fields.read_next(e.data(), e.size());
            const uint16_t slot = ig_u16(e.data(), h->little);
            if (slot >= 256) continue;
            // Each colour is the high byte of its 16-bit value.
            for (size_t c = 0; c < 3; ++c) h->table[slot][c] = uint8_t(ig_u16(e.data() + 2 + 2 * c, h->little) >> 8);
        }
        h->has_table = true;
    }
}

uint32_t tiles_for(uint32_t pixels, uint32_t tile)
{
    return uint32_t((uint64_t(pixels) + tile - 1) / tile);
}

// False when the directory does not fit the image or the file.
bool read_tile_directory(Fields& fields, IgHeader* h)
{
    const uint64_t at = h->data_offset;
    const int64_t w = fields.u32(at + 4);
    h->tile_type = fields.u16(at + 18);
    h->tile_size = fields.u32(at + 120);
    if (pixel_size(h->tile_type) == 0 || h->tile_size == 0 || h->tile_size > kIgMaxTileSize) return false;
    h->tiles_across = tiles_for(h->width, h->tile_size);
    h->tiles_down = tiles_for(h->height, h->tile_size);
    const int64_t entries = (2 * w - 117) / 12;
    const uint64_t tiles = uint64_t(h->tiles_across) * h->tiles_down;
    if (entries < 0 || uint64_t(entries) < tiles) return false;

    // Read in one piece once the file is known to hold it (so its size comes from the file).
    const uint64_t bytes = tiles * 12, start = at + 128;
    if (start > h->file_size || bytes > h->file_size - start)
        rgb_status(kFatal, 9, "Could not read %llu bytes from metafile", static_cast<unsigned long long>(bytes));
    std::vector<uint8_t> raw(bytes);
    fields.read(start, raw.data(), raw.size());
    h->directory.resize(tiles);
    for (uint64_t i = 0; i < tiles; ++i) {
        const uint8_t* e = raw.data() + 12 * i;
        const uint32_t offset = ig_u32(e, h->little), third = ig_u32(e + 8, h->little);
        IgTile& tile = h->directory[i];
        tile.bytes_or_fill = third;
        if (offset == 0) continue;
        tile.offset = offset + at;
        if (tile.offset > h->file_size || third > h->file_size - tile.offset) return false;
    }
    return true;
}

}  // namespace

int ig_type_supported(int type)
{
    return pixel_size(type) != 0 ? 1 : 0;
}

int pixel_size(int type)
{
    switch (type) {
    case 2: case 29: return 8;
    case 9: case 10: return 16;
    case 24: return 1;
    case 27: case 28: return 24;
    default: return 0;
    }
}

int read_intergraph_header(FILE* file, IgHeader* h)
{
    Fields fields(file, true);
    uint8_t code[2];
    fields.read(0, code, 2);
    if (code[0] == 0x08 && code[1] == 0x09) h->little = true;
    else if (code[0] == 0x09 && code[1] == 0x08) h->little = false;
    else return 1;
    fields.set_order(h->little);
    // Every size is checked against the file's, and fields are read by their offsets: a file
    // whose size is not known holds nothing to read.
    h->file_size = file_size(file);
    if (h->file_size == kUnknownSize) h->file_size = 0;

    h->data_offset = (uint64_t(fields.u16(2)) + 2) * 2;
    h->data_type = fields.u16(4);
    std::array<uint8_t, 16 * 8> matrix;
    fields.read(56, matrix.data(), matrix.size());
    for (size_t i = 0; i < h->matrix.size(); ++i) h->matrix[i] = ig_f64(matrix.data() + 8 * i, h->little);
    h->width = fields.u32(184);
    h->height = fields.u32(188);
    h->resolution = fields.u16(192);
    const uint8_t orientation = fields.u8(194);
    h->orientation = orientation & 3;
    h->orientation_flag = int8_t(orientation) >> 2;
    h->line_header = int8_t(fields.u8(195)) != 0;
    h->colour_table_type = fields.u16(532);
    read_colour_table(fields, h);
    return h->tiled() && !read_tile_directory(fields, h) ? 1 : 0;
}

}  // namespace raster
#endif
