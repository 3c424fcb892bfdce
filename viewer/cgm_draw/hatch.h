#pragma once
// The six CGM hatch styles as 16 x 16 bitmaps, each made on its first request and kept for the
// life of the process.
#include <QBitmap>

namespace viewer {

class Hatch {
public:
    // 1 horizontal, 2 vertical, 3 positive slope, 4 negative slope, 5 cross, 6 diagonal cross;
    // any other index the horizontal one.
    static const QBitmap& getBitmap(int index);
};

}  // namespace viewer
