#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class HealPlayerManager;
class PlayerController;
class PlayerMovement;

// The character's design data, applied to the player when its level starts: maximum health,
// run speed and the skill numbers, from the saved character table by `playerID`. The skill
// numbers are published in GameContext for the skill pieces and the HUD's cooldown.
//
// The base of the character-specific components; a character that adds a start-up step (a
// health bonus) overrides Start and calls this one first.
class Player : public Component {
public:
    std::string_view TypeName() const override { return "Player"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Start() override;

    // Takes the record of `playerID` from the saved character table (loading the table first
    // when it is empty), or leaves the configured values when the table has no such record.
    void LoadCharacterData();
    // Health, speed and name onto the player's components and the level controller.
    void ApplyCharacterData();
    // Raises the maximum health and applies it again.
    void BonusHealth(float bonus);
    // The message "AddHealth": heals through the hit box's health.
    void AddHealth(int healthPoints);

    PlayerMovement* movement() const;
    HealPlayerManager* healthManager() const;
    PlayerController* controller() const;

    // Settings (the record's values replace them).
    int playerID = 1;
    std::string playerName;
    float health = 100.0f;
    float speed = 3.5f;
    int damageSkill = 0;
    float skillRadius = 0.0f;
    float skillDuration = 0.0f;
    float cooldownSkill = 10.0f;

private:
    void ApplyHealth();

    // Found on first use, so the order components are added in does not matter.
    mutable Ref<PlayerMovement> movement_;
    mutable Ref<HealPlayerManager> health_;
    mutable Ref<PlayerController> controller_;
};

}  // namespace sv
