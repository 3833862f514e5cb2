#include "enemies/SpawEnemy.h"

#include <string>

#include "core/GameUtil.h"
#include "enemies/EnemyKinds.h"
#include "enemies/StateControl.h"
#include "enemies/WayHud.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {

const MessageTable& SpawEnemy::Messages() const {
    static const MessageTable table{Answer<&SpawEnemy::StartSpawnEnemy>("StartSpawnEnemy")};
    return table;
}

void SpawEnemy::Reflect(FieldVisitor& v) {
    v.Field("isLeft", isLeft);
    v.Field("Turns", Turns);
}

void SpawEnemy::StartSpawnEnemy() {
    if (Turns.empty()) return;
    // Each start is its own run, so a second start never cuts the first one short.
    StartRoutine("Turns " + std::to_string(++runs_), RunTurns());
}

// Reads the spawner's own turns rather than a copy, so a start allocates nothing; they are
// level data, fixed once loaded, and the routine ends with the spawner.
Routine SpawEnemy::RunTurns() {
    for (std::size_t i = 0; i < Turns.size(); ++i) {
        const Turn& turn = Turns[i];
        if (turn.delay) co_await WaitSeconds(1.0);
        if (isLeft) world().services().Get<WayHud>().ActiveWarningLeft();
        else world().services().Get<WayHud>().ActiveWarningRight();
        if (turn.timeStartTurn > 0.0f) co_await WaitSeconds(turn.timeStartTurn);
        for (const EnemySpaw& entry : turn.Enemy) {
            if (entry.timeSpaw > 0.0f) co_await WaitSeconds(entry.timeSpaw);
            SpawnEnemyMultiTime(entry.number, entry.TemplateName(), entry.percentHP, entry.canMove);
        }
        if (turn.isEndTurn && StateControl::current) {
            StateControl& state = *StateControl::current;
            state.isEndWay = true;
            if (state.isLastWay) state.isEndState = true;
        }
    }
}

void SpawEnemy::SpawnEnemyMultiTime(int number, std::string_view name, float percentHP, bool canMove) {
    for (int i = 0; i < number; ++i) SpawnEnemy(name, percentHP, canMove);
}

GameObject* SpawEnemy::SpawnEnemy(std::string_view name, float percentHP, bool canMove) {
    Engine* engine = Engine::Of(world());
    // Asking first keeps a missing kind to one line of our own instead of the pool's.
    if (!engine || name.empty() || !engine->templates().Has(name)) {
        Log::Warning("SpawEnemy " + gameObject().name() + ": there is no enemy template \"" + std::string(name) +
                     "\"; nothing spawned");
        return nullptr;
    }
    GameObject* enemy = GameUtil::objectPoolSpawn(world(), POOL_ENEMY_NAME, name, transform().position());
    if (!enemy) {
        Log::Warning("SpawEnemy " + gameObject().name() + ": \"" + std::string(name) + "\" could not be spawned");
        return nullptr;
    }
    // Each kind knows its own set-up, so a new kind is spawned without this spawner knowing it.
    const EnemyKinds& kinds = EnemyKinds::Global();
    kinds.SetUpSpawned(*enemy, name, WaveOrder{isLeft, percentHP, canMove});
    if (kinds.Counted(name)) ++StateControl::numberEnemyOnScenes;
    return enemy;
}

}  // namespace sv
