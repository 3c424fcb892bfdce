/*
 * Creates one private scratch directory per process on first use, points YDNPRG and YDNWRK at it,
 * and writes fuzz inputs into it as files. scratch_dir builds it once and registers its removal at
 * exit; copy_into_scratch and write_input name their files by appending to its path, which ends
 * with '/'. A failure of mkdtemp, the standard input redirect, or a file's open, write or close
 * prints the path with perror and aborts.
 */
#include "support/scratch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fuzz {
namespace {

[[noreturn]] void fail(const char* what, const std::string& path)
{
    std::perror((std::string(what) + " " + path).c_str());
    std::abort();
}

void remove_scratch()
{
    std::error_code ignored;
    // The error_code overload reports instead of throwing, so a partly removed directory cannot
    // end the process inside its exit handler.
    std::filesystem::remove_all(scratch_dir(), ignored);
}

std::string make_scratch()
{
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ydn-fuzz-XXXXXX";
    // mkdtemp replaces the six X's in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) fail("mkdtemp", pattern);
    const std::string dir = std::string(name.data()) + "/";
    setenv("YDNPRG", dir.c_str(), 1);
    setenv("YDNWRK", dir.c_str(), 1);
    if (!std::freopen("/dev/null", "r", stdin)) fail("freopen", "/dev/null");
    return dir;
}

}  // namespace

const std::string& scratch_dir()
{
    static const std::string dir = make_scratch();
    // Registered once the name is complete, so that it runs before the name is destroyed.
    static const bool removed_at_exit = std::atexit(remove_scratch) == 0;
    (void)removed_at_exit;
    return dir;
}

void copy_into_scratch(const std::string& dir)
{
    for (const auto& file : std::filesystem::directory_iterator(dir))
        std::filesystem::copy_file(file.path(), scratch_dir() + file.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
}

std::string write_input(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = scratch_dir() + name;
    // O_NOFOLLOW refuses a symbolic link at the final name, and O_TRUNC replaces any earlier input
    // of the same name.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) fail("open", path);
    // write may take fewer bytes than asked, so the loop resumes at done; a size of zero writes
    // nothing and leaves an empty file.
    for (size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) fail("write", path);
        done += size_t(n);
    }
    if (close(fd) != 0) fail("close", path);
    return path;
}

}  // namespace fuzz
