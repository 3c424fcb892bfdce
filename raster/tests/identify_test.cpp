/*
 * Checks format identification, the info printer and the yio file wrappers against real files on
 * disk. Identification runs on fixtures under data/ and on hand-built files written into a
 * ScratchDir, and each result is compared by both its code and its format name; short, missing and
 * directory inputs must give -1. rgb_print_info is run in death tests, because each of its
 * failures must end the process with a set status and a single error line. The yio tests create a
 * file through a deep path under a chosen umask, then reread it at an offset to show short reads
 * and a repeated close.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstring>
#include <filesystem>

#include "core/identify.h"
#include "core/options.h"
#include "core/yio.h"
#include "file_bytes.h"
#include "scratch_dir.h"

namespace {

// Reads a fixture's bytes, so that a hand-built file can carry a real file's contents under
// another name.
std::string fixture(const char* name)
{
    return filebytes::read(std::string("data/") + name);
}

struct Identified {
    int code;
    std::string name;  // empty for a null name
};

Identified identify(const std::string& path)
{
    // The name starts as a non-null marker, so a call that never sets it shows up as "unset"; a
    // null name becomes the empty string, which the tables expect for unidentified files.
    const char* name = "unset";
    const int code = raster::imageid(path.c_str(), &name);
    return {code, name ? name : ""};
}

TEST(Imageid, FilesWrittenByOtherTools)
{
    struct Row {
        const char* file;
        const char* name;
        int code;
    };
    // Both TIFF fixtures must give the same code and the same name.
    const Row rows[] = {
        {"id.tif", "tiff", 8193}, {"id-be.tif", "tiff", 8193}, {"id.jpg", "jpeg", 8194}, {"id.bmp", "bmp", 8195},
        {"id.sgi", "sgi", 8196},  {"id.ras", "sun", 8197},     {"id.xwd", "xwd", 8198},  {"id.gif", "gif", 8199},
        {"id.pcx", "pcx", 8204},  {"id.cal", "cals", 8206},    {"id.tga", "tga", 8200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const Identified got = identify(std::string("data/") + r.file);
        EXPECT_EQ(got.code, r.code);
        EXPECT_EQ(got.name, r.name);
    }
}

TEST(Imageid, HandBuiltMagicAndExtensions)
{
    ScratchDir dir;
    const std::string zeros(16, '\0');
    struct Row {
        const char* file;
        std::string bytes;
        int code;
        const char* name;
    };
    // The all-zero rows carry no magic, so only the extension can identify them. SCAN.RGB and the
    // two names without a usable extension show that the match is case-sensitive and needs text
    // after the dot. The later rows pair near-miss magic with a code of 0 and an empty name.
    const Row rows[] = {
        {"picture.lmr", fixture("id.tif"), 8193, "tiff"},  // magic bytes come before the extension
        {"scan.rgb", zeros, 8202, "scan_rgb"},
        {"SCAN.RGB", zeros, 0, ""},
        {"plot.xsp", zeros, 4097, "yov_raster"},
        {"m.mtg", zeros, 4098, "yov_montage"},
        {"terrain.lmr", zeros, 8201, "landmark"},
        {"pixels.pix", zeros, 8203, "pixel_rgb"},
        {"noextension", zeros, 0, ""},
        {"empty-extension.", zeros, 0, ""},
        {"igr-a", std::string("\x08\x09\0\0\x18\0", 6) + zeros, 513, "intergraph"},
        {"igr-b", std::string("\x09\x08\0\0\0\x41", 6) + zeros, 513, "intergraph"},
        {"igr-unknown-type", std::string("\x08\x09\0\0\x03\0", 6) + zeros, 0, ""},
        {"igr-high-byte-set", std::string("\x08\x09\0\0\x18\x01", 6) + zeros, 0, ""},
        {"arf", "ARF0" + zeros, 8205, "autotrol"},
        {"fra", "0FRA" + zeros, 8205, "autotrol"},
        {"gif90", "GIF90a" + zeros, 0, ""},
        {"not-jpeg", std::string("\xFF\xD8\xFE", 3) + zeros, 0, ""},
        {"tiff-wrong-order", std::string("II\0\x2A", 4) + zeros, 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const Identified got = identify(dir.write(r.file, r.bytes));
        EXPECT_EQ(got.code, r.code);
        EXPECT_EQ(got.name, r.name);
    }
}

TEST(Imageid, ShortOrMissingFilesAreUnreadable)
{
    ScratchDir dir;
    // Eleven bytes are too few even with a known extension, while read_magic below succeeds on
    // exactly twelve.
    EXPECT_EQ(identify(dir.write("eleven.rgb", std::string(11, 'x'))).code, -1);
    EXPECT_EQ(identify(dir.path() + "missing.tif").code, -1);
    uint8_t buffer[12];
    EXPECT_EQ(raster::read_magic(dir.write("twelve", "0123456789AB").c_str(), 12, buffer), 0);
    EXPECT_EQ(std::memcmp(buffer, "0123456789AB", 12), 0);
    EXPECT_EQ(raster::read_magic(dir.path().c_str(), 12, buffer), -1);  // a directory
}

TEST(PrintInfo, FailuresAreFatal)
{
    ScratchDir dir;
    raster::RgbOptions options;
    raster::rgb_default_options(&options);
    options.input_file = dir.write("unknown.dat", std::string(20, 'z'));
    // The first two runs fail at different steps: an existing file of unknown content exits with
    // 5, and an unreadable path exits with 4.
    EXPECT_EXIT(raster::rgb_print_info(&options), testing::ExitedWithCode(5),
                "^%RASTER-E-INPUT Could not determine file type for .*unknown.dat.\n$");
    options.input_file = dir.path() + "missing.tif";
    EXPECT_EXIT(raster::rgb_print_info(&options), testing::ExitedWithCode(4),
                "^%RASTER-E-FREAD File read error. Data file .*missing.tif could not be read.\n$");
    options.input_format = "TIFF";  // names are compared exactly
    // The path still names a missing file, so the format name must be checked before the file is
    // read.
    EXPECT_EXIT(raster::rgb_print_info(&options), testing::ExitedWithCode(5),
                "^%RASTER-E-INPUT Input format 'TIFF' not known or not supported\n$");
}

TEST(Yio, CreatesUnderTheUmaskAndTakesLongPaths)
{
    ScratchDir dir;
    std::string deep = dir.path();
    // Eight levels of 40-character names add 328 bytes, which pushes the path past 271 bytes.
    for (int i = 0; i < 8; ++i) deep += std::string(40, char('a' + i)) + "/";
    std::filesystem::create_directories(deep);
    const std::string path = deep + "data.bin";
    ASSERT_GT(path.size(), 271u);

    // With umask 022, a file that open type 1 creates must come out as 0644.
    const mode_t old = umask(022);
    int fd = -1, error = 0;
    ASSERT_EQ(raster::yopen(path.c_str(), 1, &fd, &error), 1);
    umask(old);
    struct stat st;
    ASSERT_EQ(fstat(fd, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(write(fd, "0123456789", 10), 10);
    EXPECT_EQ(raster::yclose(fd, &error), 1);

    ASSERT_EQ(raster::yopen(path.c_str(), 0, &fd, &error), 1);
    char buffer[8] = {};
    ssize_t got = 0;
    // Reading 8 bytes from offset 6 of the 10-byte file gives only bytes 6 to 9.
    EXPECT_EQ(raster::yread(fd, buffer, 8, 6, &got, &error), 1);
    EXPECT_EQ(got, 4);  // a short read is no error
    EXPECT_EQ(std::string(buffer, 4), "6789");
    // An offset of -1 must also succeed, and here it reads nothing.
    EXPECT_EQ(raster::yread(fd, buffer, 2, -1, &got, &error), 1);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(raster::yclose(fd, &error), 1);
    // A second close of the same descriptor returns 0 and leaves the errno value in error.
    EXPECT_EQ(raster::yclose(fd, &error), 0);
    EXPECT_EQ(error, EBADF);
}

TEST(Yio, OpenFailuresAndBadTypes)
{
    int fd = -1, error = 0;
    // Stderr is captured so that the two-line message yopen prints on failure can be compared
    // exactly.
    testing::internal::CaptureStderr();
    EXPECT_EQ(raster::yopen("/nonexistent/x", 0, &fd, &error), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "%YOPEN-E Open read only failed: No such file or directory\n%YOPEN-I-INFILE input file /nonexistent/x\n");
    EXPECT_EQ(error, ENOENT);
    // An open type outside the known ones ends the process with status 5 instead of returning 0.
    EXPECT_EXIT(raster::yopen("x", 4, &fd, &error), testing::ExitedWithCode(5),
                "^%YOPEN-E-OPENTYPE: Invalid open type:4\n$");
}

}  // namespace
