#pragma once
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "platform/Vec2.h"

namespace sv {

class Component;
class GameObject;

// The health every enemy carries and what comes with it: full health scaled by the level's
// difficulty (`HardLevel`), hits that never take it below zero, the small bar over the body (or
// a boss's bar of segments), freezing with its frost overlay, the red flash of a hit, and the
// reports a death makes — one death to the way, one kill to the achievements of the mode, the
// death sound, the auto-aim let go.
//
// It lives inside the enemy's component and works on that component's own fields, so the names
// templates and spawners use stay the kind's (`health` / `startHealth` on the pooled kinds,
// `healthEnemy` / `healthEnemyStart` on the general bases). Each base still decides the order of
// its own death; the piece only does each step the same way for all of them.
class EnemyHealth {
public:
    // The owner's fields the piece works on; they must outlive it (members declared before it).
    struct Fields {
        float& current;
        float& full;
        const std::string& barRoot;  // child path of the small bar, shown once hit
        const std::string& bar;      // child path of the part scaled in x to the share left
        const std::string* frost = nullptr;  // the frost overlay, for the kinds that freeze
        bool* frozen = nullptr;              // the owner's freezing flag
    };

    enum class Hit { Ignored, Hurt, Killed };

    // A hit tints the skeleton this red and white again after `kFlashSeconds`.
    static constexpr Color kFlashColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr float kFlashSeconds = 0.2f;
    // The first moment of a hit the skeleton is drawn pure white, which reads on any colour of
    // enemy; the red carries on after it.
    static constexpr float kWhiteSeconds = 0.05f;
    // While it is white the skeleton is drawn this far back from the player, so a hit looks like
    // it lands with weight; only the look moves, never the enemy.
    static constexpr float kKick = 0.12f;
    // The owner's operation that ends a freeze; it must be in the owner's message table.
    static constexpr const char* kThawOperation = "DisableFreezing";

    EnemyHealth(Component& owner, Fields fields);
    EnemyHealth(const EnemyHealth&) = delete;
    EnemyHealth& operator=(const EnemyHealth&) = delete;

    // Full and current health for a base value, scaled by the level's difficulty.
    void Start(float baseHealth);
    // Full and current health set to a value already scaled (a spawner's strength).
    void SetFull(float fullHealth);
    void Refill();
    bool Alive() const { return fields_.current > 0.0f; }
    // The share left, 0..1; 0 for a body that never had any.
    float Share() const;

    // Takes the damage off, never below 0, and flashes the skeleton when the kind does; a body
    // already at 0 ignores it. The bar is left to the caller (a boss shows segments).
    Hit Take(int damage);
    // Take, then the small bar is shown with the share left.
    Hit Hurt(int damage);

    void ShowBar(bool shown) const;
    void FillBar() const;
    // Full again and hidden, for a copy going back to its pool.
    void ResetBar() const;
    // A boss's bar: segment i of n is hidden once i / n is at or above the share left.
    void ShowSegments(const std::vector<std::string>& segments, float share) const;

    // Frost shown and the flag set; the owner's thaw runs after the seconds. Each freeze keeps
    // its own timer, so the first to run out thaws the enemy.
    void Freeze(float seconds);
    void Thaw();

    // Every kind flashes when hit, so the player sees each shot land; the player's "Flashes"
    // setting turns it off. A kind may still switch its own off.
    bool flashOnHit = true;
    void Flash();
    // White again at once (a copy that went away mid-flash comes back unflashed).
    void EndFlash();

    // The reports of a death, for the base to make in its own order.
    void CountForWay() const;
    void CountKill() const;
    void PlayDeathSound() const;
    // Another clip of the enemy's (a blast, a shot).
    void PlaySound(std::string_view clip) const;
    // The auto-aim drops its target and searches again.
    void ReleaseAim() const;

private:
    GameObject* Part(const std::string& path) const;
    Routine FlashFor(float seconds);
    void Tint(Color color) const;
    void Whiten(float amount) const;
    void Kick(bool on) const;

    Component& owner_;
    Fields fields_;
};

}  // namespace sv
