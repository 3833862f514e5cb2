/*
 * Brings a travelling effect home and switches it off. The owner is held as a handle and looked up
 * at each use, so when it yields nothing the effect is still deactivated, just left where it is.
 */
#include "core/EffectReattacher.h"

#include "platform/GameObject.h"

namespace sv {

const MessageTable& EffectReattacher::Messages() const {
    static const MessageTable table{Answer<&EffectReattacher::DisableObj>("DisableObj")};
    return table;
}

void EffectReattacher::Awake() {
    if (!currentPlayer.Get() && gameObject().parent()) currentPlayer = gameObject().parent()->handle();
}

void EffectReattacher::SetCurrentPlayer(GameObject* player) {
    currentPlayer = player ? player->handle() : ObjectHandle{};
}

void EffectReattacher::DisableObj() {
    if (GameObject* player = currentPlayer.Get()) {
        gameObject().SetParent(player, false);
        transform().SetLocalPosition({0.0f, 0.0f});
    }
    gameObject().SetActive(false);
}

}  // namespace sv
