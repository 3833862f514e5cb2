#pragma once
#include <vector>

#include "platform/Component.h"

namespace sv {

class SpawEnemy;

// A side-wave marker: the player crossing it starts its spawners, whatever way is running.
class SubWay : public Component {
public:
    std::string_view TypeName() const override { return "SubWay"; }
    void StartSpawners();

    std::vector<Ref<SpawEnemy>> arrEnemys;
};

}  // namespace sv
