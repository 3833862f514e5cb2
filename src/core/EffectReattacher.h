#pragma once
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class GameObject;

// For effects that travel away from the player and are reused: DisableObj puts the effect back
// under its player at local (0, 0) and switches it off. The player is the effect's parent when it
// wakes unless someone names another.
class EffectReattacher : public Component {
public:
    std::string_view TypeName() const override { return "EffectReattacher"; }
    const MessageTable& Messages() const override;
    void Awake() override;

    void SetCurrentPlayer(GameObject* player);
    void DisableObj();

    ObjectHandle currentPlayer;
};

}  // namespace sv
