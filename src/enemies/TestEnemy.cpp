/*
 * Spawns one kind of enemy on a repeating timer, through the shared object pool. Start sets up the
 * repeat by message name, and the handler itself ends it when the template is absent.
 */
#include "enemies/TestEnemy.h"

#include <string>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace sv {

void TestEnemy::Reflect(FieldVisitor& v) {
    v.Field("timeRate", timeRate);
    v.Field("speed", speed);
    v.Field("left", left);
    v.Field("notmove", notmove);
    v.Field("isShot", isShot);
    v.Field("timeFire", timeFire);
}

const MessageTable& TestEnemy::Messages() const {
    // InvokeRepeating and CancelInvoke refer to the handler by this same string, so the three must
    // change together.
    static const MessageTable table{Answer<&TestEnemy::SpawEnemy>("SpawEnemy")};
    return table;
}

void TestEnemy::Start() { InvokeRepeating("SpawEnemy", 0.0f, timeRate); }

void TestEnemy::SpawEnemy() {
    Engine* engine = Engine::Of(world());
    if (!engine) return;
    // Checked on each tick before the pool is asked, so a missing template logs once instead of
    // every `timeRate` seconds.
    if (!engine->templates().Has(CombatNames::Templates::BladeEnemy)) {
        // One line, then the spawner stops: the kind is not in this build.
        Log::Info("TestEnemy " + gameObject().name() + ": there is no \"" +
                  std::string(CombatNames::Templates::BladeEnemy) + "\" template; nothing spawned");
        CancelInvoke("SpawEnemy");
        return;
    }
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Pools::EnemyPool, CombatNames::Templates::BladeEnemy,
                              transform().position());
}

}  // namespace sv
