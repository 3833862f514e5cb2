/*
 * Holds what happens to dying and the jingle without a HUD. The virtual methods only forward to
 * the static versions, so a derived HUD can override one and still call the fallback itself.
 */
#include "player/PlayerHud.h"

#include "core/GameContext.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "player/PlayerController.h"

namespace sv {

void PlayerHud::PlayerDie(GameObject& player) { DefaultPlayerDie(player); }

void PlayerHud::PlayMusic(GameObject& player, std::string_view clip) { DefaultPlayMusic(player, clip); }

void PlayerHud::DefaultPlayerDie(GameObject& player) {
    // Without the HUD's death sequence the player still dies: marked dead, death animation.
    GameContext::playerDie = true;
    // The flag is already set when the controller starts the death.
    if (auto* controller = player.GetComponent<PlayerController>()) controller->PlayerDie();
}

void PlayerHud::DefaultPlayMusic(GameObject& player, std::string_view clip) {
    if (Engine* engine = Engine::Of(player.world())) engine->audio().PlayMusic(clip);
}

}  // namespace sv
