/*
 * Flies an armed shot until it has covered its range or touched something that stops it, then
 * swaps it for the burst effect. SetNeedUpdate arms a flight and Burst disarms it, so a reused
 * shot stays still until it is armed again.
 */
#include "player/BulletSkillMeii.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "player/EffectSkill.h"
#include "player/ProjectileCombat.h"

namespace sv {

void BulletSkillMeii::Reflect(FieldVisitor& v) {
    Bullet::Reflect(v);
    v.Field("range", range);
}

// startPosition is not touched here; the launcher has to set it as well, or the distance is
// measured from the previous flight's start.
void BulletSkillMeii::SetNeedUpdate() {
    needUpdate = true;
    isSpawn = false;
    _distace = 0.0f;
}

void BulletSkillMeii::Update() {
    // The base Update is not called, so the unseen countdown does not apply to this shot.
    if (!needUpdate) return;
    MoveBullet();
    _distace = (transform().position() - startPosition).Length();
    if (_distace >= range) Burst();
}

void BulletSkillMeii::OnTriggerEnter2D(Collider2D& other) {
    if (!gameObject().activeInHierarchy() || !needUpdate) return;
    const GameObject& hit = other.gameObject();
    if (ProjectileCombat::IsDamageable(hit) || hit.CompareTag(CombatNames::Tags::Ground)) Burst();
}

void BulletSkillMeii::Burst() {
    if (isSpawn) return;
    // Both flags change before the effect spawns, so a contact during the spawn cannot start a
    // second burst.
    isSpawn = true;
    needUpdate = false;
    if (GameObject* fx = GameUtil::objectPoolSpawn(world(), CombatNames::Templates::EffectSkillMeii,
                                                   transform().position())) {
        if (auto* effect = fx->GetComponent<EffectSkill>()) effect->DelayActiveObjOb();
    }
    DestroyBullet();
}

void BulletSkillMeii::DestroyBullet() { DespawBullet(); }

}  // namespace sv
