#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/GameObject.h"

namespace sv {

// What a wave spawner tells a copy it has just taken from "EnemyPool".
struct WaveOrder {
    bool isLeft = false;     // the spawner stands on the left: the copy faces and moves right
    float percentHP = 1.0f;  // the entry's health multiplier
    bool canMove = true;     // false: a kind that can stand still waits until it is seen
};

// The enemy kinds a wave spawner knows by template name: how a fresh copy of each is set up, and
// whether its spawn holds the running way up until it dies. A kind registers itself here with
// its templates' names, so a new kind needs no change to any spawner. A kind that is not here
// is spawned without a set-up and counts as the wave table (`NameEnemy`) says.
class EnemyKinds {
public:
    using SetUp = void (*)(GameObject& enemy, const WaveOrder& order);

    // The kind's set-up is its component's `SetUpFromWave(const WaveOrder&)`, found on the copy
    // or below it. `counted` left out: as the wave table says, and yes for a kind it does not know.
    template <class Kind>
    void Register(std::string_view templateName, std::optional<bool> counted = std::nullopt) {
        Register(templateName,
                 [](GameObject& enemy, const WaveOrder& order) {
                     if (auto* kind = enemy.GetComponentInChildren<Kind>(true)) kind->SetUpFromWave(order);
                 },
                 counted);
    }
    void Register(std::string_view templateName, SetUp setUp, std::optional<bool> counted = std::nullopt);

    bool Has(std::string_view templateName) const;
    // Runs the kind's set-up on the copy; nothing for a kind that has none.
    void SetUpSpawned(GameObject& enemy, std::string_view templateName, const WaveOrder& order) const;
    // Whether a spawn of the kind adds one to the kills its way needs.
    bool Counted(std::string_view templateName) const;

    // The registry the game's spawners use.
    static EnemyKinds& Global();

private:
    struct Kind {
        SetUp setUp = nullptr;
        bool counted = true;
    };
    std::map<std::string, Kind, std::less<>> kinds_;
};

}  // namespace sv
