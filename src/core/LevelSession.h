#pragma once
#include <string_view>

namespace sv {

class GameObject;

// The on-screen buttons a tutorial marker can switch on.
enum class LevelButton { Skill = 0, Grenade = 1, Fire = 2, Jump = 3, Heal = 4 };

// What the pieces of a level (the map streamer, the player, projectiles, enemies, pickups) ask
// of the level controller. The controller registers itself for its scene; without one (a test
// room, the engine's own scenes) every call does nothing.
class LevelSession {
public:
    static constexpr std::string_view kServiceName = "level controller";
    virtual ~LevelSession() = default;

    // The spawned character's root object, or null before it is spawned.
    virtual GameObject* PlayerTransform() { return nullptr; }
    virtual void AddCoin(int) {}
    virtual void AddHealth(int) {}
    virtual void AddBulletForGun(int, int) {}
    // The auto-aim looks again (a target died or a support item appeared).
    virtual void FindNextTarget() {}
    virtual void ActiveButton(LevelButton) {}

    // The player's counters and exits.
    virtual void SetTotalHPPlayer(float) {}
    virtual void ActiveEffectHurt() {}
    virtual void MinusBomb() {}
    virtual void LoadSceneHome() {}

    // Projectiles: rounds the flame spends, and their sounds through the level's effect player.
    virtual void MinusBullet(int rounds);
    virtual void PlaySound(std::string_view clip);

private:
    bool warnedMinusBullet_ = false;
    bool warnedSound_ = false;
};

}  // namespace sv
