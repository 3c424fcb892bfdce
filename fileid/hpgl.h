#pragma once
// HP-GL/2 and HP-GL plotter files: recognised from their first 5000 bytes; they give no size.
#include "fileid.h"

namespace fileid {

int is_hpgl2(const char* path);
int is_hpgl(const char* path);
SizeReaderFunction size_hpgl2;
SizeReaderFunction size_hpgl;

}  // namespace fileid
