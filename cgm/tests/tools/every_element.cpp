// every_element OUTPUT.cgm: writes the metafile of every writer element (the tests' table),
// a seed for the fuzz targets of the CGM readers.
#include <cstdio>
#include <string>

#include "writer_files.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cgm\n", argv[0]);
        return 2;
    }
    std::string message;
    if (!cgmtest::write_every_element(argv[1], message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    return 0;
}
