// The per-process log: made afresh in the current directory, kept only when it holds
// something and YDESK_DEBUG is set, and never reached through a link.
#include "viewer/app/process_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "program_dir.h"
#include "viewer_fixture.h"

namespace fs = std::filesystem;

namespace {

using viewer::ProcessLog;

// The current directory, moved to a fresh one for the case.
class InFreshDirectory : public testing::Test {
protected:
    InFreshDirectory()
    {
        std::string pattern = (fs::temp_directory_path() / "yviewer-cwd-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        old_ = fs::current_path();
        fs::current_path(dir_);
    }
    ~InFreshDirectory() override
    {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }

    static std::string logName() { return "yviewer_" + std::to_string(getpid()) + ".log"; }

    viewer_test::SavedStandardError stderr_;
    fs::path dir_, old_;
};

TEST_F(InFreshDirectory, KeptOnlyWhenWrittenAndDebugging)
{
    const struct {
        bool write;
        const char* debug;
        bool kept;
    } cases[] = {{false, nullptr, false}, {false, "1", false}, {true, nullptr, false}, {true, "", true}, {true, "1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.write ? "written" : "empty") + ", YDESK_DEBUG " + (c.debug ? c.debug : "unset"));
        if (c.debug) setenv("YDESK_DEBUG", c.debug, 1);
        else unsetenv("YDESK_DEBUG");
        ProcessLog log;
        ASSERT_TRUE(log.created());
        EXPECT_EQ(log.name(), logName());
        struct stat s {};
        ASSERT_EQ(stat(logName().c_str(), &s), 0);
        EXPECT_EQ(s.st_mode & 07777, 0600u);
        if (c.write) std::fprintf(stderr, "a message\n");
        log.finish();
        EXPECT_EQ(fs::exists(logName()), c.kept);
        if (c.kept) {
            EXPECT_EQ(ydesk_test::ReadFile(logName()), "a message\n");
        }
        // Descriptor 2 no longer reaches it.
        std::fprintf(stderr, "later\n");
        if (c.kept) {
            EXPECT_EQ(fs::file_size(logName()), 10u);
        }
        fs::remove(logName());
    }
    unsetenv("YDESK_DEBUG");
}

// A link or a file already at the name: nothing is written through it or removed, and
// messages go nowhere.
TEST_F(InFreshDirectory, NameTakenSendsMessagesNowhere)
{
    setenv("YDESK_DEBUG", "1", 1);
    fs::create_symlink("target.txt", logName());
    {
        ProcessLog log;
        EXPECT_FALSE(log.created());
        std::fprintf(stderr, "a message\n");
    }
    EXPECT_FALSE(fs::exists("target.txt"));
    EXPECT_TRUE(fs::is_symlink(logName()));
    fs::remove(logName());

    ydesk_test::WriteFile(logName(), "an older run\n");
    {
        ProcessLog log;
        EXPECT_FALSE(log.created());
        std::fprintf(stderr, "a message\n");
    }
    EXPECT_EQ(ydesk_test::ReadFile(logName()), "an older run\n");
    unsetenv("YDESK_DEBUG");
}

// Only the file this process made is removed: one put in its place stays.
TEST_F(InFreshDirectory, ReplacedLogIsLeftAlone)
{
    unsetenv("YDESK_DEBUG");
    ProcessLog log;
    ASSERT_TRUE(log.created());
    fs::rename(logName(), "moved.log");
    ydesk_test::WriteFile(logName(), "someone else's\n");
    log.finish();
    EXPECT_EQ(ydesk_test::ReadFile(logName()), "someone else's\n");
}

}  // namespace
