#pragma once
// Graphical primitive elements (class 4).

namespace cgm {

struct CGM;
struct DATA;

inline constexpr int kCellArrayId = 9;  // never read whole: its partitions are streamed

// 0 or a status that ends the scan.
int GraphicalPrimitive(int id, int length, DATA* data, CGM* cgm, char* message);

}  // namespace cgm
