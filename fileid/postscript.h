#pragma once
// PostScript: recognised by a "%!" or "%%" comment line near the start, sized by its
// %%BoundingBox comment (following "(atend)") or as a US letter page.
#include "fileid.h"

namespace fileid {

int is_ps(const char* path);
SizeReaderFunction size_ps;

// 1 with llx, lly, urx, ury in box; 0 when the file gives none (box zeroed); -1 when it
// cannot be read (message line printed).
int hasBoundingBox(const char* path, double box[4]);
// 1 when the file begins with the DOS EPS header C5 D0 D3 C6, 0 when not, -1 when it cannot be
// opened or holds fewer than 4 bytes (message line printed).
int isWindowsMetafile(const char* path);

}  // namespace fileid
