#include "enemies/SpawEnemy.h"

#include <string>

#include "core/GameUtil.h"
#include "enemies/Death.h"
#include "enemies/Enemy1.h"
#include "enemies/EnemyGeneral.h"
#include "enemies/EnemyShooter1.h"
#include "enemies/HardLevel.h"
#include "enemies/StateControl.h"
#include "level/HudHooks.h"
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
    StartRoutine("Turns " + std::to_string(++runs_), RunTurns(Turns));
}

Routine SpawEnemy::RunTurns(std::vector<Turn> turns) {
    for (const Turn& turn : turns) {
        if (turn.delay) co_await WaitSeconds(1.0);
        if (isLeft) HudHooks::ActiveWarningLeft();
        else HudHooks::ActiveWarningRight();
        if (turn.timeStartTurn > 0.0f) co_await WaitSeconds(turn.timeStartTurn);
        for (const EnemySpaw& entry : turn.Enemy) {
            if (entry.timeSpaw > 0.0f) co_await WaitSeconds(entry.timeSpaw);
            SpawnEnemyMultiTime(entry.number, NameEnemyTemplate(entry.selectEnemy), entry.percentHP, entry.canMove);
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
    SetUpSpawned(*enemy, name, percentHP, canMove);
    if (NameEnemyCounted(name)) ++StateControl::numberEnemyOnScenes;
    return enemy;
}

void SpawEnemy::SetUpSpawned(GameObject& enemy, std::string_view name, float percentHP, bool canMove) {
    // Enemies face away from the side their spawner stands on.
    const bool faceLeft = !isLeft;
    if (name == ENEMY_SPIDER || name == ENEMY_SPIDER_CAVE) {
        if (auto* walker = enemy.GetComponent<Enemy1>()) {
            walker->SetDirectionEnemy(faceLeft);
            walker->isActive = true;
            walker->percentHP = percentHP;
        }
    } else if (name == ENEMY_SHOOTER_1 || name == ENEMY_SHOOTER_2) {
        if (auto* gunner = enemy.GetComponent<EnemyShooter1>()) {
            gunner->SetDirectionEnemy(faceLeft);
            gunner->percentHP = percentHP;
            gunner->isActive = canMove;
            if (!canMove) gunner->normalizedHorizontalSpeed = 0.0f;
        }
    } else if (name == DEATH) {
        if (auto* melee = enemy.GetComponent<Death>()) melee->percentHP = percentHP;
    } else if (name == BOMBER || name == BOMBER_HARD || name == BLADE_ENEMY || name == BLADE_ENEMY_HARD) {
        if (auto* general = enemy.GetComponentInChildren<EnemyGeneral>(true)) {
            general->SetDirStart(isLeft);
            float full = HardLevel::HealthStart(general->startHealth) * percentHP;
            general->healthEnemy = full;
            general->healthEnemyStart = full;
        }
    }
}

}  // namespace sv
