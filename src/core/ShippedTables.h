#pragma once
#include <optional>
#include <string>

namespace sv {

// The design tables the game ships with are part of the program, not a save: a missing,
// unreadable, empty or impossible shipped table is a damaged install, and the game refuses to
// start on one instead of playing a level nobody can win. Stored copies (which carry bought
// upgrades) keep their own rule: an unusable one gives way to the shipped table.
class ShippedTables {
public:
    ShippedTables() = delete;

    // Why the shipped tables cannot be played with, naming file, record and field
    // ("Data/enemys.json: enemys[2]: enemy 2: HealthEnemy outside (0, 1000000]"); nothing when
    // they can. Every member of every record must be written out: a default is no design value.
    static std::optional<std::string> Check();
};

}  // namespace sv
