#pragma once
#include <vector>

#include "enemies/EnemySpaw.h"
#include "platform/FieldVisitor.h"

namespace sv {

// One turn of a wave spawner: a warning, a wait, then its entries one after another.
struct Turn {
    float timeStartTurn = 0.0f;  // seconds between the warning and the first entry
    std::vector<EnemySpaw> Enemy;
    bool delay = true;           // wait 1 s before the warning
    bool isEndTurn = false;      // once spawned, the running way may end

    void Reflect(FieldVisitor& v);
};

}  // namespace sv
