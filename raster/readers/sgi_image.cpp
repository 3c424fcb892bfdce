// The SGI image-file module: the header and row tables of an image file, rows found, read and
// written through a file offset the module keeps, and its error reporting.
#ifdef YDN_VIEWER_BUILD
#include "readers/sgi_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/byteswap.h"
#include "readers/data_fill.h"
#include "readers/held_image.h"
#include "readers/workstation_reader.h"

namespace raster {
namespace {

// Only the first 152 bytes of the 512-byte header are read when opening and written when creating;
// the bytes past 152 are never touched here.
constexpr size_t kHeaderRead = 152;  // what opening reads and writes of the header
// The encoded fields end at byte 108 (the colormap word at 104), so rewriting the header after
// each row covers only these bytes.
constexpr size_t kHeaderFields = 108;
constexpr off_t kDataStart = 512;    // rows or row tables follow the 512-byte header
// A run-length row whose size entry reads as all ones has never been written; the size table
// starts filled with -1, which has this bit pattern.
constexpr uint32_t kAbsentRow = 0xFFFFFFFF;

// Set by i_seterror; while it is null, i_errhdlr prints the message and ends the process.
SgiErrorFunction g_error_function = nullptr;

bool host_lsb_first()
{
    return std::endian::native == std::endian::little;
}

unsigned bytes_per_sample(const SgiImage& image)
{
    // The low byte of the type is the sample width in bytes; getrow and putrow accept only 1 or 2.
    return image.type & 0xFF;
}

bool run_length(const SgiImage& image)
{
    // The high byte of the type selects the storage: kItypeRle here, kItypeVerbatim in img_seek
    // and getrow, anything else is rejected there.
    return (image.type & 0xFF00) == kItypeRle;
}

// Whether the file's order of multi-byte values differs from the host's.
bool swapped(const SgiImage& image)
{
    // decode_header reads big-endian, so dorev set means the file stores low bytes first; values
    // read raw from the file need swapping when that order is not the host's.
    return image.dorev != host_lsb_first();
}

uint32_t reverse(uint32_t value)
{
    return swap_long(value);
}

void cvtshorts(void* buffer, size_t bytes)
{
    auto* p = static_cast<uint16_t*>(buffer);
    // Swaps bytes/2 whole words; an odd trailing byte is left as it is.
    for (size_t i = 0; i < bytes / 2; ++i) p[i] = swap_word(p[i]);
}

void cvtlongs(void* buffer, size_t bytes)
{
    auto* p = static_cast<uint32_t*>(buffer);
    for (size_t i = 0; i < bytes / 4; ++i) p[i] = reverse(p[i]);
}

// The header fields of a file written in the other byte order.
void cvtimage(SgiImage& image)
{
    // Called only when the magic matched in swapped form, so the big-endian decode produced every
    // field byte-reversed; the name is bytes and is not touched.
    for (uint16_t* field : {&image.imagic, &image.type, &image.dim, &image.xsize, &image.ysize, &image.zsize})
        *field = swap_word(*field);
    for (uint32_t* field : {&image.min, &image.max, &image.wastebytes, &image.colormap}) *field = reverse(*field);
}

void decode_header(SgiImage& image, const uint8_t* b)
{
    uint16_t* const halves[] = {&image.imagic, &image.type, &image.dim, &image.xsize, &image.ysize, &image.zsize};
    // Six 16-bit fields at offsets 0, 2, ..., 10, followed by 32-bit fields at 12, 16, 20 and 104,
    // with the name bytes from 24.
    for (size_t i = 0; i < 6; ++i) *halves[i] = be16(b + 2 * i);
    image.min = be32(b + 12);
    image.max = be32(b + 16);
    image.wastebytes = be32(b + 20);
    std::memcpy(image.name.data(), b + 24, image.name.size());
    image.colormap = be32(b + 104);
}

void encode_header(const SgiImage& image, uint8_t* b)
{
    // Always big-endian, matching decode_header; dorev never changes the header encoding.
    const auto put16 = [&](size_t at, uint16_t v) {
        b[at] = uint8_t(v >> 8);
        b[at + 1] = uint8_t(v);
    };
    const auto put32 = [&](size_t at, uint32_t v) {
        put16(at, uint16_t(v >> 16));
        put16(at + 2, uint16_t(v));
    };
    const uint16_t halves[] = {image.imagic, image.type, image.dim, image.xsize, image.ysize, image.zsize};
    for (size_t i = 0; i < 6; ++i) put16(2 * i, halves[i]);
    put32(12, image.min);
    put32(16, image.max);
    put32(20, image.wastebytes);
    std::memcpy(b + 24, image.name.data(), image.name.size());
    put32(104, image.colormap);
}

size_t table_entries(const SgiImage& image)
{
    // One entry per row per channel, e.g. 100 rows and 3 channels give 300 entries in each table.
    return size_t(image.ysize) * image.zsize;
}

// The row's place in the tables, once the dimension has settled row and channel.
size_t table_index(const SgiImage& image, unsigned row, unsigned channel)
{
    // Channel-major: with ysize 100, row 5 of channel 2 is entry 205.
    return row + size_t(channel) * image.ysize;
}

bool img_badrow(const SgiImage& image, unsigned row, unsigned channel)
{
    return row >= image.ysize || channel >= image.zsize;
}

// Seeks unless the module believes the file is there already.
bool img_optseek(SgiImage& image, off_t offset)
{
    // The comparison trusts image.offset; img_transfer sets it to -1 after a short transfer, so
    // the next call always seeks.
    if (image.offset == offset) return true;
    // A failing lseek returns -1, which never equals a valid offset, so the call reports false.
    image.offset = lseek(image.file, offset, SEEK_SET);
    return image.offset == offset;
}

// Transfers count bytes at the believed offset; a short transfer leaves the offset unknown.
template <class Transfer>
bool img_transfer(SgiImage& image, size_t count, Transfer&& transfer)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = transfer(done);
        if (n <= 0) break;
        done += size_t(n);
    }
    // An offset that was already unknown stays unknown even after a full transfer.
    image.offset = done == count && image.offset >= 0 ? image.offset + off_t(count) : -1;
    return done == count;
}

bool img_read(SgiImage& image, void* buffer, size_t count)
{
    auto* p = static_cast<uint8_t*>(buffer);
    return img_transfer(image, count, [&](size_t done) { return read(image.file, p + done, count - done); });
}

bool img_write(SgiImage& image, const void* buffer, size_t count)
{
    const auto* p = static_cast<const uint8_t*>(buffer);
    return img_transfer(image, count, [&](size_t done) { return write(image.file, p + done, count - done); });
}

// Writes at an offset without moving the file position the module keeps.
bool write_at(const SgiImage& image, const void* buffer, size_t count, off_t offset)
{
    // pwrite leaves the descriptor position alone, so image.offset stays valid for the next row.
    return pwrite(image.file, buffer, count, offset) == ssize_t(count);
}

bool write_header(const SgiImage& image)
{
    uint8_t bytes[kHeaderFields];
    encode_header(image, bytes);
    // Writes fields only; the zeroed bytes 108..151 written at creation are not rewritten.
    return write_at(image, bytes, sizeof bytes, 0);
}

// Positions the file at the start of a row; false after an error.
bool img_seek(SgiImage& image, unsigned row, unsigned channel)
{
    if (img_badrow(image, row, channel)) {
        i_errhdlr("imglib: row number out of range");
        return false;
    }
    // A dimension outside 1..3 is rejected before any offset is computed.
    if (image.dim < 1 || image.dim > 3) {
        i_errhdlr("img_seek: weird dim");
        return false;
    }
    const uint64_t bpc = bytes_per_sample(image);
    const uint64_t x = image.xsize;
    switch (image.type & 0xFF00) {
    case kItypeVerbatim:
        // Verbatim rows are laid out channel after channel, row after row: with xsize 10, ysize 4,
        // one byte per sample, row 2 of channel 1 starts at 512 + (20 + 40) = 572.
        return img_optseek(image, off_t(kDataStart + (row * x + channel * x * image.ysize) * bpc));
    case kItypeRle:
        // Run-length rows start wherever the row-start table says.
        return img_optseek(image, off_t(image.rowstart[table_index(image, row, channel)]));
    default:
        i_errhdlr("img_seek: weird image type");
        return false;
    }
}

// Row and channel as the dimension counts them: the channel is 0 below three dimensions, the
// row 0 below two.
void settle(const SgiImage& image, unsigned* row, unsigned* channel)
{
    // A two-dimensional image has one channel and a one-dimensional image one row, so any
    // requested row or channel beyond those is folded to 0.
    if (image.dim < 3) *channel = 0;
    if (image.dim < 2) *row = 0;
}

int32_t img_getrowsize(const SgiImage& image, unsigned row, unsigned channel)
{
    return image.rowsize[table_index(image, row, channel)];
}

// Enters a run-length row just written at the data end in the tables.
void img_setrowsize(SgiImage& image, uint32_t count, unsigned row, unsigned channel)
{
    const size_t i = table_index(image, row, channel);
    // New rows are always appended at rleend; rewriting a row leaves its old bytes behind in the
    // file, counted in wastebytes.
    image.rowstart[i] = image.rleend;
    if (image.rowsize[i] != -1) image.wastebytes += uint32_t(image.rowsize[i]);
    image.rowsize[i] = int32_t(count);
    image.rleend += count;
}

// The row buffer: a coded row of the widest packets, which the compaction writes at most.
bool ibufalloc(SgiImage& image)
{
    const size_t x = image.xsize;
    // Takes the larger of the one-byte and two-byte packet worst cases: for xsize 640 that is
    // max(650*4, 647*2) = 2600 bytes.
    const size_t bytes = std::max((x + x / 64) * 4, (x + x / 126 + 2) * 2);
    try {
        image.tmpbuf.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        i_errhdlr("iopen: error on tmpbuf alloc %d", int(image.xsize));
        return false;
    }
    return true;
}

// At most the 80 characters the header holds.
void set_name(SgiImage& image, const char* name)
{
    image.name.fill('\0');
    // The rest is zero-filled first, so a name of exactly 80 characters carries no terminator.
    std::memcpy(image.name.data(), name, strnlen(name, image.name.size()));
}

// The header of a new image: one row and one channel unless the dimension gives more.
void new_header(SgiImage& image, unsigned type, unsigned dim, unsigned xsize, unsigned ysize, unsigned zsize)
{
    image.imagic = kImagic;
    image.type = uint16_t(type);
    image.xsize = uint16_t(xsize);
    // Sizes beyond the dimension are replaced by 1, then the dimension is recomputed from them:
    // dim 3 with zsize 1 and ysize 50 becomes dim 2.
    image.ysize = dim > 1 ? uint16_t(ysize) : 1;
    image.zsize = dim > 2 ? uint16_t(zsize) : 1;
    image.dim = image.zsize != 1 ? 3 : image.ysize != 1 ? 2 : 1;
    // Starts above any sample value so that the first widen_range lowers the minimum.
    image.min = 10000000;
    image.max = 0;
    set_name(image, "no name");
    image.colormap = 0;
}

bool allocate_tables(SgiImage& image)
{
    try {
        image.rowstart.assign(table_entries(image), 0);
        image.rowsize.assign(table_entries(image), -1);
    } catch (const std::bad_alloc&) {
        i_errhdlr("iopen: error on table alloc");
        return false;
    }
    return true;
}

bool open_for_writing(SgiImage& image, unsigned type, unsigned dim, unsigned xsize, unsigned ysize, unsigned zsize)
{
    new_header(image, type, dim, xsize, ysize, zsize);
    // Bytes 108..151 go out as zeros; the rest of the 512-byte header is not written here.
    uint8_t bytes[kHeaderRead] = {};
    encode_header(image, bytes);
    if (!write_at(image, bytes, sizeof bytes, 0)) {
        i_errhdlr("iopen: error on write of image header");
        return false;
    }
    image.flags = kWriting;
    // Verbatim images need no tables: each row's offset is computed from its number.
    if (!run_length(image)) return true;
    if (!allocate_tables(image)) return false;
    const off_t table_bytes = off_t(4 * table_entries(image));
    // Rows go after both tables: with 300 entries each table holds 1200 bytes, so the first row
    // starts at 512 + 2400 = 2912.
    image.rleend = uint32_t(kDataStart + 2 * table_bytes);
    // The tables as they start, so that rows not written yet read as absent.
    uint8_t starts[4096] = {}, absent[4096];
    // All-ones sizes read as -1 in either byte order, so no swap is needed for them; start entries
    // are zero either way.
    std::memset(absent, 0xFF, sizeof absent);
    for (off_t done = 0; done < table_bytes;) {
        const size_t n = size_t(std::min<off_t>(table_bytes - done, off_t(sizeof starts)));
        // Writes the two tables in chunks of at most 4096 bytes, starts at 512 and sizes right
        // after them.
        if (!write_at(image, starts, n, kDataStart + done) || !write_at(image, absent, n, kDataStart + table_bytes + done)) {
            i_errhdlr("iopen: error on write of image header");
            return false;
        }
        done += off_t(n);
    }
    return true;
}

// Reads a row table from the file into host order.
template <class Entry>
bool read_table(SgiImage& image, std::vector<Entry>& table, off_t offset)
{
    const size_t bytes = table.size() * sizeof(Entry);
    // Reads the raw file bytes; since both table entry types are four bytes wide, a single long
    // swap converts them.
    if (pread(image.file, table.data(), bytes, offset) != ssize_t(bytes)) return false;
    if (swapped(image)) cvtlongs(table.data(), bytes);
    return true;
}

bool open_for_reading(SgiImage& image)
{
    uint8_t bytes[kHeaderRead];
    if (pread(image.file, bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
        i_errhdlr("iopen: error on read of image header");
        return false;
    }
    decode_header(image, bytes);
    // The big-endian decode of a little-endian file yields the magic byte-reversed; that marks the
    // file as reversed and swaps every field.
    if (image.imagic == swap_word(kImagic)) {
        image.dorev = true;
        cvtimage(image);
    }
    if (image.imagic != kImagic) {
        i_errhdlr("iopen: bad magic in image file %x", unsigned(image.imagic));
        return false;
    }
    image.flags = kReading;
    // Verbatim files need no tables, so their rows are located by computation alone.
    if (!run_length(image)) return true;
    // The tables are allocated only when the file holds them.
    struct stat st;
    const uint64_t table_bytes = 4 * uint64_t(table_entries(image));
    // Checking the file size first keeps a header with huge dimensions from allocating tables
    // larger than the file could hold.
    if (fstat(image.file, &st) != 0 || uint64_t(st.st_size) < kDataStart + table_bytes) {
        i_errhdlr("iopen: error on read of rowstart");
        return false;
    }
    if (!allocate_tables(image)) return false;
    if (!read_table(image, image.rowstart, kDataStart)) {
        i_errhdlr("iopen: error on read of rowstart");
        return false;
    }
    if (!read_table(image, image.rowsize, kDataStart + off_t(table_bytes))) {
        i_errhdlr("iopen: error on read of rowsize");
        return false;
    }
    return true;
}

// Within the range of the header's minimum and maximum.
void widen_range(SgiImage& image, const uint16_t* samples, size_t count, unsigned bpc)
{
    for (size_t i = 0; i < count; ++i) {
        // One-byte samples count only their low byte, matching what put_verbatim stores.
        const uint32_t v = bpc == 1 ? samples[i] & 0xFF : samples[i];
        image.max = std::max(image.max, v);
        image.min = std::min(image.min, v);
    }
}

bool put_verbatim(SgiImage& image, const uint16_t* buffer, unsigned bpc)
{
    const size_t x = image.xsize;
    uint8_t* out = image.tmpbuf.data();
    for (size_t i = 0; i < x; ++i) {
        if (bpc == 1) {
            out[i] = uint8_t(buffer[i]);
        } else {
            const uint8_t high = uint8_t(buffer[i] >> 8), low = uint8_t(buffer[i]);
            // In a reversed file the low byte goes first.
            out[2 * i] = image.dorev ? low : high;
            out[2 * i + 1] = image.dorev ? high : low;
        }
    }
    return img_write(image, out, x * bpc);
}

bool put_run_length(SgiImage& image, const uint16_t* buffer, unsigned bpc, unsigned row, unsigned channel)
{
    uint8_t* out = image.tmpbuf.data();
    // Compacts the 16-bit host buffer into packets of the sample width; the returned count is in
    // items, so bytes are items times width.
    const long items = img_rle_compact(buffer, 2, out, int(bpc), image.xsize);
    const size_t bytes = size_t(items) * bpc;
    if (bpc == 2 && swapped(image)) cvtshorts(out, bytes);
    // The row goes at the current data end, after which img_setrowsize advances rleend by its
    // length.
    if (!img_optseek(image, off_t(image.rleend)) || !img_write(image, out, bytes)) return false;
    img_setrowsize(image, uint32_t(bytes), row, channel);
    // The row's two table entries, in the file's order.
    const size_t i = table_index(image, row, channel);
    uint32_t entries[2] = {image.rowstart[i], uint32_t(image.rowsize[i])};
    if (swapped(image)) cvtlongs(entries, sizeof entries);
    const off_t table_bytes = off_t(4 * table_entries(image));
    // Both entries are rewritten in place with pwrite, so the file's tables stay current after
    // every row without moving the module's offset.
    return write_at(image, &entries[0], 4, kDataStart + off_t(4 * i)) &&
           write_at(image, &entries[1], 4, kDataStart + table_bytes + off_t(4 * i));
}

}  // namespace

SgiImage::~SgiImage()
{
    // fiopen sets file to -1 when it fails, so a descriptor it was handed is never closed here.
    if (file >= 0) close(file);
}

void i_seterror(SgiErrorFunction function)
{
    g_error_function = function;
}

void i_errhdlr(const char* format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (g_error_function) {
        g_error_function(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text);
    // module_exit does not return, so the error returns that follow calls to this function are
    // reached only when a handler is set.
    module_exit(5);
}

std::unique_ptr<SgiImage> fiopen(int file, const char* mode, unsigned type, unsigned dim, unsigned xsize,
                                 unsigned ysize, unsigned zsize)
{
    // An empty mode skips the '+' check; any mode other than 'w' opens for reading.
    if (mode[0] != '\0' && mode[1] == '+') {
        i_errhdlr("iopen: read/write mode not supported");
        return nullptr;
    }
    auto image = std::make_unique<SgiImage>();
    image->file = file;
    // Any failure here, in the row buffer or in the seek to the data start discards the image and
    // hands back null.
    const bool opened = mode[0] == 'w' ? open_for_writing(*image, type, dim, xsize, ysize, zsize)
                                       : open_for_reading(*image);
    if (!opened || !ibufalloc(*image) || !img_optseek(*image, kDataStart)) {
        image->file = -1;  // the descriptor stays the caller's
        return nullptr;
    }
    return image;
}

std::unique_ptr<SgiImage> iopen(const char* path, const char* mode, unsigned type, unsigned dim, unsigned xsize,
                                unsigned ysize, unsigned zsize)
{
    const bool writing = mode[0] == 'w';
    const int file = writing ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666) : ::open(path, O_RDONLY);
    if (file < 0) {
        // Failing to open for reading returns null without a message; the caller reports it, as
        // SgiReader does.
        if (writing) i_errhdlr("iopen: can't open output file %s", path);
        return nullptr;
    }
    std::unique_ptr<SgiImage> image = fiopen(file, mode, type, dim, xsize, ysize, zsize);
    // fiopen gave the descriptor back, so it is closed here.
    if (!image) close(file);
    return image;
}

int getrow(SgiImage& image, uint16_t* buffer, unsigned row, unsigned channel)
{
    // An image opened for writing returns -1 on a read without a message.
    if (!(image.flags & kReading)) return -1;
    settle(image, &row, &channel);
    const unsigned bpc = bytes_per_sample(image);
    if (bpc != 1 && bpc != 2) {
        i_errhdlr("getrow: weird bpp");
        return -1;
    }
    const size_t x = image.xsize;
    if (!run_length(image)) {
        if ((image.type & 0xFF00) != kItypeVerbatim) {
            i_errhdlr("getrow: weird image type");
            return -1;
        }
        if (!img_seek(image, row, channel)) return -1;
        if (bpc == 2) {
            if (!img_read(image, buffer, 2 * x)) return -1;
            if (swapped(image)) cvtshorts(buffer, 2 * x);
        } else {
            if (!img_read(image, image.tmpbuf.data(), x)) return -1;
            // One-byte samples are widened into the 16-bit buffer.
            std::copy_n(image.tmpbuf.data(), x, buffer);
        }
        return int(x);
    }
    if (img_badrow(image, row, channel)) {
        i_errhdlr("imglib: row number out of range");
        return -1;
    }
    // The whole 32-bit length: rows of wide images take more than 32767 bytes.
    const uint32_t length = uint32_t(img_getrowsize(image, row, channel));
    // The -1 size of a row never written becomes kAbsentRow here; a size larger than the row
    // buffer is refused before it is read.
    if (length == kAbsentRow || length > image.tmpbuf.size()) return -1;
    if (!img_seek(image, row, channel) || !img_read(image, image.tmpbuf.data(), length)) return -1;
    if (bpc == 2 && swapped(image)) cvtshorts(image.tmpbuf.data(), length);
    // length / bpc is the item count of the coded row; a negative result marks data that could not
    // be expanded.
    const long items = img_rle_expand(image.tmpbuf.data(), length / bpc, int(bpc), buffer, 2, x);
    if (items < 0) return -1;
    std::fill(buffer + items, buffer + x, 0);  // a row whose packets end early
    return int(x);
}

int putrow(SgiImage& image, const uint16_t* buffer, unsigned row, unsigned channel)
{
    // An image opened for reading returns -1 on a write without a message.
    if (!(image.flags & kWriting)) return -1;
    settle(image, &row, &channel);
    const unsigned bpc = bytes_per_sample(image);
    if (bpc != 1 && bpc != 2) {
        i_errhdlr("putrow: weird bpp");
        return -1;
    }
    bool written;
    if (run_length(image)) {
        if (img_badrow(image, row, channel)) {
            i_errhdlr("imglib: row number out of range");
            return -1;
        }
        written = put_run_length(image, buffer, bpc, row, channel);
    } else if ((image.type & 0xFF00) == kItypeVerbatim) {
        written = img_seek(image, row, channel) && put_verbatim(image, buffer, bpc);
    } else {
        i_errhdlr("putrow: weird image type");
        return -1;
    }
    if (!written) return -1;
    // The range and header are updated only after the row is on disk, and the header is rewritten
    // after every row, so the file stays readable mid-write.
    widen_range(image, buffer, image.xsize, bpc);
    return write_header(image) ? int(image.xsize) : -1;
}

bool idata_can_fill(const SgiImage& image, unsigned channels)
{
    const uint64_t bpc = bytes_per_sample(image), x = image.xsize;
    // A verbatim sample takes its bytes; a run-length packet, a count item and one item, gives
    // at most 127 items. Rows may point at the same run-length data, which fill each of them.
    DataTally tally(file_size(image.file), run_length(image) ? BestRatio{2 * bpc, 127} : BestRatio{bpc, 1},
                    SharedData::kEachPiece);
    for (unsigned y = 0; y < image.ysize; ++y)
        for (unsigned z = 0; z < channels; ++z) {
            unsigned row = y, channel = z;
            settle(image, &row, &channel);
            // The verbatim offset and size are computed first and replaced from the tables for
            // run-length files; a negative size, a row never written, counts as no data.
            uint64_t offset = kDataStart + (row * x + channel * x * image.ysize) * bpc, count = x * bpc;
            if (run_length(image)) {
                const size_t i = table_index(image, row, channel);
                offset = image.rowstart[i];
                count = image.rowsize[i] < 0 ? 0 : uint64_t(image.rowsize[i]);
            }
            // Any row the tally rejects fails the whole check, and SgiReader then refuses the
            // file.
            if (!tally.add(offset, count, x)) return false;
        }
    return true;
}

void isetname(SgiImage& image, const char* name)
{
    set_name(image, name);
    // Only an image opened for writing rewrites its header; for reading, the change stays in
    // memory.
    if (image.flags & kWriting) write_header(image);
}

void isetcolormap(SgiImage& image, uint32_t colormap)
{
    image.colormap = colormap;
    // The new colormap reaches the file at once, at header offset 104.
    if (image.flags & kWriting) write_header(image);
}

}  // namespace raster
#endif
