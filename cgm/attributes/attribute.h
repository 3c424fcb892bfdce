#pragma once
// Attribute elements (class 5).

namespace cgm {

struct CGM;
struct DATA;
struct HashTables;

// 0 or a status that ends the scan.
int Attribute(int id, int length, DATA* data, CGM* cgm, HashTables* hash, char* message);

}  // namespace cgm
