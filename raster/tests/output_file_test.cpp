// The job file a writer creates: put under its name only when committed, in place for
// devices.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/output_file.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

mode_t mode_of(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Until the commit the name keeps what it had, and nothing else shows in the directory; a
// file not committed leaves the name as it was.
TEST(OutputFile, NameChangesOnlyOnCommit)
{
    ScratchDir dir;
    const std::string job = dir.path() + "job.rtl";
    const mode_t mask = umask(022);
    {
        raster::OutputFile file;
        ASSERT_NE(file.open(job), nullptr);
        std::fputs("first", file.stream());
        EXPECT_EQ(list_dir(dir.path()).size(), 0u);
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(contents(job), "first");
    EXPECT_EQ(mode_of(job), 0644u);

    chmod(job.c_str(), 0640);
    {
        raster::OutputFile file;
        ASSERT_NE(file.open(job), nullptr);
        std::fputs("second", file.stream());
        EXPECT_EQ(contents(job), "first");
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(contents(job), "second");
    EXPECT_EQ(mode_of(job), 0640u);  // the replaced file's mode

    {
        raster::OutputFile file;
        ASSERT_NE(file.open(job), nullptr);
        std::fputs("abandoned", file.stream());
    }
    EXPECT_EQ(contents(job), "second");
    EXPECT_EQ(list_dir(dir.path()).size(), 1u);
    umask(mask);
}

// A link stays and the file it names is replaced; a device is written in place.
TEST(OutputFile, LinksAndDevices)
{
    ScratchDir dir;
    const std::string target = dir.path() + "target.rtl", link = dir.path() + "link.rtl";
    std::ofstream(target) << "old";
    fs::create_symlink(target, link);
    raster::OutputFile file;
    ASSERT_NE(file.open(link), nullptr);
    std::fputs("new", file.stream());
    EXPECT_TRUE(file.commit());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(list_dir(dir.path()).size(), 2u);

    raster::OutputFile device;
    ASSERT_NE(device.open("/dev/null"), nullptr);
    std::fputs("nothing", device.stream());
    EXPECT_TRUE(device.commit());
    raster::OutputFile full;
    ASSERT_NE(full.open("/dev/full"), nullptr);
    std::fputs("nothing", full.stream());
    EXPECT_FALSE(full.commit());
}

}  // namespace
