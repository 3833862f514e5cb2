#pragma once
#include <string_view>

namespace sv {

class GameObject;

// The player's calls into the level's HUD (UIGameScreenManager): its death and win sequences,
// the button cooldowns and the victory jingle. Without a HUD the player still dies (marked
// dead, death animation) and the jingle plays on the engine's music channel.
class PlayerHud {
public:
    static constexpr std::string_view kServiceName = "level HUD";
    virtual ~PlayerHud() = default;

    // Health reached 0.
    virtual void PlayerDie(GameObject& player);
    // The death animation ended / the win animation ended.
    virtual void ShowDialogRevive() {}
    virtual void ShowDialogWin() {}
    // 1 the grenade cooldown, 2 the skill cooldown.
    virtual void SetCooldown(int /*typeAction*/) {}
    virtual void PlayMusic(GameObject& player, std::string_view clip);

    // What happens without a HUD; a HUD falls back on these too.
    static void DefaultPlayerDie(GameObject& player);
    static void DefaultPlayMusic(GameObject& player, std::string_view clip);
};

}  // namespace sv
