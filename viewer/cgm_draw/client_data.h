#pragma once
// What one draw hands through the interpreter to every drawing callback.
#include <memory>
#include <vector>

#include <QPolygon>

namespace viewer {

class YPainter;
class PatternManager;
class CellArrayHandler;
class Observer;

struct ClientData {
    ClientData(YPainter* painter, QPolygon* points, PatternManager* patterns, Observer* observer, int width,
               int height);
    ~ClientData();
    ClientData(const ClientData&) = delete;
    ClientData& operator=(const ClientData&) = delete;

    YPainter* painter;
    QPolygon* points;            // scratch points; only grows
    PatternManager* patterns;
    // The cell array being drawn, from its first row to its last; freed with the draw when the
    // draw stops in between.
    std::unique_ptr<CellArrayHandler> cellArray;
    std::vector<int> flags;      // scratch copy of a polygon set's edge flags
    Observer* observer;
    int width;                   // drawing size in pixels
    int height;
};

}  // namespace viewer
