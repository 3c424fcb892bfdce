#include "fifo_feeder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <utility>

FifoFeeder::FifoFeeder(std::string path, std::string bytes) : path_(std::move(path)), bytes_(std::move(bytes))
{
    EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0) << path_;
    thread_ = std::thread([this] {
        // A reader gone early makes the write fail, not the test process end.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        const int fd = ::open(path_.c_str(), O_WRONLY);
        if (fd < 0) return;
        for (size_t at = 0; at < bytes_.size();) {
            const ssize_t n = ::write(fd, bytes_.data() + at, bytes_.size() - at);
            if (n <= 0) break;
            at += size_t(n);
        }
        ::close(fd);
    });
}

FifoFeeder::~FifoFeeder()
{
    // A run that never opened the FIFO leaves the feeder in its open: a reader ends it.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    thread_.join();
    if (fd >= 0) ::close(fd);
}
