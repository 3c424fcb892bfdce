#pragma once
// Collects the visible rows of one cell array into an image in device order, to be drawn with one
// scaled image draw at the last row over the device span of the visible cells' grid. The image
// is never larger than that span: an axis with more cells than device pixels keeps, for each
// pixel, the cell under the pixel's centre (cell floor((j + 0.5) n / extent)) and is drawn at
// scale 1, which gives the pixels that an unsmoothed scaled draw of the whole image would.
#include <memory>
#include <vector>

#include <QImage>

namespace cgm {
struct COLOR;
struct X_CELL_ATTRIBUTES;
}  // namespace cgm

namespace viewer {

class CellArrayHandler {
public:
    // A handler by orientation and boundary order, or null for an orientation other than 0 and 1
    // or no cells. Its image is null when it cannot be allocated.
    static std::unique_ptr<CellArrayHandler> create(const cgm::X_CELL_ATTRIBUTES* attributes);
    virtual ~CellArrayHandler() = default;
    CellArrayHandler(const CellArrayHandler&) = delete;
    CellArrayHandler& operator=(const CellArrayHandler&) = delete;

    // Row r (0 to ny - 1) of nx cells.
    virtual void processScanLine(int row, const cgm::COLOR* cells) = 0;

    double getXOrigin() const { return xOffset_; }
    double getYOrigin() const { return yOffset_; }
    double getXScale() const { return xScale_; }
    double getYScale() const { return yScale_; }
    int getNx() const { return nx_; }
    int getNy() const { return ny_; }
    const QImage* getImage() const { return &image_; }

protected:
    // reverseCells: cell 0 of a row at the image's far end of the row axis; reverseRows: row 0
    // at the far end across the rows.
    CellArrayHandler(const cgm::X_CELL_ATTRIBUTES* attributes, bool reverseCells, bool reverseRows);
    // Row r into the image, its cells along x (rows along y) or along y (rows along x).
    void writeAlongX(int row, const cgm::COLOR* cells);
    void writeAlongY(int row, const cgm::COLOR* cells);

private:
    double xOffset_, yOffset_, xScale_, yScale_;
    int nx_, ny_;
    QImage image_;
    std::vector<int> cellAt_;    // per image position along the row axis: the cell shown
    std::vector<int> lineOf_;    // per row: its image position across the rows, or -1
};

#define YDN_CELL_HANDLER(Name)                                                         \
    class Name final : public CellArrayHandler {                                       \
    public:                                                                            \
        explicit Name(const cgm::X_CELL_ATTRIBUTES* a);                                \
        void processScanLine(int row, const cgm::COLOR* cells) override;               \
    };
YDN_CELL_HANDLER(CellArrayHandlerLRTB)
YDN_CELL_HANDLER(CellArrayHandlerLRBT)
YDN_CELL_HANDLER(CellArrayHandlerRLTB)
YDN_CELL_HANDLER(CellArrayHandlerRLBT)
YDN_CELL_HANDLER(CellArrayHandlerBTLR)
YDN_CELL_HANDLER(CellArrayHandlerBTRL)
YDN_CELL_HANDLER(CellArrayHandlerTBLR)
YDN_CELL_HANDLER(CellArrayHandlerTBRL)
#undef YDN_CELL_HANDLER

}  // namespace viewer
