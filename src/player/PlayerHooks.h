#pragma once
#include <functional>
#include <string_view>

#include "platform/Vec2.h"

namespace sv {

class GameObject;

// The player's calls into the pieces of a level that sit around it: the level controller, the
// HUD and its health bar, the weapons, the character skills, the way controller and the music.
// Each hook is named after the operation it stands for and is called with the player's root
// object where the receiver needs it. Until a receiver plugs itself in, its hooks keep their
// defaults: most do nothing, a few do the least that keeps a level playable (see the .cpp).
// Receivers assign the hooks when they start and `Reset` puts every default back.
class PlayerHooks {
public:
    PlayerHooks() = delete;

    using PlayerCall = std::function<void(GameObject& player)>;
    using PlayerFloatCall = std::function<void(GameObject& player, float value)>;
    using PlayerBoolCall = std::function<void(GameObject& player, bool value)>;

    // ---- level controller (GameScreenManager)
    static inline std::function<void(float health)> SetTotalHPPlayer;
    static inline std::function<void()> ActiveEffectHurt;
    static inline std::function<void()> MinusBomb;
    // The try room's exit: back to the home scene.
    static inline std::function<void()> LoadSceneHome;

    // ---- HUD (UIGameScreenManager, HealthBarManager)
    // Health reached 0. The default marks the player dead and starts the death animation, which is
    // what the HUD's death sequence ends in.
    static void DefaultPlayerDie(GameObject& player);
    static inline PlayerCall PlayerDie = DefaultPlayerDie;
    // The death animation ended / the win animation ended.
    static inline std::function<void()> ShowDialogRevive;
    static inline std::function<void()> ShowDialogWin;
    // 1 the grenade cooldown, 2 the skill cooldown.
    static inline std::function<void(int typeAction)> SetCooldown;
    static inline std::function<void(float health)> SetBar;
    static inline std::function<void(float health)> TakeHealthBar;
    static inline std::function<void(float health)> HealBar;

    // ---- music (the default plays the clip on the engine's music channel)
    static void DefaultPlayMusic(GameObject& player, std::string_view clip);
    static inline std::function<void(GameObject& player, std::string_view clip)> PlayMusic = DefaultPlayMusic;

    // ---- weapons (PlayerShooting, AutoFire, DrawLine)
    static inline PlayerFloatCall Fire;  // aim angle, degrees
    static inline PlayerCall LayFire;
    static inline PlayerCall DisableFire;
    static inline PlayerFloatCall SetAnimFireGunFlame;
    // Turns the character to the side of the angle. The default turns the skeleton only.
    static void DefaultCheckFlipPlayer(GameObject& player, float angle);
    static inline PlayerFloatCall CheckFlipPlayer = DefaultCheckFlipPlayer;
    static inline PlayerFloatCall SetAnglePosSpawBullet;
    static inline PlayerBoolCall SetDirectionPosSpawBullet;  // facing left
    static inline PlayerCall SetLayPositionBulletForGun;
    static inline PlayerCall SetDefaulPosBullet;
    static inline PlayerCall DisableEffecSpawBullet;
    // Whether the auto-aim looks for a new target (its needSetNextTargetAttack).
    static inline PlayerBoolCall SetNeedSetNextTargetAttack;
    static inline PlayerCall GetEnemy;  // the manual aim line follows the stick
    static inline PlayerCall DisableObjLine;

    // ---- skills (PlayerMeii, PlayerGordon)
    static inline PlayerCall ActiveSkill2;    // Meii
    static inline PlayerCall ActiveSkillNow;  // Gordon

    // ---- way controller (StateControl)
    static inline std::function<void(Vec2 position)> SetPositionPlayerTriggerBoxAbyss;
    static inline std::function<void()> RebornPlayer;

    // Every hook back to its default.
    static void Reset();

    // Runs the hook; one nobody has plugged in does nothing.
    template <class F, class... Args>
    static void Call(const F& hook, Args&&... args) {
        if (hook) hook(std::forward<Args>(args)...);
    }
};

}  // namespace sv
