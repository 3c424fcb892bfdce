// The header file (".xsp"): 32-bit big-endian numbers in records of 256 bytes, every byte not
// set 0, the label and the configuration's joined text as records 14 and 15.
#ifdef YDN_VIEWER_BUILD
#include "writers/yovr/header.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/plotter_config.h"

namespace raster {
namespace {

using Header = std::array<uint8_t, kXspRecord * kXspRecords>;

// A number at a byte offset of a record (counted from 1).
void put(Header& h, int record, size_t offset, int32_t value)
{
    uint8_t* at = h.data() + size_t(record - 1) * kXspRecord + offset;
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(uint32_t(value) >> (24 - 8 * i));
}

// At most 256 bytes of the text, zero-padded; `limit` keeps room for a terminating zero.
void put_text(Header& h, int record, const std::string& text, size_t limit)
{
    std::memcpy(h.data() + size_t(record - 1) * kXspRecord, text.data(), std::min(text.size(), limit));
}

const char* write_failure(int record)
{
    switch (record) {
    case 1: return "%CREXSP-I-WRITE write first xsp record failed.\n";
    case 2: return "%CREXSP-I-WRITE write second xsp record failed.\n";
    case 3: return "%CREXSP-I-WRITE write 3rd xsp record failed.\n";
    case 5: return "%CREXSP-I-WRITE write 5th xsp record failed.\n";
    case 6: return "%CREXSP-I-WRITE write 6th xsp record failed.\n";
    case 14:
    case 15: return "%CREXSP-I-WRITE write label failed.\n";
    default: return "%CREXSP-I-WRITE write 4th xsp record failed.\n";
    }
}

}  // namespace

void ncrexsp(const std::string& xsp_path, const std::string& plotter_name, uint32_t pixels, uint32_t rows,
             const PlaneUse& planes, const std::string& label, int32_t copies, int32_t keep)
{
    std::fprintf(stderr, "%%CREXSP-I-XSPFL The output xsp file name: %s\n", xsp_path.c_str());
    PlotterConfig config;
    std::string joined;
    // The configuration read for the run may be gone: a header without it would misdescribe
    // the job to the plotter (readcfg has said why).
    if (readcfg(plotter_name.c_str(), &config, &joined) != 0) std::exit(255);
    const auto& w = config.words;

    Header h{};
    put(h, 1, 0, 42);
    put(h, 1, 4, int32_t(rows));
    put(h, 1, 8, int32_t(pixels));
    put(h, 1, 28, w[3] * 8);
    put(h, 1, 32, w[4]);
    put(h, 1, 36, w[2]);
    put(h, 1, 40, w[2]);
    put(h, 1, 44, w[7]);
    put(h, 1, 48, w[7]);
    put(h, 1, 76, planes[0]);  // black, cyan, yellow, magenta
    put(h, 1, 80, planes[1]);
    put(h, 1, 84, planes[3]);
    put(h, 1, 88, planes[2]);
    put(h, 1, 96, w[10]);
    put(h, 1, 204, w[1] == 3 ? 1 : w[1] == 4 ? 2 : 0);
    put(h, 1, 212, w[1] == 1 ? 1 : 0);
    put(h, 1, 220, 18);
    // 1 exactly when the planes were written compressed: a configuration without word 11 (0)
    // must not announce compression of raw files.
    put(h, 1, 240, w[kXspMode] == 2 ? 1 : 0);
    put(h, 1, 244, copies);
    put(h, 1, 252, keep);
    put(h, 3, 172, w[5]);
    put(h, 3, 252, w[8]);
    put(h, 6, 40, w[6]);
    put_text(h, 14, label, kXspRecord - 1);
    put_text(h, 15, joined, kXspRecord);

    const int fd = ::open(xsp_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) rsf_fail("%CREXSP-I-OPEN, Open xsp file failed\n", 255);
    for (int record = 1; record <= int(kXspRecords); ++record) {
        if (!write_all(fd, h.data() + size_t(record - 1) * kXspRecord, kXspRecord)) rsf_fail(write_failure(record), 255);
    }
    if (::close(fd) != 0) rsf_fail(write_failure(int(kXspRecords)), 255);
}

}  // namespace raster
#endif
