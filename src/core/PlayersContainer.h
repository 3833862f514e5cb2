#pragma once
#include <vector>

#include "core/PlayerData.h"
#include "platform/FieldVisitor.h"

namespace sv {

// The character table: one record per character.
// Saved as one JSON object whose single member "players" is the list.
struct PlayersContainer {
    std::vector<PlayerData> players;

    bool operator==(const PlayersContainer&) const = default;
    void Reflect(FieldVisitor& v);
};

}  // namespace sv
