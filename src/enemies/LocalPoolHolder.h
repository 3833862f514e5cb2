#pragma once
#include <string_view>
#include <vector>

#include "core/PoolMap.h"
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

class GameObject;
class World;

// What the holders of small local pools share: slots naming the child that carries each pooler,
// taking a copy out at a point, and switching every copy off. A level need not place a holder:
// the first enemy that asks makes one from the holder's template, so the pools exist wherever
// their users do.
class LocalPoolHolder : public Component {
public:
    using Slot = PoolMap::Slot;

    // A free copy from the slot's pooler, placed and switched on; null when there is none.
    GameObject* Take(Slot& slot, Vec2 position, float rotation = 0.0f);
    void DeactivePool();

protected:
    // The slots in the order the holder lists them; set once by the kind.
    std::vector<Slot*> slots_;
    // The holder published in `instance`, or a new one from the template of that name.
    static GameObject* MakeFromTemplate(World& world, std::string_view templateName);
};

}  // namespace sv
