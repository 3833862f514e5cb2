/*
 * Places the energy field where the burst stands, calls its SkillMeii component, and hands the
 * burst back to its pool through a delayed message.
 */
#include "player/EffectSkill.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "player/SkillMeii.h"

namespace sv {

const MessageTable& EffectSkill::Messages() const {
    static const MessageTable table{Answer<&EffectSkill::Despawn>("Despawn")};
    return table;
}

void EffectSkill::DelayActiveObjOb() {
    SpawObjOb();
    // A repeated start drops the earlier pending call, so the burst gets a full second again.
    CancelInvoke("Despawn");
    Invoke("Despawn", kLifeSeconds);
}

void EffectSkill::SpawObjOb() {
    GameObject* field = GameUtil::objectPoolSpawn(world(), CombatNames::Templates::EnergyOb, transform().position());
    if (!field) return;
    if (auto* skill = field->GetComponent<SkillMeii>()) {
        skill->ActiveBox();
        skill->DestroyEnergyOb();
    }
}

// A pending return must not reach a later showing.
void EffectSkill::OnDisable() { CancelInvoke(); }

void EffectSkill::Despawn() {
    if (gameObject().activeSelf()) GameUtil::ObjectPoolDespawn(CombatNames::Pools::ObjectPool, gameObject());
}

}  // namespace sv
