#include "platform/Physics2DGrid.h"

#include <algorithm>

namespace sv {
namespace {

// Sizes a list for this build with room to spare, so a scene whose counts wander by a few from
// step to step stops allocating once it has been through its busiest moment.
template <class T>
void Fit(std::vector<T>& list, std::size_t n, T value) {
    if (list.capacity() < n) list.reserve(std::max<std::size_t>(n + n / 2, 64));
    list.assign(n, value);
}

}  // namespace

void Physics2DGrid::Clear() {
    linear_ = true;
    grouped_ = false;
    entries_.clear();
    oversized_.clear();
    items_.clear();
    occupied_ = {0, 0, -1, -1};
}

void Physics2DGrid::Reserve(std::size_t entries) {
    entries_.reserve(entries);
    oversized_.reserve(entries);
    // Every entry in as many cells as it may fill, and the buckets for them.
    const std::size_t placements = entries * static_cast<std::size_t>(kMaxCellsPerEntry);
    items_.reserve(placements);
    bucketStart_.reserve(BucketsFor(placements) + 1);
    stamps_.reserve(entries);
    ranges_.reserve(entries);
    byLayer_.reserve(entries);
}

void Physics2DGrid::GroupByLayer() {
    // A binned grid is already narrowed by place; its queries filter by layer as they go.
    grouped_ = false;
    if (!linear_) return;
    layerStart_.fill(0);
    presentLayers_ = 0;
    for (const Entry& e : entries_) {
        // On no layer a mask can name, or with bounds no order can sort: left ungrouped.
        if (e.layer < 0 || e.layer >= kLayers || std::isnan(e.box.lowerBound.x)) return;
        ++layerStart_[e.layer + 1];
        presentLayers_ |= std::uint32_t{1} << e.layer;
    }
    for (int layer = 0; layer < kLayers; ++layer) layerStart_[layer + 1] += layerStart_[layer];
    byLayer_.resize(entries_.size());
    std::array<std::uint32_t, kLayers> next{};
    std::copy_n(layerStart_.begin(), kLayers, next.begin());
    for (std::uint32_t i = 0; i < entries_.size(); ++i) byLayer_[next[entries_[i].layer]++] = i;
    // Left to right within a layer, so a query stops at the first entry past its right edge.
    for (int layer = 0; layer < kLayers; ++layer) {
        std::sort(byLayer_.begin() + layerStart_[layer], byLayer_.begin() + layerStart_[layer + 1],
                  [this](std::uint32_t a, std::uint32_t b) {
                      return entries_[a].box.lowerBound.x < entries_[b].box.lowerBound.x;
                  });
    }
    grouped_ = true;
}

Physics2DGrid::CellRange Physics2DGrid::RangeOf(const b2AABB& box) {
    return {Cell(box.lowerBound.x - kMargin), Cell(box.lowerBound.y - kMargin), Cell(box.upperBound.x + kMargin),
            Cell(box.upperBound.y + kMargin)};
}

std::uint32_t Physics2DGrid::BucketsFor(std::uint64_t placements) {
    // Twice as many buckets as placements keeps unrelated cells mostly apart.
    std::uint32_t buckets = 64;
    while (buckets < 2 * placements && buckets < (1u << 20)) buckets <<= 1;
    return buckets;
}

void Physics2DGrid::Build() {
    const std::uint32_t count = static_cast<std::uint32_t>(entries_.size());
    linear_ = count <= kLinearEntries;
    if (linear_) return;
    Fit(stamps_, count, 0u);
    stamp_ = 0;
    oversized_.clear();
    // Any entry may turn out large: room for all of them, as for the lists above.
    if (oversized_.capacity() < count) oversized_.reserve(std::max<std::size_t>(count + count / 2, 64));
    Fit(ranges_, count, CellRange{0, 0, -1, -1});
    occupied_ = {0, 0, -1, -1};
    std::uint64_t placements = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const b2AABB& box = entries_[i].box;
        const bool finite = std::isfinite(box.lowerBound.x) && std::isfinite(box.lowerBound.y) &&
                            std::isfinite(box.upperBound.x) && std::isfinite(box.upperBound.y);
        CellRange r = finite ? RangeOf(box) : CellRange{0, 0, -1, -1};
        const std::int64_t cells = finite ? (std::int64_t{r.x1} - r.x0 + 1) * (std::int64_t{r.y1} - r.y0 + 1) : 0;
        if (!finite || cells > kMaxCellsPerEntry) {
            oversized_.push_back(i);
            r = {0, 0, -1, -1};
        } else {
            placements += static_cast<std::uint64_t>(cells);
            if (occupied_.x1 < occupied_.x0) {
                occupied_ = r;
            } else {
                occupied_.x0 = std::min(occupied_.x0, r.x0);
                occupied_.y0 = std::min(occupied_.y0, r.y0);
                occupied_.x1 = std::max(occupied_.x1, r.x1);
                occupied_.y1 = std::max(occupied_.y1, r.y1);
            }
        }
        ranges_[i] = r;
    }

    const std::uint32_t buckets = BucketsFor(placements);
    bucketMask_ = buckets - 1;
    Fit(bucketStart_, buckets + 1, 0u);
    for (std::uint32_t i = 0; i < count; ++i) {
        const CellRange& r = ranges_[i];
        for (std::int32_t y = r.y0; y <= r.y1; ++y) {
            for (std::int32_t x = r.x0; x <= r.x1; ++x) ++bucketStart_[Bucket(x, y)];
        }
    }
    // Each bucket's count becomes its end, then walks back to its start as it is filled.
    for (std::uint32_t b = 1; b < buckets; ++b) bucketStart_[b] += bucketStart_[b - 1];
    bucketStart_[buckets] = static_cast<std::uint32_t>(placements);
    Fit(items_, static_cast<std::size_t>(placements), 0u);
    // Filled from each bucket's end backwards, so the starts need no second array.
    for (std::uint32_t i = count; i-- > 0;) {
        const CellRange& r = ranges_[i];
        for (std::int32_t y = r.y0; y <= r.y1; ++y) {
            for (std::int32_t x = r.x0; x <= r.x1; ++x) items_[--bucketStart_[Bucket(x, y)]] = i;
        }
    }
}

}  // namespace sv
