// The plane files of the separation raster writer.
#ifdef YDN_VIEWER_BUILD
#include "writers/yovr/module.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace raster {
namespace {

// File name endings indexed by plane in black, cyan, magenta, yellow order; opnrsf appends one to
// the request path for each used plane.
constexpr const char* kExtensions[4] = {".rsb", ".rsc", ".rsm", ".rsy"};

// All the state of one conversion. opnrsf fills it, oscan adds rows, clorsf finishes and closes,
// and rasini resets it; since there is a single instance, only one conversion can run at a time.
struct Module {
    // A value of -1 marks a closed descriptor; clorsf closes only those that are 0 or more.
    std::array<int, 4> fd{-1, -1, -1, -1};  // plane files; the montage file is fd[0]
    PlaneUse used{};
    uint32_t bytes_per_row = 0;
    // oscan counts a row before packing it, so ydncmp stamps the first row with 1; clorsf reports
    // the final count.
    uint32_t rows = 0;  // rows written, counted from 1
    int kind = -1;      // -1 while no files are open
    bool monochrome = false;
    bool under_colour_removal = false;  // nothing turns it on
    std::vector<uint8_t> removal_rows;  // its copies of the four planes

    std::array<std::vector<uint8_t>, 4> blocks;  // compressed blocks, one per plane
    // The bytes used in each plane's compressed block; reset_cmppak zeroes them, rasini does not.
    std::array<size_t, 4> fill{};
    std::vector<uint8_t> packed_row;  // one compressed row
    bool cmppak_first = true;

    std::array<std::vector<uint8_t>, 4> montage_blocks;
    // All used planes receive the same number of bytes at the same offset, so one count serves
    // every montage block.
    size_t montage_fill = 0;  // one count for all planes
    bool mtgpak_first = true;
    int32_t density_x = 200, density_y = 200, reference_x = 0, reference_y = 0, angle = 0;
};

Module g;

// Most significant byte first: 200 becomes 00 00 00 C8.
void put_be32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (24 - 8 * i));
}

// The plane picks both the descriptor and the failure text; a failed write ends the process with
// the given status.
void write_block(int plane, const uint8_t* data, size_t size, const char* const texts[4], int status)
{
    if (!write_all(g.fd[size_t(plane)], data, size)) rsf_fail(texts[plane], status);
}

// Appends bytes to a plane's compressed block; a block that would overflow is filled, written
// and begun afresh, as often as the bytes need.
void append_compressed(int plane, const uint8_t* data, size_t size)
{
    static const char* const kWriteFailed[4] = {nullptr, "%CMPPAK-E-WRT write cyan failed",
                                                "%CMPPAK-E-WRT write magenta failed",
                                                "%CMPPAK-E-WRT write yellow failed"};
    std::vector<uint8_t>& block = g.blocks[size_t(plane)];
    size_t& fill = g.fill[size_t(plane)];
    // Example: fill 16000 and 500 bytes gives room 384, a full block written, then 116 bytes at
    // fill 116. A block filled exactly is not written until the next append, which copies nothing
    // and writes it.
    while (size > kCompressedBlock - fill) {
        const size_t room = kCompressedBlock - fill;
        std::memcpy(block.data() + fill, data, room);
        write_block(plane, block.data(), kCompressedBlock, kWriteFailed, 255);
        fill = 0;
        data += room;
        size -= room;
    }
    std::memcpy(block.data() + fill, data, size);
    fill += size;
}

// Writes one whole block per used plane, black first, so the montage file holds the planes
// interleaved group by group; a failure exits with status 2.
void write_montage_group(const char* const texts[4])
{
    for (int p = 0; p < 4; ++p)
        if (g.used[size_t(p)]) {
            if (!write_all(g.fd[0], g.montage_blocks[size_t(p)].data(), kMontageBlock)) rsf_fail(texts[p], 2);
        }
}

// The header is the file's first kMontageBlock bytes: nine big-endian 32-bit values, then zeros.
// It is written last, over the empty block that mtgpak's first call put there.
void write_montage_header()
{
    // Example: cyan and yellow used give 4 | 1 = 5; monochrome output leaves the mask at 0.
    static const int kMask[4] = {8, 4, 2, 1};
    std::vector<uint8_t> header(kMontageBlock, 0);
    int32_t mask = 0;
    if (!g.monochrome)
        for (int p = 0; p < 4; ++p) mask |= g.used[size_t(p)] ? kMask[p] : 0;
    // The width is in pixels, so 300 bytes per row become 2400.
    const int32_t values[9] = {g.density_x, g.density_y, int32_t(g.bytes_per_row * 8), int32_t(g.rows), g.reference_x,
                               g.reference_y, g.angle, 1, mask};
    for (size_t i = 0; i < 9; ++i) put_be32(header.data() + 4 * i, uint32_t(values[i]));
    // lseek returns the new offset, which must be 0 for the header to overwrite the placeholder.
    if (::lseek(g.fd[0], 0, SEEK_SET) != 0) rsf_fail("%MTGPAK-E-REWIND, Rewind failed", 2);
    if (!write_all(g.fd[0], header.data(), header.size())) rsf_fail("%MTGPAK-E-WRT, write header failed!\n", 2);
}

// Black takes the ink that cyan, magenta and yellow share; done on copies, as one buffer may
// stand for several planes.
PlaneRows remove_under_colour(const PlaneRows& rows)
{
    // removal_rows holds four rows of n bytes; opnrsf allocates it only when under-colour removal
    // is on.
    const size_t n = g.bytes_per_row;
    uint8_t* copy[4];
    for (size_t p = 0; p < 4; ++p) {
        copy[p] = g.removal_rows.data() + p * n;
        std::memcpy(copy[p], rows[p], n);
    }
    for (size_t i = 0; i < n; ++i) {
        // Example: cyan 1100, magenta 1010, yellow 1110 share 1000, which is ORed into black and
        // cleared from all three.
        const uint8_t common = uint8_t(copy[1][i] & copy[2][i] & copy[3][i]);
        copy[0][i] = uint8_t(copy[0][i] | common);
        for (size_t p = 1; p < 4; ++p) copy[p][i] = uint8_t(copy[p][i] & ~common);
    }
    // The pointers refer to removal_rows and stay valid only until the next call overwrites it.
    return {copy[0], copy[1], copy[2], copy[3]};
}

}  // namespace

void rsf_fail(const char* text, int status)
{
    std::perror(text);
    std::exit(status);
}

bool write_all(int fd, const uint8_t* data, size_t size)
{
    // An interrupted write is retried. A write of zero bytes is reported as ENOSPC so that
    // rsf_fail's perror has a reason to print.
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done == 0) errno = ENOSPC;
            return false;
        }
        data += done;
        size -= size_t(done);
    }
    return true;
}

// opnrsf calls this with false, keeping the buffers and the montage fill count and first-call
// flag; reset_cmppak handles the compressed fill counts.
void rasini(bool reset_all)
{
    g.fd = {-1, -1, -1, -1};
    g.used = {};
    g.bytes_per_row = 0;
    g.rows = 0;
    g.kind = -1;
    g.monochrome = false;
    g.under_colour_removal = false;
    g.density_x = g.density_y = 200;
    g.reference_x = g.reference_y = g.angle = 0;
    if (!reset_all) return;
    g.montage_fill = 0;
    g.mtgpak_first = true;
    // Swapping with an empty vector releases the memory; opnrsf allocates again when it finds a
    // buffer empty.
    for (auto& block : g.blocks) std::vector<uint8_t>().swap(block);
    for (auto& block : g.montage_blocks) std::vector<uint8_t>().swap(block);
    std::vector<uint8_t>().swap(g.packed_row);
    std::vector<uint8_t>().swap(g.removal_rows);
}

void opnrsf(const std::string& request_path, int kind, uint32_t bytes_per_row, bool monochrome,
            const std::array<int32_t, 4>& plane_flags)
{
    rasini(false);
    g.bytes_per_row = bytes_per_row;
    g.monochrome = monochrome;
    // A flag of 0 or less leaves the plane unused.
    for (size_t p = 0; p < 4; ++p) g.used[p] = plane_flags[p] >= 1;
    // Raw monochrome rows go to the black file alone when black is used (else to every used
    // plane, composite black, as the packed kinds write them).
    if (kind == kRawPlanes && monochrome && g.used[0]) g.used = {true, false, false, false};
    // Under-colour removal moves ink into black, which is then written too.
    if (g.under_colour_removal && g.used[1] && g.used[2] && g.used[3]) g.used[0] = true;

    // Existing files are truncated, and the mode is subject to the umask. The doubled % in the
    // texts prints as a single one.
    const auto create = [](const std::string& name, const char* failure, int status) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0) {
            std::perror("%OPNRSF-E-OPEN:");
            std::fprintf(stderr, failure, name.c_str());
            std::exit(status);
        }
        return fd;
    };
    // Montage output has a single file; the used flags still decide which planes go into it.
    if (kind == kMontagePlanes) {
        g.fd[0] = create(request_path + ".mtg", "%%OPNRSF-I-OPEN: open mtg file failed:%s\n", 4);
    } else {
        for (size_t p = 0; p < 4; ++p)
            if (g.used[p])
                g.fd[p] = create(request_path + kExtensions[p], "%%OPNRSF-I-OPEN: open kcmy file failed:%s\n", 2);
    }
    g.kind = kind;
    for (size_t p = 0; p < 4; ++p) {
        // Blocks are allocated only when empty, so later conversions reuse them until rasini(true)
        // releases them.
        if (kind == kCompressedPlanes && g.blocks[p].empty()) g.blocks[p].assign(kCompressedBlock, 0);
        if (kind == kMontagePlanes && g.montage_blocks[p].empty()) g.montage_blocks[p].assign(kMontageBlock, 0);
    }
    // 2n + 8 covers ydncmp's worst case: a lone 0xBA takes three bytes, so 0xBA alternating with
    // another byte doubles the row, plus the four-byte row number.
    if (kind == kCompressedPlanes) g.packed_row.assign(2 * size_t(bytes_per_row) + 8, 0);
    if (g.under_colour_removal) g.removal_rows.assign(4 * size_t(bytes_per_row), 0);
}

int oscan(const uint8_t* k, const uint8_t* c, const uint8_t* m, const uint8_t* y)
{
    static const char* const kWriteFailed[4] = {
        "%OSCAN-E-WRT write black (open mode) failed\n", "%OSCAN-E-WRT write cyan (open mode) failed\n",
        "%OSCAN-E-WRT write magenta (open mode) failed\n", "%OSCAN-E-WRT write yellow (open mode) failed\n"};
    // kind is -1 before opnrsf and after clorsf.
    if (g.kind < 0) return 1;
    ++g.rows;
    PlaneRows rows{k, c, m, y};
    // Removal needs all three coloured planes; opnrsf has then also made black used.
    if (g.under_colour_removal && g.used[1] && g.used[2] && g.used[3]) rows = remove_under_colour(rows);
    if (g.kind == kMontagePlanes) {
        mtgpak(rows, false);
    } else if (g.kind == kCompressedPlanes) {
        cmppak(rows, false);
    } else {
        // Raw rows are written back to back, with no header or separators.
        for (int p = 0; p < 4; ++p)
            if (g.used[size_t(p)]) write_block(p, rows[size_t(p)], g.bytes_per_row, kWriteFailed, 255);
    }
    return 0;
}

void cmppak(const PlaneRows& rows, bool finish)
{
    static const char* const kFlushFailed[4] = {
        "%CMPPAK-E-WRT flush black buffer failed!\n", "%CMPPAK-E-WRT flush cyan buffer failed!\n",
        "%CMPPAK-E-WRT flush magenta buffer failed!\n", "%CMPPAK-E-WRT flush yellow buffer failed!\n"};
    g.cmppak_first = false;
    for (int p = 0; p < 4; ++p) {
        if (!g.used[size_t(p)]) continue;
        // A block is always written at full size, whatever its fill, so every compressed file is a
        // multiple of kCompressedBlock bytes.
        if (finish) {
            write_block(p, g.blocks[size_t(p)].data(), kCompressedBlock, kFlushFailed, 255);
        } else {
            // All planes share packed_row, so each compressed row is appended before the next
            // plane overwrites it.
            const size_t size = ydncmp(rows[size_t(p)], g.bytes_per_row, g.packed_row.data(), g.rows);
            append_compressed(p, g.packed_row.data(), size);
        }
    }
}

void reset_cmppak()
{
    g.fill = {};
    g.cmppak_first = true;
}

size_t ydncmp(const uint8_t* row, size_t length, uint8_t* out, uint32_t row_number)
{
    // Example: row 05 05 05 07 BA, row number 1, becomes BA 03 05, 07, BA 01 BA, then 01 00 00 00,
    // which is 11 bytes.
    size_t o = 0;
    for (size_t i = 0; i < length;) {
        const uint8_t value = row[i];
        size_t run = 1;
        while (run < 255 && i + run < length && row[i + run] == value) ++run;
        // Two equal bytes are copied as they are, but 0xBA is always escaped, even alone, so
        // outside a triplet a literal 0xBA never appears.
        if (run >= 3 || value == kRunEscape) {
            out[o++] = kRunEscape;
            out[o++] = uint8_t(run);
            out[o++] = value;
        } else {
            for (size_t r = 0; r < run; ++r) out[o++] = value;
        }
        i += run;
    }
    for (int b = 0; b < 4; ++b) out[o++] = uint8_t(row_number >> (8 * b));
    return o;
}

void mtgpak(const PlaneRows& rows, bool finish)
{
    static const char* const kWriteFailed[4] = {
        "%MTGPAK-E-WRT, write black buffer failed!\n", "%MTGPAK-E-WRT, write cyan buffer failed!\n",
        "%MTGPAK-E-WRT, write magenta buffer failed!\n", "%MTGPAK-E-WRT, write yellow buffer failed!\n"};
    static const char* const kFlushFailed[4] = {
        "%MTGPAK-E-WRT, flush black buffer failed!\n", "%MTGPAK-E-WRT, flush cyan buffer failed!\n",
        "%MTGPAK-E-WRT, flush magenta buffer failed!\n", "%MTGPAK-E-WRT, flush yellow buffer failed!\n"};
    // The placeholder makes row data start at offset kMontageBlock. Only rasini(true) sets this
    // flag again.
    if (g.mtgpak_first) {
        g.mtgpak_first = false;
        std::fprintf(stderr, "%%MTGPAK-I-MTGFLAG, Montage output is selected!\n");
        const std::vector<uint8_t> empty(kMontageBlock, 0);
        if (!write_all(g.fd[0], empty.data(), empty.size())) rsf_fail("%MTGPAK-E-WRT, write empty header failed!\n", 2);
    }
    // The tail of each block past montage_fill is zeroed. With no rows at all, one all-zero group
    // is written.
    if (finish) {
        for (auto& block : g.montage_blocks)
            if (!block.empty()) std::fill(block.begin() + ptrdiff_t(g.montage_fill), block.end(), 0);
        write_montage_group(kFlushFailed);
        write_montage_header();
        return;
    }
    // The planes fill in step; a row that does not fit goes on in the next group of blocks.
    for (size_t done = 0;;) {
        // Example: 5000 bytes per row from fill 0 copies 4608 bytes and writes the group, then
        // copies 392, leaving fill at 392.
        const size_t n = std::min<size_t>(g.bytes_per_row - done, kMontageBlock - g.montage_fill);
        for (size_t p = 0; p < 4; ++p)
            if (g.used[p]) std::memcpy(g.montage_blocks[p].data() + g.montage_fill, rows[p] + done, n);
        g.montage_fill += n;
        done += n;
        if (done == g.bytes_per_row) break;
        write_montage_group(kWriteFailed);
        g.montage_fill = 0;
    }
}

// The packers flush before the descriptors close. After kind becomes -1, oscan returns 1, while
// used, rows and bytes_per_row stay until rasini, so rsf_planes still answers after closing.
void clorsf(uint32_t* bytes_per_row, uint32_t* rows)
{
    if (g.kind == kMontagePlanes) mtgpak({}, true);
    if (g.kind == kCompressedPlanes) cmppak({}, true);
    for (int& fd : g.fd)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    g.kind = -1;
    *bytes_per_row = g.bytes_per_row;
    *rows = g.rows;
}

PlaneUse rsf_planes()
{
    return g.used;
}

}  // namespace raster
#endif
