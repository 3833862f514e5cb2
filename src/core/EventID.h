#pragma once
#include <string_view>

namespace sv {

// The events of the game's bus.
enum class EventID : int {
    None = 0,
    // The design editor saved an enemy record; melee enemies die at once.
    ChangeData = 1,
    // A new wave started; the pooled walkers and gunners of the previous one die.
    DestroyEnemy = 2,
};

// The event's name, for log lines.
std::string_view EventIDName(EventID id);

}  // namespace sv
