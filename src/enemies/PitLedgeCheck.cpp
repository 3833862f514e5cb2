/*
 * Refuses a spawner whose walkers could drop into a pit and live on down there. Refusal first
 * looks for an enemy kind that NeedsLedge, then sorts the map's pits and turn-back markers into
 * two lists of boxes and tests the nearest pit on the left and on the right against the markers.
 * The first unguarded side ends the search with a message. Y grows upwards, so y1 is a box's top.
 */
#include "enemies/PitLedgeCheck.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/CombatNames.h"
#include "enemies/LevelBuildSite.h"

namespace sv {
namespace {

struct Box {
    float x0, y0, x1, y1;
};

Box BoundsOf(const TiledMap::Object& o) {
    if (!o.points.empty()) {
        // Seeded inside out, so the first point sets all four sides.
        Box b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (Vec2 p : o.WorldPoints()) {
            b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        }
        return b;
    }
    const Vec2 c = o.Center();
    return {c.x - o.size.x * 0.5f, c.y - o.size.y * 0.5f, c.x + o.size.x * 0.5f, c.y + o.size.y * 0.5f};
}

// A marker touching the ledge a little short of the pit still turns a walker in time.
constexpr float kSlack = 0.5f;

}  // namespace

bool PitLedgeCheck::NeedsLedge(std::string_view name) {
    using T = CombatNames::Templates;
    // Ten names for ten slots: with one name fewer the last slot would be an empty view, and an
    // empty template name would then count as a walker.
    static constexpr std::array<std::string_view, 10> kinds{T::Death,     T::Bomber,         T::BomberHard, T::BladeEnemy,
                                                            T::BladeEnemyHard, T::Berseker,  T::Tank,       T::FeralGirl,
                                                            T::SmallWorm, T::SmallWorm2};
    return std::find(kinds.begin(), kinds.end(), name) != kinds.end();
}

std::optional<std::string> PitLedgeCheck::Refusal(const TiledMap& map, const TiledMap::Object& spawner,
                                                  const std::vector<Turn>& turns) {
    std::string_view kind;
    for (const Turn& t : turns) {
        for (const EnemySpaw& e : t.Enemy) {
            if (kind.empty() && NeedsLedge(e.TemplateName())) kind = e.TemplateName();
        }
    }
    if (kind.empty()) return std::nullopt;
    const Vec2 at = LevelBuildSite::PlaceOf(spawner);
    std::vector<std::pair<const TiledMap::Object*, Box>> pits, ledges;
    for (const TiledMap::Object* o : map.Objects()) {
        if (o->className == CombatNames::Tags::Abyss) pits.emplace_back(o, BoundsOf(*o));
        else if (o->className == CombatNames::Tags::CanotJump) ledges.emplace_back(o, BoundsOf(*o));
    }
    for (int side : {-1, 1}) {
        // The nearest pit on this side that lies below the spawner: a walker reaches it first.
        const TiledMap::Object* pit = nullptr;
        Box pb{};
        float nearest = std::numeric_limits<float>::max();
        for (const auto& [o, b] : pits) {
            if (b.y1 > at.y + kSlack) continue;
            const bool under = b.x0 <= at.x && at.x <= b.x1;
            // With the spawner at x 10 and a pit from 14 to 18, the right side gets 14 - 10 = 4,
            // while the left gets 10 - 18 = -8 and passes the pit over. On equal distances the pit
            // listed first stays.
            const float edge = side > 0 ? b.x0 - at.x : at.x - b.x1;
            if (!under && edge < 0.0f) continue;
            const float d = under ? 0.0f : edge;
            if (d < nearest) nearest = d, pit = o, pb = b;
        }
        if (!pit) continue;
        const float edgeX = side > 0 ? pb.x0 : pb.x1;
        const bool guarded = std::any_of(ledges.begin(), ledges.end(), [&](const auto& l) {
            const Box& c = l.second;
            // In that example a marker must reach x 10 or beyond and start no later than 14.5. In
            // height it must reach the pit's top and begin at most one unit above the spawner.
            const bool between = side > 0 ? (c.x1 >= at.x && c.x0 <= edgeX + kSlack) : (c.x0 <= at.x && c.x1 >= edgeX - kSlack);
            return between && c.y1 >= pb.y1 && c.y0 <= at.y + 1.0f;
        });
        if (guarded) continue;
        return std::string(kind) + " does not die in a pit, and nothing turns it back before the pit " +
               LevelBuildSite::At(*pit) + " on its " + (side > 0 ? "right" : "left") +
               ": put a CanotJump zone on the ledge end between them";
    }
    return std::nullopt;
}

}  // namespace sv
