/*
 * The constructor puts the label font and a PLOTTER record (resolution as word 2, word11 as word
 * 11) in the site's directory; convert writes request.par naming the fixture's absolute path and
 * runs the viewer-build program.
 */
#include "yovr_site.h"

#include <filesystem>

namespace yovrtest {

Site::Site(int word11, int resolution)
{
    std::filesystem::copy_file(kFontFile, dir_.path() + "yrast.font");
    write_file(dir_.path() + "PLOTTER.cfg", plotter_record({0, 2, resolution, 1331, 180000, 0, 0, 0, 0, 0, 21, word11}));
}

RunResult Site::convert(const std::string& fixture, const std::string& keywords) const
{
    const std::string image = std::filesystem::absolute(fixture).string();
    const std::string par = dir_.write("request.par", "metafile = " + image + "\noutput_format = yov_raster\n" + keywords);
    return run_raster(dir_, {par}, kViewerRunProgram);
}

}  // namespace yovrtest
