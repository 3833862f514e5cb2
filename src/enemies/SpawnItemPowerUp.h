#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace sv {

class GameObject;

// A power-item spawner at a level marker: when the player passes, it rolls its chance and may
// send a weapon carrier (`objItemPower`) flying in from beyond one edge of the screen, or from
// `posToSpawn`. Its chance grows on replays and goes back to the default at mission complete.
class SpawnItemPowerUp : public Component {
public:
    enum Bullets { C = 0, S = 1, L = 2, F = 3, H = 4 };

    std::string_view TypeName() const override { return "SpawnItemPowerUp"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Preload() override;
    void Awake() override;

    // Rolls a whole number in [0, 99] and spawns when it is not above `percent`.
    void SpawnItemPower();
    // The same with the roll given; the carrier made, or null.
    GameObject* SpawnItemPowerWithRoll(int roll);
    void SetPercentSpawnItem();
    void ResetPercent();

    // "C", "S", "L", "F", "H".
    static std::string_view LetterOf(Bullets bullet);
    // False for a letter that names no gun.
    static bool BulletsOfLetter(std::string_view letter, Bullets& bullet);

    static constexpr float kBeyondEdge = 3.0f;
    static constexpr float kAboveCamera = 2.5f;

    bool spawnLeft = true;
    bool spawnRight = false;
    bool spawnRandom = false;
    int defaulPercent = 70;
    int deltaPercent = 10;
    int percent = 70;
    std::string objItemPower = "ItemPower";  // carrier template
    std::vector<Bullets> arrBullet{C, S, L, F, H};
    Bullets bullets = C;
    Vec2 posToSpawn{};
    int direction = 1;  // +1 flies right, -1 left; the screen edges set it themselves

    // Carriers made while the level loads; a second may still be in the air when the next
    // marker is passed.
    static constexpr int kCarriersReady = 2;

private:
    void ReserveCarriers();
    // Where the carrier starts, and its direction; false when there is nowhere to put it.
    bool Place(Vec2& at);
};

}  // namespace sv
