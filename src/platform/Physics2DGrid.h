#pragma once
// A uniform spatial hash of shape bounds, used by the physics for projectiles (see Physics2D.h).
// Only src/platform/*.cpp include this header.
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sv {

class Collider2D;

// Entries are gathered, then binned into cells of one size in one pass; the grid is rebuilt
// whole whenever what it holds has moved. Nothing is allocated once the lists have grown to the
// scene's size, so a level in combat rebuilds it every step for free. A query visits each entry
// whose bounds touch the queried box once, in no particular order: callers test the shapes
// exactly and sort what they keep.
class Physics2DGrid {
public:
    struct Entry {
        b2AABB box;
        Collider2D* collider = nullptr;
        int layer = 0;  // the collider's, when the grid was built
        const b2Shape* shape = nullptr;
        int child = 0;
        const b2Body* body = nullptr;
    };

    // Bounds grow by this much on both sides before they are compared, so shapes Box2D counts
    // as touching (closer than its tolerance) are never told apart by the bounds.
    static constexpr float kMargin = 0.01f;

    void Clear();
    // Room for this many entries, so a build that holds more than any before grows nothing.
    void Reserve(std::size_t entries);
    void Add(const Entry& entry) { entries_.push_back(entry); }
    void Build();
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    int size() const { return static_cast<int>(entries_.size()); }

    // Calls visit(entry) for every entry whose bounds overlap the box; visit returns false to stop.
    template <class Visit>
    void Query(const b2AABB& box, Visit&& visit);

    // Groups a small grid's entries by layer after Build, so QueryLayers looks only at the layers
    // asked for: most shots and zones meet one or two of the dozen layers the stoppers are on.
    void GroupByLayer();
    // As Query, for the entries on the layers in the mask (bit n for layer n).
    template <class Visit>
    void QueryLayers(const b2AABB& box, std::uint32_t layers, Visit&& visit);

private:
    static constexpr int kLayers = 32;

    // Two units: a bullet or an enemy's box falls in one to four cells. An entry covering more
    // cells than kMaxCellsPerEntry (the level's long ground, a walker's sight zone) is kept aside
    // and tested by every query instead of filling a row of cells: binning the few large zones of
    // a level cost more, rebuilt every step, than looking at each of them once per query.
    static constexpr float kCellSize = 2.0f;
    static constexpr int kMaxCellsPerEntry = 8;
    // So few entries are cheaper to look through one by one than to bin: a level's usual step
    // holds a few dozen shapes that stop shots, and the cells only pay off in a crowd.
    static constexpr std::size_t kLinearEntries = 48;

    struct CellRange {
        std::int32_t x0, y0, x1, y1;
    };
    // Cells are counted in 32 bits; anything beyond this is no place a level reaches.
    static constexpr float kFarthest = 1.0e9f;
    // std::floor of the cell, clamped to the counted ones, for a finite coordinate. Without
    // SSE4.1's rounding it is a long branchy sequence, run four times per entry and per query;
    // within the clamp a truncation stepped down where it rounded up is the same number.
    static std::int32_t Cell(float v) {
        const float cell = std::clamp(v * (1.0f / kCellSize), -kFarthest, kFarthest);
        const auto truncated = static_cast<std::int32_t>(cell);
        return static_cast<float>(truncated) > cell ? truncated - 1 : truncated;
    }
    static CellRange RangeOf(const b2AABB& box);
    static std::uint32_t BucketsFor(std::uint64_t placements);
    std::uint32_t Bucket(std::int32_t x, std::int32_t y) const {
        std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
        return h & bucketMask_;
    }
    static bool Overlaps(const b2AABB& a, const b2AABB& b) {
        return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x &&
               a.lowerBound.y <= b.upperBound.y && b.lowerBound.y <= a.upperBound.y;
    }
    template <class Visit>
    bool Offer(std::uint32_t index, const b2AABB& box, Visit& visit);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> stamps_;    // per entry: the query that last visited it
    std::vector<std::uint32_t> oversized_;
    std::vector<std::uint32_t> bucketStart_;  // per bucket, into items_; one past the end last
    std::vector<std::uint32_t> items_;        // entry indices, grouped by bucket
    std::vector<CellRange> ranges_;
    std::uint32_t bucketMask_ = 0;
    std::uint32_t stamp_ = 0;
    CellRange occupied_{0, 0, -1, -1};
    bool linear_ = true;
    bool grouped_ = false;
    std::uint32_t presentLayers_ = 0;
    std::vector<std::uint32_t> byLayer_;            // entry indices, layer by layer
    std::array<std::uint32_t, kLayers + 1> layerStart_{};  // per layer, into byLayer_
};

template <class Visit>
bool Physics2DGrid::Offer(std::uint32_t index, const b2AABB& box, Visit& visit) {
    if (stamps_[index] == stamp_) return true;
    stamps_[index] = stamp_;
    const Entry& e = entries_[index];
    if (!Overlaps(e.box, box)) return true;
    return visit(e);
}

template <class Visit>
void Physics2DGrid::Query(const b2AABB& queried, Visit&& visit) {
    if (entries_.empty()) return;
    b2AABB box = queried;
    box.lowerBound -= b2Vec2(kMargin, kMargin);
    box.upperBound += b2Vec2(kMargin, kMargin);
    if (linear_) {
        for (const Entry& e : entries_) {
            if (Overlaps(e.box, box) && !visit(e)) return;
        }
        return;
    }
    if (++stamp_ == 0) {
        // After four billion queries the stamps start again from a clean slate.
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    for (std::uint32_t index : oversized_) {
        if (!Offer(index, box, visit)) return;
    }
    // NaN bounds meet nothing; the comparisons below are written so they fail.
    if (!(box.lowerBound.x <= box.upperBound.x) || !(box.lowerBound.y <= box.upperBound.y)) return;
    if (occupied_.x1 < occupied_.x0) return;
    // Clamped to where entries are, so a long cast does not walk empty cells.
    const float lowX = std::fmax(box.lowerBound.x, static_cast<float>(occupied_.x0) * kCellSize);
    const float lowY = std::fmax(box.lowerBound.y, static_cast<float>(occupied_.y0) * kCellSize);
    const float highX = std::fmin(box.upperBound.x, static_cast<float>(occupied_.x1 + 1) * kCellSize);
    const float highY = std::fmin(box.upperBound.y, static_cast<float>(occupied_.y1 + 1) * kCellSize);
    if (lowX > highX || lowY > highY) return;
    const std::int32_t x0 = Cell(lowX), y0 = Cell(lowY), x1 = Cell(highX), y1 = Cell(highY);
    const std::uint64_t cells = static_cast<std::uint64_t>(x1 - x0 + 1) * static_cast<std::uint64_t>(y1 - y0 + 1);
    if (cells > entries_.size()) {
        // Wider than the entries are many: look at each entry once instead.
        for (std::uint32_t i = 0; i < entries_.size(); ++i) {
            if (!Offer(i, box, visit)) return;
        }
        return;
    }
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            const std::uint32_t bucket = Bucket(x, y);
            for (std::uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
                if (!Offer(items_[k], box, visit)) return;
            }
        }
    }
}

template <class Visit>
void Physics2DGrid::QueryLayers(const b2AABB& queried, std::uint32_t layers, Visit&& visit) {
    auto onLayers = [&](const Entry& e) {
        return e.layer < 0 || e.layer >= kLayers || !(layers & (std::uint32_t{1} << e.layer)) || visit(e);
    };
    if (!grouped_) {
        Query(queried, onLayers);
        return;
    }
    b2AABB box = queried;
    box.lowerBound -= b2Vec2(kMargin, kMargin);
    box.upperBound += b2Vec2(kMargin, kMargin);
    for (layers &= presentLayers_; layers != 0; layers &= layers - 1) {
        const int layer = std::countr_zero(layers);
        for (std::uint32_t k = layerStart_[layer]; k < layerStart_[layer + 1]; ++k) {
            const Entry& e = entries_[byLayer_[k]];
            if (e.box.lowerBound.x > box.upperBound.x) break;
            if (Overlaps(e.box, box) && !visit(e)) return;
        }
    }
}

}  // namespace sv
