#pragma once
// Escape elements (class 6).
#include <cstdio>

namespace cgm {

struct CGM;
struct DATA;
struct HashTables;

// 0 or a status that ends the scan.
int Escape(int id, int length, DATA* data, CGM* cgm, std::FILE* metafile, HashTables* hash, char* message);

}  // namespace cgm
