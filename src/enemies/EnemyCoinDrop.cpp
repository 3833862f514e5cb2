/*
 * Decides whether and which coins appear and takes them from the shared coin pool. DropGeneral
 * picks templates and positions and hands each coin to Spawn, which gives up quietly when there is
 * no engine or no such template. The set of names already reported is the only state, and it is
 * shared by all worlds until ResetWarnings clears it.
 */
#include "enemies/EnemyCoinDrop.h"

#include <set>
#include <string>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace sv {
namespace {

std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

void EnemyCoinDrop::Spawn(World& world, std::string_view templateName, Vec2 position) {
    Engine* engine = Engine::Of(world);
    if (!engine) return;
    if (!engine->templates().Has(templateName)) {
        // insert reports true only for a new name, so a template missing for a hundred kills is
        // logged once.
        if (Reported().insert(std::string(templateName)).second) {
            Log::Info("no coin template \"" + std::string(templateName) + "\" yet: enemies drop no such coin");
        }
        return;
    }
    GameUtil::ObjectPoolSpawn(world, CombatNames::Pools::Coin, templateName, position);
}

void EnemyCoinDrop::DropGeneral(World& world, int numberCoin, bool insCoinLeft, bool insCoinRight, Vec2 posCoin,
                                Vec2 ownPosition) {
    using T = CombatNames::Templates;
    // A count of zero or less drops nothing. With both sides set, a count of 3 gives 6 coins.
    for (int i = 0; i < numberCoin; ++i) {
        if (insCoinLeft) {
            Spawn(world, T::CoinLeft, posCoin);
            if (insCoinRight) Spawn(world, T::CoinRight, posCoin);
        } else if (insCoinRight) {
            Spawn(world, T::CoinRight, posCoin);
        } else {
            Spawn(world, T::CoinCenter, ownPosition);
        }
    }
}

// At 30 the draws 0 to 29 succeed; 0 or less never does and 100 or more always does.
bool EnemyCoinDrop::RollPercent(int percent) { return Random::Active().Range(0, 100) < percent; }

void EnemyCoinDrop::ResetWarnings() { Reported().clear(); }

}  // namespace sv
