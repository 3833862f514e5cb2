#pragma once
#include <string_view>

#include "platform/Physics2D.h"

namespace sv {

// The physics layers of level geometry, numbered and named in this one place so the player,
// enemies and projectiles build their masks from the same layers the level file puts things on.
// Layers 12 and up are free for the other subsystems (player, bullets, enemies); name them here.
class LevelLayers {
public:
    LevelLayers() = delete;

    static constexpr int Default = 0;
    // Solid terrain: "Ground" shapes, walls, the moving stones' bodies.
    static constexpr int Ground = 8;
    // Platforms that hold a character landing from above and let it pass from below.
    static constexpr int OneWay = 9;
    // Tagged zones and markers: pits, exits, walker hints, way and tutorial markers, stone riding.
    static constexpr int Trigger = 10;
    // The player's left and right stops (objects named "BoundaryLeft" / "BoundaryRight").
    static constexpr int Boundary = 11;

    static constexpr std::string_view GroundName = "Ground";
    static constexpr std::string_view OneWayName = "OneWay";
    static constexpr std::string_view TriggerName = "Trigger";
    static constexpr std::string_view BoundaryName = "Boundary";
    // Layers of the characters and their shots, named here so every part agrees.
    static constexpr int Player = 12;
    static constexpr int PlayerHitBox = 13;
    static constexpr int PlayerBullet = 14;
    static constexpr int Enemy = 15;
    static constexpr int EnemyBullet = 16;

    // What a character mover stands on.
    static constexpr LayerMask Solid = LayerBit(Ground) | LayerBit(OneWay);

    // Names the layers and keeps level triggers from testing against the terrain they lie in:
    // nothing on those layers answers a pit or marker, so such overlaps would be wasted work.
    static void Register(Physics2D& physics) {
        physics.SetLayerName(Ground, std::string(GroundName));
        physics.SetLayerName(OneWay, std::string(OneWayName));
        physics.SetLayerName(Trigger, std::string(TriggerName));
        physics.SetLayerName(Boundary, std::string(BoundaryName));
        physics.SetLayerName(Player, "Player");
        physics.SetLayerName(PlayerHitBox, "HealPlayer");
        physics.SetLayerName(PlayerBullet, "PlayerBullet");
        physics.SetLayerName(Enemy, "Enemy");
        physics.SetLayerName(EnemyBullet, "EnemyBullet");
        for (int layer : {Ground, OneWay, Trigger, Boundary}) physics.IgnoreLayerCollision(Trigger, layer);
        // Shots pass each other and the one who fired them.
        physics.IgnoreLayerCollision(PlayerBullet, PlayerBullet);
        physics.IgnoreLayerCollision(PlayerBullet, Player);
        physics.IgnoreLayerCollision(PlayerBullet, PlayerHitBox);
        physics.IgnoreLayerCollision(EnemyBullet, EnemyBullet);
        // Nothing of an enemy answers another enemy or an enemy's shot (their boxes heed only the
        // player's hit box), and a wave gathered in one spot would fill each step with such pairs.
        physics.IgnoreLayerCollision(Enemy, Enemy);
        physics.IgnoreLayerCollision(EnemyBullet, Enemy);
    }
};

}  // namespace sv
