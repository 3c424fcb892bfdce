/*
 * Records which kinds of metafile (the type values 0, 1 and 2 in FileFlags) have been identified
 * in the process, and prints the kinds that were.
 */
#include <cstdio>

#include "cgm/ident/ident.h"

namespace cgm {

FileFlag FileFlags[3] = {{0, 0, "Abstract"}, {0, 1, "Metric"}, {0, 2, "Banded"}};

void SetFileFlags(int type)
{
    for (FileFlag& flag : FileFlags)
        if (flag.type == type) flag.set = 1;
}

void PrintOutFlags()
{
    for (const FileFlag& flag : FileFlags)
        if (flag.set) std::printf("Sub File Type : %s\n", flag.name);
}

}  // namespace cgm
