#pragma once
// Frames for tests of the outside services' managers without an engine: the clock moves on by
// a frame, the stand-ins hand over what is due, the game thread's queue runs it, the world steps.
#include <initializer_list>

#include "platform/CallbackQueue.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "services/StandIn.h"

namespace sv::testing_support {

inline void PumpFrames(double seconds, Clock& clock, CallbackQueue& queue, World& world, std::initializer_list<StandIn*> standIns) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        clock.Advance(1.0 / 60.0);
        for (StandIn* s : standIns) s->Tick();
        queue.Drain();
        world.Step();
    }
}

// The manager's object goes (its OnDestroy unregisters it) before the services are emptied.
inline void RemoveManager(World& world, Component* manager) {
    if (manager) world.Destroy(manager->gameObject());
    world.FlushDestroys();
    world.services().Clear();
}

}  // namespace sv::testing_support
