#include "enemies/LevelFloorGuard.h"

#include <vector>

#include "core/CombatNames.h"
#include "enemies/Death.h"
#include "enemies/EnemyGeneral.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyReports.h"
#include "enemies/Enemys.h"
#include "platform/CharacterMover.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {
namespace {

bool Moves(const GameObject& o) {
    if (o.GetComponent<CharacterMover>()) return true;
    const Rigidbody2D* body = o.GetComponent<Rigidbody2D>();
    return body && body->bodyType() == RigidbodyType2D::Dynamic;
}

// A wave enemy still alive: its fall is the death its way waits for.
bool AliveEnemy(const GameObject& o) {
    if (auto* e = o.GetComponent<EnemyGeneral>()) return e->vitals().Alive();
    if (auto* e = o.GetComponent<Enemys>()) return e->vitals().Alive();
    if (auto* e = o.GetComponent<Death>()) return e->vitals().Alive();
    return false;
}

}  // namespace

const MessageTable& LevelFloorGuard::Messages() const {
    static const MessageTable table{Answer<&LevelFloorGuard::Sweep>("Sweep")};
    return table;
}

void LevelFloorGuard::Reflect(FieldVisitor& v) {
    v.Field("bottom", bottom);
    v.Field("margin", margin);
}

void LevelFloorGuard::Start() { InvokeRepeating("Sweep", kSweepEvery, kSweepEvery); }

void LevelFloorGuard::Sweep() {
    const float floor = bottom - margin;
    // Gathered first: taking an object out while walking the world's list would shift it.
    std::vector<GameObject*> fallen;
    // Only what is live can fall; the pooled objects waiting switched off are not walked.
    for (GameObject* object : world().liveObjects()) {
        GameObject& o = *object;
        if (o.destroyPending() || o.persistent() || !o.activeInHierarchy()) continue;
        // A moving part of something that moves falls with it and goes with it.
        if (o.parent() && Moves(*o.parent())) continue;
        if (o.CompareTag(CombatNames::Tags::Player) || o.transform().position().y >= floor || !Moves(o)) continue;
        fallen.push_back(&o);
    }
    Engine* engine = Engine::Of(world());
    for (GameObject* o : fallen) {
        ++removed;
        const bool counted = AliveEnemy(*o) && EnemyKinds::Global().Counted(o->name());
        Log::Info("fell out of the level: " + o->name() + (counted ? " (counted for its way)" : ""));
        if (engine && engine->pools().Owns(*o)) engine->pools().Despawn(*o);
        else world().Destroy(*o);
        if (!counted) continue;
        ++removedCounted;
        EnemyReports::CheckEndWay(world());
    }
}

}  // namespace sv
