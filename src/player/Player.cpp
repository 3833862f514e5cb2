/*
 * Loads one character's record by its id and hands the values to the parts that use them. Start
 * loads first and applies second: skill values go to the static GameContext, speed to the
 * movement, and health to the hit box's manager and the level session. Later health changes come
 * in through BonusHealth, which raises the maximum, or AddHealth, which only heals up to it.
 */
#include "player/Player.h"

#include <algorithm>

#include "core/GameContext.h"
#include "core/LevelSession.h"
#include "core/SaveDataPlayer.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "player/HealPlayerManager.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"

namespace sv {

void Player::Reflect(FieldVisitor& v) {
    v.Field("playerID", playerID);
    v.Field("playerName", playerName);
    v.Field("health", health);
    v.Field("speed", speed);
    v.Field("damageSkill", damageSkill);
    v.Field("skillRadius", skillRadius);
    v.Field("skillDuration", skillDuration);
    v.Field("cooldownSkill", cooldownSkill);
}

const MessageTable& Player::Messages() const {
    static const MessageTable table{Answer<&Player::AddHealth>("AddHealth")};
    return table;
}

void Player::Start() {
    LoadCharacterData();
    ApplyCharacterData();
}

// Looked up on first use and kept as a reference; a failed search is not remembered, so the next
// call tries again. The other two lookups work the same way.
PlayerMovement* Player::movement() const {
    if (!movement_) {
        if (auto* m = gameObject().GetComponent<PlayerMovement>()) movement_ = Ref<PlayerMovement>(m->handle());
    }
    return movement_.Get();
}

HealPlayerManager* Player::healthManager() const {
    // The health sits on the hit box, a child; a switched-off one still counts.
    if (!health_) {
        if (auto* h = gameObject().GetComponentInChildren<HealPlayerManager>(true)) {
            health_ = Ref<HealPlayerManager>(h->handle());
        }
    }
    return health_.Get();
}

PlayerController* Player::controller() const {
    if (!controller_) {
        if (auto* c = gameObject().GetComponent<PlayerController>()) controller_ = Ref<PlayerController>(c->handle());
    }
    return controller_.Get();
}

// The shared table is read only while it is still empty. An empty table after that zeroes the
// character's values, while a table without this id leaves the fields as they were.
void Player::LoadCharacterData() {
    if (SaveDataPlayer::playerContainer.players.empty()) SaveDataPlayer::LoadDataPlayers();
    const auto& players = SaveDataPlayer::playerContainer.players;
    if (players.empty()) {
        Log::Error("character table is empty; player " + std::to_string(playerID) + " plays with no data");
        playerName = "NoName";
        health = 0.0f;
        speed = 0.0f;
        damageSkill = 0;
        skillRadius = 0.0f;
        skillDuration = 0.0f;
        cooldownSkill = 0.0f;
    } else {
        auto found = std::find_if(players.begin(), players.end(),
                                  [this](const PlayerData& p) { return p.PlayerID == playerID; });
        if (found == players.end()) {
            Log::Warning("no character record " + std::to_string(playerID) + "; the template's values stay");
            return;
        }
        playerName = found->Name;
        health = found->Health;
        speed = found->Speed;
        damageSkill = found->DamageSkill;
        skillRadius = found->SkillRadius;
        skillDuration = found->SkillDuration;
        cooldownSkill = found->CoolDownSkill;
    }
    GameContext::DamageSkill = static_cast<float>(damageSkill);
    GameContext::SkillRadius = skillRadius;
    GameContext::SkillDuration = skillDuration;
    GameContext::Cooldown_Skill_Player = cooldownSkill;
}

void Player::ApplyCharacterData() {
    // An empty name would wipe the object's own name, so that one is kept.
    if (!playerName.empty()) gameObject().SetName(playerName);
    if (PlayerMovement* m = movement()) {
        // The speed is set before InitStart so that the movement starts up with this character's
        // value.
        m->runSpeed = speed;
        m->InitStart();
    }
    ApplyHealth();
}

// The manager and the level session are given the same total here, so change health through this
// method to keep them in step. SetHeal also refills the player to that total.
void Player::ApplyHealth() {
    if (HealPlayerManager* h = healthManager()) h->SetHeal(health);
    world().services().Get<LevelSession>().SetTotalHPPlayer(health);
}

// Raises the maximum and fills it: a player at 40 of 100 who gets a bonus of 20 has 120 of 120
// afterwards.
void Player::BonusHealth(float bonus) {
    health += bonus;
    ApplyHealth();
}

void Player::AddHealth(int healthPoints) {
    if (HealPlayerManager* h = healthManager()) h->HealDamage(healthPoints);
}

}  // namespace sv
