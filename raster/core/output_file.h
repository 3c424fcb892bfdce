#pragma once
// The job file a writer creates. A regular file, or a new one, is written beside its name and
// put in place only when the job is complete, so that a failed, interrupted or killed run
// leaves the name as it was: the previous file, or nothing. A device or a pipe, and the file
// the run already writes as its standard output or error, have nothing to replace and are
// written in place.
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace raster {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // a file not committed is discarded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the path for writing; null with errno set when it cannot.
    FILE* open(const std::string& path);
    FILE* stream() const { return stream_; }
    // Writes out the stream, closes it and puts the file under its name: an existing file
    // keeps its mode, a new one gets 0666 less the umask. False on any failure, and the name
    // then keeps what it had.
    bool commit();

private:
    bool put_in_place();

    std::string target_;  // the file the path names, links followed
    std::string temp_;    // the named temporary beside it, where the directory takes no unnamed one
    FILE* stream_ = nullptr;
    mode_t mode_ = 0;  // the mode the file gets
    bool in_place_ = false;
};

// From now on SIGTERM, SIGINT and SIGHUP first remove the named temporaries of unfinished job
// files and then end the run as they would have; a signal the run was started ignoring stays
// ignored.
void rgb_clean_up_on_signals();

}  // namespace raster
