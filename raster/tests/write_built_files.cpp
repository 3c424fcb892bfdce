// Writes the Intergraph and Autotrol files the tests build into two folders, as the seeds of
// their fuzz targets (fuzz/make-corpus.sh).
// Usage: write_built_files DATA_FOLDER INTERGRAPH_FOLDER AUTOTROL_FOLDER (each ending in '/')
#include <cstdio>
#include <fstream>
#include <string>

#include "built_files.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER INTERGRAPH_FOLDER AUTOTROL_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string data = argv[1];
    bool written = true;
    const auto write = [&](const std::vector<bytetest::BuiltFile>& files, const std::string& folder) {
        for (const bytetest::BuiltFile& f : files) written = bool(std::ofstream(folder + f.name, std::ios::binary) << f.bytes) && written;
    };
    write(bytetest::intergraph_files(data), argv[2]);
    write(bytetest::autotrol_files(data), argv[3]);
    return written ? 0 : 1;
}
