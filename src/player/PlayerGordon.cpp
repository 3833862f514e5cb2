/*
 * Adds Gordon's health bonus and skill to the base player. The skill grants immunity through the
 * controller and, from a certain upgrade level on, also heals by a share of `health`.
 */
#include "player/PlayerGordon.h"

#include "core/LevelSession.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/PlayerController.h"
#include "player/PuppetAnimationPlayer.h"

namespace sv {

void PlayerGordon::Reflect(FieldVisitor& v) {
    Player::Reflect(v);
    v.Field("maxSkillCharacterUpgrade", maxSkillCharacterUpgrade);
}

void PlayerGordon::Start() {
    // Has to come first: the character record's values replace the settings, so a bonus added
    // earlier would be overwritten.
    Player::Start();
    BonusHealth(kBonusHealth);
    maxSkillCharacterUpgrade = StoreAccess::GetInt(PlayerPrefContext::NUMBER_SKILL_CHARACTER_GORDON_UPGRADE);
    if (auto* a = gameObject().GetComponent<PuppetAnimationPlayer>()) animPlayer = Ref<PuppetAnimationPlayer>(a->handle());
}

void PlayerGordon::ActiveSkill() { ActiveSkillNow(); }

void PlayerGordon::ActiveSkillNow() {
    if (PlayerController* c = controller()) c->SetImmortal(skillDuration);
    if (maxSkillCharacterUpgrade < kHealFromLevel) return;
    // The cast drops the fraction, so a product of 12.7 heals 12 points.
    const int heal = static_cast<int>(health * kHealShare);
    if (LevelSession* level = world().services().Find<LevelSession>()) {
        level->AddHealth(heal);
    } else {
        // A scene without a level controller (a test room) still gets the heal.
        world().SendMessage(gameObject(), "AddHealth", MessageArg::Int(heal), false);
    }
}

}  // namespace sv
