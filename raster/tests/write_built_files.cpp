// Writes the Intergraph and Autotrol files the tests build, and the files whose headers claim
// more than their data can fill, as seeds of the readers' fuzz targets (fuzz/make-corpus.sh):
// into <FUZZ_FOLDER><target>/corpus/.
// Usage: write_built_files DATA_FOLDER FUZZ_FOLDER (each ending in '/')
#include <cstdio>
#include <fstream>
#include <string>

#include "built_files.h"
#include "reader_claims.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER FUZZ_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string data = argv[1], fuzz = argv[2];
    bool written = true;
    const auto write = [&](const std::string& target, const std::string& name, const std::string& bytes) {
        written = bool(std::ofstream(fuzz + target + "/corpus/" + name, std::ios::binary) << bytes) && written;
    };
    for (const bytetest::BuiltFile& f : bytetest::intergraph_files(data)) write("intergraph", f.name, f.bytes);
    for (const bytetest::BuiltFile& f : bytetest::autotrol_files(data)) write("autotrol", f.name, f.bytes);
    for (const bytetest::ReaderClaim& c : bytetest::reader_claims(data))
        if (!c.target.empty()) write(c.target, c.name, c.bytes);
    return written ? 0 : 1;
}
