/*
 * Adds a timed split to the plain bullet flight. The first Update of a flight schedules
 * SpawnBulletSplit, which shows the flash and launches two halves from the pool, and OnDisable
 * cancels and re-arms it for the next launch. Facing is remembered in SetFlipBullet so that the
 * halves can take it over.
 */
#include "player/BulletLPlus.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "player/Bullet.h"

namespace sv {

void BulletLPlus::Reflect(FieldVisitor& v) {
    Bullet::Reflect(v);
    v.Field("bulletL1", bulletL1);
    v.Field("bulletL2", bulletL2);
    v.Field("effectSplit", effectSplit);
    v.Field("isLeft", isLeft);
}

const MessageTable& BulletLPlus::Messages() const {
    static const MessageTable table{Answer<&BulletLPlus::SpawnBulletSplit>("SpawnBulletSplit")};
    return table;
}

void BulletLPlus::Awake() {
    // The base finds the sprite and hit box that SetFlipBullet works on, so it must run too.
    Bullet::Awake();
    if (GameObject* p = gameObject().FindChild(bulletL1)) pointL1_ = p->handle();
    if (GameObject* p = gameObject().FindChild(bulletL2)) pointL2_ = p->handle();
    if (GameObject* e = gameObject().FindChild(effectSplit)) {
        effect_ = e->handle();
        e->SetActive(false);
    }
}

void BulletLPlus::Start() { ApplyData(); }

void BulletLPlus::Update() {
    if (spawBullet) {
        // Cleared at once so that later frames of this flight do not schedule another split. The
        // delay runs from this first Update.
        spawBullet = false;
        Invoke("SpawnBulletSplit", kSplitDelay);
    }
    Bullet::Update();
}

void BulletLPlus::OnDisable() {
    // However the shot came back (a hit, the ground, leaving the screen), its next flight
    // splits again, and a split still pending from this flight never fires into the next one.
    CancelInvoke("SpawnBulletSplit");
    spawBullet = true;
    if (GameObject* e = effect_.Get()) e->SetActive(false);
}

void BulletLPlus::SetFlipBullet(bool left) {
    // The base turns this into a direction but does not keep the side itself, and SpawnHalf needs
    // it.
    isLeft = left;
    Bullet::SetFlipBullet(left);
}

void BulletLPlus::SpawnBulletSplit() {
    if (!gameObject().activeInHierarchy()) return;
    if (GameObject* e = effect_.Get()) e->SetActive(true);
    SpawnHalf(pointL1_.Get());
    SpawnHalf(pointL2_.Get());
}

void BulletLPlus::SpawnHalf(const GameObject* point) {
    // With no split point found, the half starts from the shot's own position and rotation.
    const Transform& from = point ? point->transform() : transform();
    GameObject* half =
        GameUtil::objectPoolSpawn(world(), CombatNames::Templates::BulletL, from.position(), from.rotation());
    if (!half) return;
    // A pooled half still carries the direction of its last flight, so the facing is set on each
    // launch.
    if (auto* b = half->GetComponent<Bullet>()) b->SetFlipBullet(isLeft);
}

}  // namespace sv
