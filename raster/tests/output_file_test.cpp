// The job file a writer creates: put under its name only when committed, in place for
// devices.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tests/temp_name_cases.h"
#include "core/output_file.h"
#include "file_bytes.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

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
    EXPECT_EQ(filebytes::read(job), "first");
    EXPECT_EQ(mode_of(job), 0644u);

    chmod(job.c_str(), 0640);
    {
        raster::OutputFile file;
        ASSERT_NE(file.open(job), nullptr);
        std::fputs("second", file.stream());
        EXPECT_EQ(filebytes::read(job), "first");
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(filebytes::read(job), "second");
    EXPECT_EQ(mode_of(job), 0640u);  // the replaced file's mode

    {
        raster::OutputFile file;
        ASSERT_NE(file.open(job), nullptr);
        std::fputs("abandoned", file.stream());
    }
    EXPECT_EQ(filebytes::read(job), "second");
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
    EXPECT_EQ(filebytes::read(target), "new");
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

// The names renamed away in a directory while it is watched: the kernel queues the events as
// the renames happen, so they are all there to read once the rename has returned.
class RenamedAway {
public:
    explicit RenamedAway(const std::string& dir) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(fd_, dir.c_str(), IN_MOVED_FROM), 0);
    }
    ~RenamedAway() { close(fd_); }
    RenamedAway(const RenamedAway&) = delete;
    RenamedAway& operator=(const RenamedAway&) = delete;

    std::vector<std::string> names() const
    {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                names.emplace_back(event->name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int fd_;
};

// The job file's temporary is named after it, and is no longer than the job's own name where
// a longer one would not be taken.
TEST(OutputFile, TemporaryIsNamedAfterTheJob)
{
    ScratchDir dir;
    for (const common::test::TempNameCase& c : common::test::TempNameCases(dir.path().substr(0, dir.path().size() - 1))) {
        SCOPED_TRACE(c.Path().size());
        const RenamedAway renamed(c.dir);
        raster::OutputFile file;
        ASSERT_NE(file.open(c.Path()), nullptr);
        std::fputs("job", file.stream());
        ASSERT_TRUE(file.commit());
        EXPECT_EQ(filebytes::read(c.Path()), "job");
        EXPECT_EQ(list_dir(c.dir), std::vector<std::string>{c.name});
        const std::vector<std::string> temps = renamed.names();
        ASSERT_EQ(temps.size(), 1u);
        EXPECT_TRUE(common::test::IsTempOf(temps[0], c));
        fs::remove(c.Path());
    }
}

}  // namespace
