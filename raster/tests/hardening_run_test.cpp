// The raster program run as a hostile or unlucky user would: crafted TIFF headers, memory that
// runs out, and runs that fail, are interrupted or are killed half-way.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tiffio.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "child_run.h"
#include "file_bytes.h"
#include "scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs "raster <par>" with standard error in a file beside the parameter file.
Child run(const std::string& par, const ChildSetup& setup = {}, const Watch& watch = {})
{
    return run_child(built_program("raster/raster"), {par}, par + ".err", setup, watch);
}

// A little-endian TIFF put together field by field, so that a directory can claim anything.
class TiffBytes {
public:
    // A field of SHORT (3) or LONG (4) values.
    TiffBytes& field(uint16_t tag, uint16_t type, std::vector<uint32_t> values)
    {
        fields_.push_back({tag, type, std::move(values)});
        return *this;
    }
    TiffBytes& data(const Bytes& bytes)
    {
        data_ = bytes;
        return *this;
    }
    static constexpr uint32_t kDataOffset = 8;  // the data follows the header

    std::string bytes() const
    {
        Bytes out = {'I', 'I', 42, 0};
        const uint32_t ifd = uint32_t(8 + data_.size());
        put(out, ifd, 4);
        out.insert(out.end(), data_.begin(), data_.end());
        uint32_t tail = ifd + 2 + 12 * uint32_t(fields_.size()) + 4;
        Bytes values;
        put(out, fields_.size(), 2);
        for (const Field& f : fields_) {
            const size_t size = f.type == 3 ? 2 : 4;
            put(out, f.tag, 2);
            put(out, f.type, 2);
            put(out, f.values.size(), 4);
            Bytes raw;
            for (uint32_t v : f.values) put(raw, v, size);
            if (raw.size() <= 4) {
                raw.resize(4, 0);
                out.insert(out.end(), raw.begin(), raw.end());
            } else {
                put(out, tail + uint32_t(values.size()), 4);
                values.insert(values.end(), raw.begin(), raw.end());
            }
        }
        put(out, 0, 4);
        out.insert(out.end(), values.begin(), values.end());
        return {out.begin(), out.end()};
    }

private:
    struct Field {
        uint16_t tag, type;
        std::vector<uint32_t> values;
    };
    static void put(Bytes& out, uint64_t v, size_t size)
    {
        for (size_t i = 0; i < size; ++i) out.push_back(uint8_t(v >> (8 * i)));
    }
    std::vector<Field> fields_;  // in ascending tag order
    Bytes data_;
};

// PackBits records that repeat a zero byte 128 times, the most two bytes can give.
Bytes packbits_zeros(size_t records)
{
    Bytes b;
    for (size_t i = 0; i < records; ++i) b.insert(b.end(), {0x81, 0});
    return b;
}

// An 8-bit RGB (or RGBA) image of `rows` rows in one PackBits strip of every plane.
std::string rgb_claim(uint32_t width, uint32_t rows, uint16_t samples, uint16_t planar)
{
    const Bytes data = packbits_zeros(4);
    const uint32_t strips = planar == PLANARCONFIG_SEPARATE ? samples : 1, at = TiffBytes::kDataOffset;
    return TiffBytes()
        .field(256, 4, {width})
        .field(257, 4, {rows})
        .field(258, 3, std::vector<uint32_t>(samples, 8))
        .field(259, 3, {COMPRESSION_PACKBITS})
        .field(262, 3, {PHOTOMETRIC_RGB})
        .field(273, 4, std::vector<uint32_t>(strips, at))
        .field(277, 3, {samples})
        .field(278, 4, {rows})
        .field(279, 4, std::vector<uint32_t>(strips, uint32_t(data.size())))
        .field(284, 3, {planar})
        .data(data)
        .bytes();
}

// Grey tiles of the given size over a much smaller image.
std::string tile_claim(uint32_t tile_width, uint32_t tile_length, uint32_t width, uint32_t length)
{
    const Bytes data = packbits_zeros(8);
    return TiffBytes()
        .field(256, 4, {width})
        .field(257, 4, {length})
        .field(258, 3, {8})
        .field(259, 3, {COMPRESSION_PACKBITS})
        .field(262, 3, {PHOTOMETRIC_MINISBLACK})
        .field(277, 3, {1})
        .field(322, 4, {tile_width})
        .field(323, 4, {tile_length})
        .field(324, 4, {TiffBytes::kDataOffset})
        .field(325, 4, {uint32_t(data.size())})
        .data(data)
        .bytes();
}

// Uncompressed grey strips that start inside the file and claim to run far past its end.
std::string strips_past_the_end(uint32_t width, uint32_t length, uint32_t rows_per_strip)
{
    const uint32_t strips = (length + rows_per_strip - 1) / rows_per_strip;
    return TiffBytes()
        .field(256, 4, {width})
        .field(257, 4, {length})
        .field(258, 3, {8})
        .field(259, 3, {COMPRESSION_NONE})
        .field(262, 3, {PHOTOMETRIC_MINISBLACK})
        .field(273, 4, std::vector<uint32_t>(strips, TiffBytes::kDataOffset))
        .field(277, 3, {1})
        .field(278, 4, {rows_per_strip})
        .field(279, 4, std::vector<uint32_t>(strips, width * rows_per_strip))
        .data(Bytes(64, 0))
        .bytes();
}

struct Closer {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

// An RGB image through libtiff (LZW): one colour, or a gradient that changes along each row.
void write_rgb(const std::string& path, uint32_t width, uint32_t length, bool gradient)
{
    std::unique_ptr<TIFF, Closer> tif(TIFFOpen(path.c_str(), "w"));
    ASSERT_TRUE(tif);
    TIFFSetField(tif.get(), TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif.get(), TIFFTAG_IMAGELENGTH, length);
    TIFFSetField(tif.get(), TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif.get(), TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif.get(), TIFFTAG_ROWSPERSTRIP, 16);
    Bytes row(size_t(width) * 3, 200);
    for (uint32_t y = 0; y < length; ++y) {
        if (gradient)
            for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 7 + y);
        ASSERT_GE(TIFFWriteScanline(tif.get(), row.data(), y, 0), 0);
    }
}

class Hardening : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(mkdir(work_.c_str(), 0700), 0); }

    // A parameter file for the image, its job going to the output file named.
    std::string job(const std::string& image, const std::string& output, const std::string& more = "") const
    {
        return dir_.write("job.par", "metafile = " + image + "\nwrite_rtl_to_stdout = no\noutput_filename = " + output +
                                         "\n" + more);
    }

    ScratchDir dir_;
    const std::string work_ = dir_.path() + "work/";
    ScopedEnv ydnwrk_{"YDNWRK", work_.c_str()};
};

struct Claim {
    const char* name;
    std::string bytes;
    const char* reason;
};

// Headers whose sizes wrap 32 bits or that claim what their data cannot fill: each is refused
// at open with the reader's message, quickly and in little memory, never by a signal.
TEST_F(Hardening, CraftedHeadersAreRefusedAtOpen)
{
    const char* const kTooLarge = "Its image is too large to read.";
    const char* const kNoData = "Its data cannot fill the image it describes.";
    const Claim claims[] = {
        // 3 x 1431655766 bytes a row wraps to 2.
        {"wide-rgb", rgb_claim(1431655766, 3, 3, PLANARCONFIG_CONTIG), kTooLarge},
        {"wide-rgba", rgb_claim((1u << 30) + 1, 3, 4, PLANARCONFIG_CONTIG), kTooLarge},
        {"wide-separate", rgb_claim(1u << 31, 2, 3, PLANARCONFIG_SEPARATE), kTooLarge},
        // 960 MB of planes from a 200-byte file.
        {"separate-claim", rgb_claim(400000, 800, 3, PLANARCONFIG_SEPARATE), kNoData},
        {"long-tiles", tile_claim(64, 1u << 20, 64, 16), kNoData},
        {"past-the-end", strips_past_the_end(4000, 4000, 100), kNoData},
    };
    for (const Claim& c : claims) {
        const std::string image = dir_.write(std::string(c.name) + ".tif", c.bytes);
        const Child r = run(job(image, work_ + "job.rtl", "gamma_value = 1.0\n"));
        ASSERT_TRUE(r.exited) << c.name << " ended by signal " << r.status;
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.err.find("%RASTER-E-TIFFOPEN Tiff library open error. File is " + image + ". " + c.reason + "\n"),
                  std::string::npos)
            << c.name << "\n" << r.err;
        EXPECT_LT(r.cpu, 1.0) << c.name;
        EXPECT_LT(r.peak_kb, 64 * 1024) << c.name;
        EXPECT_TRUE(list_dir(work_).empty()) << c.name;
    }
}

// A Group 4 row costs one bit whatever its width: a blank sheet 43200 pixels wide, its data a
// bit a row, is no claim but a drawing, and converts in a few tens of megabytes.
TEST_F(Hardening, BlankWideGroup4SheetConverts)
{
    const std::string image = dir_.path() + "sheet.tif";
    const uint32_t width = 43200, length = 12000;
    {
        std::unique_ptr<TIFF, Closer> tif(TIFFOpen(image.c_str(), "w"));
        ASSERT_TRUE(tif);
        TIFFSetField(tif.get(), TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tif.get(), TIFFTAG_IMAGELENGTH, length);
        TIFFSetField(tif.get(), TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tif.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(tif.get(), TIFFTAG_ROWSPERSTRIP, length);
        Bytes row(width / 8, 0);
        for (uint32_t y = 0; y < length; ++y) ASSERT_GE(TIFFWriteScanline(tif.get(), row.data(), y, 0), 0);
    }
    const Child r = run(job(image, work_ + "sheet.rtl"));
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_LT(r.peak_kb, 64 * 1024);
    EXPECT_EQ(list_dir(work_), std::vector<std::string>{"sheet.rtl"});
}

// The scan of an image 8 million pixels wide takes 24 MB a buffer: with less memory than its
// buffers need, the run ends with the engine's allocation message and status 3, wherever
// the allocation fails.
TEST_F(Hardening, AllocationFailureEndsWithMessageFive)
{
    const std::string image = dir_.path() + "wide.tif";
    write_rgb(image, 8u << 20, 1, false);
    const ChildSetup setup = memory_bound(rlim_t(96) << 20, size_t(16) << 20);
    const Child r = run(job(image, work_ + "wide.rtl", "gamma_value = 1.0\n"), setup);
    ASSERT_TRUE(r.exited) << "signal " << r.status << "\n" << r.err;
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("%RASTER-E-MALLOC Memory allocation error. \n"), std::string::npos) << r.err;
    EXPECT_TRUE(list_dir(work_).empty());
}

// A quarter turn through a temporary file ("buffer_max" 0), the job to a device that takes
// nothing: the run fails and leaves the work directory empty.
TEST_F(Hardening, FailedWriteLeavesNoTemporary)
{
    const std::string image = dir_.path() + "rgb.tif";
    write_rgb(image, 300, 200, true);
    const Child r = run(job(image, "/dev/full", "rotate_angle = 90\nbuffer_max = 0\n"));
    ASSERT_TRUE(r.exited);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("Pass 2 of 2"), std::string::npos) << r.err;
    EXPECT_TRUE(list_dir(work_).empty());
}

// A job that cannot be written whole (a file size limit below the job's size) leaves the
// previous job file as it was, and no temporary.
TEST_F(Hardening, FailedJobKeepsThePreviousFile)
{
    const std::string image = dir_.path() + "rgb.tif", output = work_ + "job.rtl";
    write_rgb(image, 600, 400, false);  // one colour: the temporary is small, the job is not
    std::ofstream(output) << "previous job";
    ChildSetup setup;
    setup.limits = {{RLIMIT_FSIZE, 64 << 10}};
    setup.ignore_file_size_signal = true;
    const Child r = run(job(image, output, "rotate_angle = 90\nbuffer_max = 0\noutput_compression = none\n"), setup);
    ASSERT_TRUE(r.exited);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("Pass 2 of 2"), std::string::npos) << r.err;
    EXPECT_EQ(filebytes::read(output), "previous job");
    EXPECT_EQ(list_dir(work_), std::vector<std::string>{"job.rtl"});
}

// Whether the child has ended, leaving it to be reaped by its runner.
bool ended(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// SIGTERM and SIGKILL in the first pass of a quarter turn through a temporary file, held just
// after the temporary left the directory: it was never there for long, and no job appears.
TEST_F(Hardening, InterruptedOrKilledRunLeavesNothing)
{
    const std::string image = dir_.path() + "rgb.tif", output = work_ + "job.rtl";
    write_rgb(image, 1500, 1000, true);
    for (int sig : {SIGTERM, SIGKILL}) {
        std::string before_kill;
        const Child r = run(job(image, output, "rotate_angle = 90\nbuffer_max = 0\n"), held_after_removal_in(work_),
                            [&](pid_t pid, const std::string& err) {
                                while (!holds_removed_file(pid, work_) && !ended(pid))
                                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                                kill(pid, sig);
                                before_kill = filebytes::read(err);
                            });
        EXPECT_FALSE(r.exited) << r.err;
        EXPECT_EQ(r.status, sig);
        EXPECT_NE(before_kill.find("Pass 1 of 2"), std::string::npos) << before_kill;
        EXPECT_EQ(before_kill.find("Pass 2 of 2"), std::string::npos) << before_kill;
        EXPECT_TRUE(list_dir(work_).empty()) << strsignal(sig);
    }
}

}  // namespace
