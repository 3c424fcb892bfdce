#include "viewer/cgm_draw/pattern_manager.h"

#include <array>
#include <cstdint>
#include <vector>

#include <QBrush>
#include <QImage>
#include <QPixmap>

#include "cgm/attributes/pattern.h"
#include "cgm/state/cgm.h"

namespace viewer {

// A brush and a copy of the cells it was made from. A copy, not the interpreter's entry: the
// pattern table is freed and refilled with each metafile while the view's brushes live on.
class Pair {
public:
    Pair(std::unique_ptr<QBrush> brush, const cgm::PATTERN& pattern);
    const QBrush* brush() const { return brush_.get(); }
    bool matches(const cgm::PATTERN& pattern) const;

private:
    std::unique_ptr<QBrush> brush_;
    int nx_, ny_;
    std::vector<cgm::COLOR> cells_;  // row by row; empty when the pattern has none
};

class PatternManagerInternal {
public:
    static constexpr std::size_t kBuckets = 503;
    std::array<std::vector<Pair>, kBuckets> buckets;
    QBrush defaultBrush{Qt::black, Qt::SolidPattern};
};

namespace {

// A pattern's cells exist only when both counts are positive and the rows are there.
bool HasCells(const cgm::PATTERN& p) { return p.nx > 0 && p.ny > 0 && p.rows; }

std::uint32_t Hash(const cgm::PATTERN& p)
{
    std::uint32_t h = static_cast<std::uint32_t>(p.nx) + static_cast<std::uint32_t>(p.ny);
    if (!HasCells(p)) return h;
    for (int y = 0; y < p.ny; ++y)
        for (int x = 0; x < p.nx; ++x) {
            const cgm::COLOR& c = p.rows[y][x];
            h += c.red + 256u * c.green + 65536u * c.blue;
        }
    return h;
}

// |h| of the signed value, taken without signed overflow.
std::size_t Bucket(std::uint32_t h)
{
    const std::uint32_t magnitude = (h & 0x80000000u) ? 0u - h : h;
    return magnitude % PatternManagerInternal::kBuckets;
}

bool SameColor(const cgm::COLOR& c, const cgm::COLOR& d)
{
    return c.red == d.red && c.green == d.green && c.blue == d.blue;
}

std::unique_ptr<QBrush> MakeBrush(const cgm::PATTERN& p)
{
    if (!HasCells(p)) return std::make_unique<QBrush>(Qt::black, Qt::SolidPattern);
    QImage image(p.nx, p.ny, QImage::Format_RGB32);
    if (image.isNull()) return std::make_unique<QBrush>(Qt::black, Qt::SolidPattern);
    for (int y = 0; y < p.ny; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < p.nx; ++x) line[x] = qRgb(p.rows[y][x].red, p.rows[y][x].green, p.rows[y][x].blue);
    }
    return std::make_unique<QBrush>(Qt::black, QPixmap::fromImage(image));
}

}  // namespace

Pair::Pair(std::unique_ptr<QBrush> brush, const cgm::PATTERN& pattern)
    : brush_(std::move(brush)), nx_(pattern.nx), ny_(pattern.ny)
{
    if (!HasCells(pattern)) return;
    cells_.reserve(std::size_t(pattern.nx) * std::size_t(pattern.ny));
    for (int y = 0; y < pattern.ny; ++y) cells_.insert(cells_.end(), pattern.rows[y], pattern.rows[y] + pattern.nx);
}

bool Pair::matches(const cgm::PATTERN& p) const
{
    if (p.nx != nx_ || p.ny != ny_) return false;
    if (!HasCells(p)) return cells_.empty();
    if (cells_.empty()) return false;
    std::size_t k = 0;
    for (int y = 0; y < p.ny; ++y)
        for (int x = 0; x < p.nx; ++x)
            if (!SameColor(p.rows[y][x], cells_[k++])) return false;
    return true;
}

PatternManager::PatternManager() : internal_(std::make_unique<PatternManagerInternal>()) {}
PatternManager::~PatternManager() = default;

const QBrush* PatternManager::brushForPattern(const cgm::PATTERN* pattern)
{
    if (!pattern) return &internal_->defaultBrush;
    auto& bucket = internal_->buckets[Bucket(Hash(*pattern))];
    for (const Pair& pair : bucket)
        if (pair.matches(*pattern)) return pair.brush();
    bucket.emplace_back(MakeBrush(*pattern), *pattern);
    return bucket.back().brush();
}

}  // namespace viewer
