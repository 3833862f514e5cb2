/*
 * Lends out shells, blasts and side bombs from poolers on child objects. Instance finds or makes
 * the holder, Take readies one copy from a pool picked by child name, and DeactivePool passes the
 * call to all four pools.
 */
#include "enemies/PoolTowerBullet.h"

#include "core/NewObjectPoolerScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {

PoolTowerBullet* PoolTowerBullet::instance = nullptr;

void PoolTowerBullet::Reflect(FieldVisitor& v) {
    v.Field("bullet", bullet);
    v.Field("expbullet", expbullet);
    v.Field("bomtowerLeft", bomtowerLeft);
    v.Field("bomtowerRight", bomtowerRight);
}

void PoolTowerBullet::Awake() { instance = this; }

void PoolTowerBullet::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* PoolTowerBullet::Take(const std::string& pool, Vec2 at) {
    GameObject* holder = gameObject().FindChild(pool);
    auto* pooler = holder ? holder->GetComponent<NewObjectPoolerScript>() : nullptr;
    if (!pooler) {
        Log::Warning("PoolTowerBullet: no local pool \"" + pool + "\"");
        return nullptr;
    }
    GameObject* copy = pooler->GetPooledObject();
    if (!copy) return nullptr;
    // A reused copy still has its last place and angle, so both are set before it is switched on
    // and its enable code runs.
    copy->transform().SetPosition(at);
    copy->transform().SetRotation(0.0f);
    copy->SetActive(true);
    return copy;
}

void PoolTowerBullet::DeactivePool() {
    for (const std::string* pool : {&bullet, &expbullet, &bomtowerLeft, &bomtowerRight}) {
        GameObject* holder = gameObject().FindChild(*pool);
        // A missing child or pooler is skipped without a log line, unlike in Take.
        if (auto* pooler = holder ? holder->GetComponent<NewObjectPoolerScript>() : nullptr) pooler->DeactivePool();
    }
}

PoolTowerBullet* PoolTowerBullet::Instance(World& world) {
    // A holder already marked for destruction is passed over. The new one takes the pointer in
    // Awake, and the test in OnDestroy keeps the old one from clearing it.
    if (instance && !instance->gameObject().destroyPending()) return instance;
    Engine* engine = world.engine();
    if (!engine) return nullptr;
    GameObject* made = engine->templates().Instantiate(kTemplate, {});
    return made ? made->GetComponent<PoolTowerBullet>() : nullptr;
}

}  // namespace sv
