#ifdef YDN_VIEWER_BUILD
#include "readers/intergraph_tiles.h"

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/messages.h"
#include "readers/data_fill.h"
#include "readers/g4.h"

namespace raster {
namespace {

// A tile's lines, at most kIgMaxTileSize of at most 3 bytes or 2 + 2 bytes a pixel, fit a
// size_t whatever the header says.
static_assert(SIZE_MAX / kIgMaxTileSize / (uint64_t(kIgMaxTileSize) + 1) >= 4);

bool is_bilevel(int type)
{
    return type == 9 || type == 24;
}

// Runs of one image line put together from the lines of the tiles across it: a run that
// goes on in the next tile in the same colour stays one run.
class RunJoin {
public:
    explicit RunJoin(std::vector<uint32_t>& runs) : runs_(runs) { runs_[0] = 0; }

    void add(bool black, uint32_t pixels)
    {
        if (pixels == 0) return;
        if (black != black_) {
            runs_[++last_] = 0;
            black_ = black;
        }
        runs_[last_] += pixels;
    }

    // A tile line's runs (white first), cut or completed in white to the tile's width.
    template <typename Run>
    void add_tile_line(Run run, uint32_t count, uint32_t width)
    {
        uint32_t done = 0;
        for (uint32_t i = 0; i < count && done < width; ++i) {
            const uint32_t n = std::min(run(i), width - done);
            add(i % 2 == 1, n);
            done += n;
        }
        add(false, width - done);
    }

    uint32_t count() const { return last_ + 1; }

private:
    std::vector<uint32_t>& runs_;
    size_t last_ = 0;
    bool black_ = false;
};

}  // namespace

bool ig_tiles_can_fill(const IgHeader& h, uint64_t pixel_bytes)
{
    // An image of no width has no tiles, however many rows of them its height makes.
    if (h.tiles_across == 0) return true;
    DataTally tally(h.file_size, ig_best_ratio(h.tile_type, pixel_bytes, uint64_t(h.tile_size) * pixel_bytes));
    bool held = true;
    for (uint32_t r = 0; r < h.tiles_down && held; ++r) {
        const uint64_t rows = r + 1 < h.tiles_down ? h.tile_size : h.height - uint64_t(r) * h.tile_size;
        for (uint32_t c = 0; c < h.tiles_across && held; ++c) {
            const uint64_t width = c + 1 < h.tiles_across ? h.tile_size : h.width - uint64_t(c) * h.tile_size;
            const uint64_t decoded = rows * width * pixel_bytes;
            const IgTile& tile = h.directory[size_t(r) * h.tiles_across + c];
            // An empty tile is its fill value, which its directory entry holds; a tile beyond
            // the trusted bytes is taken from data alone.
            if (tile.offset != 0) held = tally.add(tile.offset, tile.bytes_or_fill, decoded);
            else if (decoded > kTrustedBytes) held = tally.add(0, 0, decoded);
        }
    }
    return held;
}

IgTiles::IgTiles(const IgHeader& header, FILE* file, const std::string& path)
    : header_(header), lines_{file, header.little, header.line_header}, path_(path), type_(header.tile_type),
      pixel_bytes_(type_ == 28 ? 3 : 1), planes_(type_ == 27 ? 3 : 1)
{
}

void IgTiles::get_tiled_scan(uint8_t* line, uint32_t* run_count)
{
    if (line_ == rows_) {
        if (tile_rows_read_ == header_.tiles_down) return;  // past the image
        read_tile_row();
    }
    ++image_line_;
    if (is_bilevel(type_)) join_runs(line, run_count);
    else copy_line(line);
    ++line_;
}

void IgTiles::read_tile_row()
{
    // The columns are made with the first tile row: only then does the directory, which the
    // file holds, vouch for their number.
    if (columns_.empty()) {
        columns_.resize(header_.tiles_across);
        for (uint32_t c = 0; c < header_.tiles_across; ++c)
            columns_[c].width = c + 1 < header_.tiles_across ? header_.tile_size : header_.width - c * header_.tile_size;
    }
    const uint32_t row = tile_rows_read_++;
    rows_ = tile_rows_read_ < header_.tiles_down ? header_.tile_size : header_.height - row * header_.tile_size;
    line_ = 0;
    for (size_t c = 0; c < columns_.size(); ++c) read_tile(columns_[c], header_.directory[row * columns_.size() + c]);
}

void IgTiles::read_tile(Column& column, const IgTile& tile)
{
    column.empty = tile.offset == 0;
    if (column.empty) {
        column.fill = tile.bytes_or_fill;
        return;
    }
    if (type_ == 24) {
        read_tile_raw(column, tile);
        column.g4.start(column.data, column.width, kLsbFirst);
        return;
    }
    if (fseeko(lines_.file, off_t(tile.offset), SEEK_SET) != 0)
        rgb_status(kFatal, 11, "%s : %s", path_.c_str(), std::strerror(errno));
    if (type_ == 9) {
        const size_t slot = (size_t(column.width) + 1) * 2;
        column.data.resize(rows_ * slot);
        column.counts.resize(rows_);
        for (uint32_t l = 0; l < rows_; ++l)
            read_ig_data(lines_, type_, column.width, &column.counts[l], column.data.data() + l * slot);
        return;
    }
    // Lines that end early keep what was read, as untiled ones do.
    const size_t row_bytes = column.width * pixel_bytes_ * planes_;
    column.data.resize(rows_ * row_bytes);
    for (uint32_t l = 0; l < rows_; ++l)
        if (read_ig_data(lines_, type_, column.width, nullptr, column.data.data() + l * row_bytes) != 0)
            warn_data_end(path_, (tile_rows_read_ - 1) * header_.tile_size + l + 1, &warned_);
}

// The compressed data of a tile, whole.
void IgTiles::read_tile_raw(Column& column, const IgTile& tile)
{
    column.data.resize(tile.bytes_or_fill);
    if (fseeko(lines_.file, off_t(tile.offset), SEEK_SET) != 0 ||
        std::fread(column.data.data(), 1, column.data.size(), lines_.file) != column.data.size())
        rgb_status(kFatal, 9, "Could not read %zu bytes from metafile", column.data.size());
}

// Each tile's line in its place: an empty tile's the fill value's low byte, or its bits 16-23,
// 8-15 and 0-7 as red, green and blue.
void IgTiles::copy_line(uint8_t* line)
{
    const size_t plane_bytes = size_t(header_.width) * pixel_bytes_;
    size_t x = 0;  // bytes of each plane filled
    for (const Column& column : columns_) {
        const size_t segment = column.width * pixel_bytes_;
        if (column.empty) {
            const uint8_t rgb[3] = {uint8_t(column.fill >> 16), uint8_t(column.fill >> 8), uint8_t(column.fill)};
            if (type_ == 27) {
                for (size_t p = 0; p < 3; ++p) std::memset(line + p * plane_bytes + x, rgb[p], segment);
            } else if (type_ == 28) {
                for (size_t i = 0; i < segment; i += 3) std::memcpy(line + x + i, rgb, 3);
            } else {
                std::memset(line + x, rgb[2], segment);
            }
        } else {
            const uint8_t* row = column.data.data() + line_ * segment * planes_;
            for (size_t p = 0; p < planes_; ++p) std::memcpy(line + p * plane_bytes + x, row + p * segment, segment);
        }
        x += segment;
    }
}

void IgTiles::join_runs(uint8_t* line, uint32_t* run_count)
{
    runs_.resize(size_t(header_.width) + 1);
    RunJoin join(runs_);
    for (Column& column : columns_) {
        if (column.empty) {
            join.add((column.fill & 0xFF) != 0, column.width);
        } else if (type_ == 9) {
            const uint8_t* runs = column.data.data() + line_ * (size_t(column.width) + 1) * 2;
            join.add_tile_line(
                [runs](uint32_t i) {
                    uint16_t run;
                    std::memcpy(&run, runs + 2 * size_t(i), 2);
                    return uint32_t(run);
                },
                column.counts[line_], column.width);
        } else {
            warn_damaged_g4(column.g4.next(), path_, image_line_, &warned_);
            const std::span<const uint32_t> runs = column.g4.runs();
            join.add_tile_line([runs](uint32_t i) { return runs[i]; }, uint32_t(runs.size()), column.width);
        }
    }
    *run_count = join.count();
    std::memcpy(line, runs_.data(), size_t(*run_count) * sizeof(uint32_t));
}

}  // namespace raster
#endif
