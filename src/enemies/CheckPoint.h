#pragma once
#include <string_view>

#include "core/CombatNames.h"
#include "platform/Component.h"

namespace sv {

// On the player: what the player's body meets as it runs through the level. Way markers start
// the next way, camera locks its second wave, power markers may drop a power item, side-wave
// markers start their spawners, arrow markers point the way and tutorial markers reveal one
// on-screen control. Every marker but the tutorial ones is used once and removed.
class CheckPoint : public Component {
public:
    static inline CheckPoint* current = nullptr;

    static constexpr std::string_view TAG_CHECK_SPAW_ENEMY = CombatNames::Tags::CheckSpawEnemy;
    static constexpr std::string_view TAG_CHECK_LOCK_CAM = CombatNames::Tags::LockCamera;
    static constexpr std::string_view TAG_CHECK_SPAWN_ITEM_POWER = CombatNames::Tags::SpawnItemPower;
    static constexpr std::string_view TAG_CHECK_SUB_WAY = CombatNames::Tags::SubWay;

    std::string_view TypeName() const override { return "CheckPoint"; }
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Starts the next way; markers and the elevator's stops call this.
    void ActiveWay();

    int countTrigger = 0;  // ways started so far
};

}  // namespace sv
