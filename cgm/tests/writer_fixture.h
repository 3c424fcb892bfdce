#pragma once
// A writer context on a fresh file in a private temporary directory, and the file's bytes.
#include <gtest/gtest.h>

#include <string>

#include "cgm_decoder.h"
#include "scratch_dir.h"
#include "writer/writer.h"

namespace cgmtest {

using cgmdec::Bytes;

class WriterFile {
public:
    WriterFile() : path_(dir_.path() + "out.cgm")
    {
        testing::internal::CaptureStdout();
        const int ok = cgm::yCgmInit(path_.c_str(), c, message);
        banner = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ok, 1) << message;
    }
    ~WriterFile()
    {
        if (c.stream) cgm::yCgmEnd(c, message);
    }

    // What the file holds so far.
    Bytes bytes()
    {
        if (c.stream) std::fflush(c.stream);
        return cgmdec::read_file(path_);
    }
    // Closes the file and returns its bytes.
    Bytes close()
    {
        EXPECT_EQ(cgm::yCgmEnd(c, message), 1) << message;
        return cgmdec::read_file(path_);
    }
    const std::string& path() const { return path_; }

    cgm::Context c;
    char message[cgm::kMessageSize] = {};
    std::string banner;

private:
    ScratchDir dir_;
    std::string path_;
};

inline std::string hex(const Bytes& b, size_t from = 0, size_t count = SIZE_MAX)
{
    std::string s;
    char part[4];
    for (size_t i = from; i < b.size() && i - from < count; ++i) {
        std::snprintf(part, sizeof part, i > from ? " %02X" : "%02X", b[i]);
        s += part;
    }
    return s;
}

}  // namespace cgmtest
