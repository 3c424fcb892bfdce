#pragma once
// Files whose headers claim images their data cannot fill, rows no data bound, or more memory
// than a reader allows, for every reader of the viewer build that sizes its work from a header:
// each reader must end the run at open with its fatal message. The raster tests run them;
// write_built_files writes them out as seeds of the readers' fuzz targets.
#include <string>
#include <vector>

namespace bytetest {

struct ReaderClaim {
    std::string target;  // the reader's fuzz target; empty for a reader without one
    std::string name;    // of the file, whose extension may name its format
    std::string bytes;
    std::string lines;    // for the parameter file of a conversion
    std::string message;  // the fatal line, "{file}" standing for the file's path
};

// From the fixtures in `data` (the raster tests' data folder, ending in '/').
std::vector<ReaderClaim> reader_claims(const std::string& data);

// A message line with "{file}" replaced by the file's path.
std::string with_file(std::string line, const std::string& file);

}  // namespace bytetest
