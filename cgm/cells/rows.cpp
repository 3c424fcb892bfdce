// Decoding the rows of a cell array into a sink, run by run or a piece of packed cells at a time,
// and keeping only the cells that are delivered.
#include <algorithm>
#include <climits>

#include "cgm/cells/cell_array.h"
#include "cgm/stream/buffered.h"

namespace cgm {

namespace {

// Packed cells decoded at a time.
constexpr int kPieceCells = 1024;

}  // namespace

int ReadCellRow(PartitionStream& s, const CELL_ARRAY_ATTRIBUTES& a, int components, CellRowSink& sink, int* badCount,
                char* message)
{
    // Mode 1 reads packed cells in pieces of at most kPieceCells; any other mode reads runs of a
    // count followed by one colour.
    if (a.mode == 1) {
        // Room for three values per cell, so a piece of direct-colour cells fits as well as
        // indexed ones.
        int values[3 * kPieceCells];
        for (int first = 0; first < a.nx;) {
            const int n = std::min(kPieceCells, a.nx - first);
            if (int status = Buffered_bitwise_ygtint(s, n * components, values, a.precision, 0, message)) return status;
            if (int status = sink.cells(first, n, values, false)) return status;
            first += n;
        }
        return 0;
    }
    // Runs are read until the row's nx cells are filled.
    for (int filled = 0; filled < a.nx;) {
        int count, color[3];
        if (int status = Buffered_bitwise_ygtint(s, 1, &count, a.read.integer, 1, message)) return status;
        // A run below one cell cannot advance the row, so its count is handed back through
        // badCount and the row ends with kBadRun.
        if (count < 1) {
            *badCount = count;
            return kBadRun;
        }
        if (int status = Buffered_bitwise_ygtint(s, components, color, a.precision, 0, message)) return status;
        // A run longer than what is left is clipped to the row: with nx 10, filled 8 and count 5,
        // only 2 cells reach the sink.
        const int n = std::min(count, a.nx - filled);
        if (int status = sink.cells(filled, n, color, true)) return status;
        filled += n;
    }
    return 0;
}

void DeliveredCells::start(const CellSelection* selection, int components, int* row)
{
    // An empty selection is treated as none, so nextCell_ becomes INT_MAX and cells() copies
    // nothing.
    selection_ = selection && selection->count > 0 ? selection : nullptr;
    components_ = components;
    row_ = row;
    next_ = 0;
    nextCell_ = selection_ ? selection_->cell(0) : INT_MAX;
}

int DeliveredCells::cells(int first, int count, const int* values, bool run)
{
    const long long end = static_cast<long long>(first) + count;
    if (selection_ && !selection_->sampled && nextCell_ < end) {
        // Consecutive cells: all of the piece's that are delivered at once.
        const int n = static_cast<int>(std::min<long long>(end, selection_->first + selection_->count) - nextCell_);
        int* out = row_ + static_cast<long long>(next_) * components_;
        if (!run) {
            const int* v = values + static_cast<long long>(nextCell_ - first) * components_;
            std::copy(v, v + static_cast<long long>(n) * components_, out);
        } else if (components_ == 1) {
            std::fill(out, out + n, values[0]);
        } else {
            for (int k = 0; k < n; ++k) std::copy(values, values + components_, out + k * components_);
        }
        next_ += n;
        // Once all selected cells are taken, INT_MAX stops every later piece.
        nextCell_ = next_ < selection_->count ? nextCell_ + n : INT_MAX;
        return 0;
    }
    // Sampled cells are not consecutive, so each one is found through cell() and copied on its
    // own; a run repeats its single colour.
    while (nextCell_ < end) {
        const int* v = run ? values : values + static_cast<long long>(nextCell_ - first) * components_;
        std::copy(v, v + components_, row_ + static_cast<long long>(next_) * components_);
        ++next_;
        nextCell_ = next_ < selection_->count ? selection_->cell(next_) : INT_MAX;
    }
    return 0;
}

}  // namespace cgm
