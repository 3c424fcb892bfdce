#pragma once
// A scratch site for separation raster conversions by the viewer-build runner: the program and
// work directory, with the label font and a plotter configuration "PLOTTER", and a request
// parameter file naming a fixture.
#include <string>

#include "file_bytes.h"
#include "raster_run.h"
#include "scratch_dir.h"
#include "yovr_codec.h"

namespace yovrtest {

// The committed label font, from the tests' folder.
inline constexpr const char* kFontFile = "../writers/yovr/yrast.font";

class Site {
public:
    // A configuration of the resolution and word 11 (2: compressed planes).
    explicit Site(int word11 = 1, int resolution = 300);

    // Converts the fixture (a path from the tests' folder) with the keywords added to the
    // parameter file "request.par".
    RunResult convert(const std::string& fixture, const std::string& keywords = "") const;
    // A file of the request: "request" and the extension, in the work directory.
    std::string path(const char* extension) const { return dir_.path() + "request" + extension; }
    Bytes file(const char* extension) const { return filebytes::read<Bytes>(path(extension)); }
    const ScratchDir& dir() const { return dir_; }

private:
    ScratchDir dir_;
    ScopedEnv program_{"YDNPRG", dir_.path().c_str()};
    ScopedEnv work_{"YDNWRK", dir_.path().c_str()};
};

}  // namespace yovrtest
