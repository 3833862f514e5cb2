/*
 * Shares one record of the howler's defeat through `current`, which Awake sets and Of creates on
 * demand.
 */
#include "enemies/MapHowler.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

MapHowler* MapHowler::current = nullptr;

void MapHowler::Awake() { current = this; }

void MapHowler::OnDestroy() {
    // A newer instance may have taken over `current`; only the registered one clears it.
    if (current == this) current = nullptr;
}

MapHowler& MapHowler::Of(World& world) {
    if (current) return *current;
    return world.CreateObject("MapHowler").AddComponent<MapHowler>();
}

}  // namespace sv
