#include "enemies/StateControl.h"

#include <cmath>
#include <string>

#include "core/EventDispatcher.h"
#include "core/GameContext.h"
#include "core/LevelCamera.h"
#include "core/LevelSession.h"
#include "core/MusicPlayer.h"
#include "enemies/FlyBossGeneral.h"
#include "enemies/ProgressCameraLock.h"
#include "enemies/SpawnItemPowerUp.h"
#include "enemies/SpawEnemy.h"
#include "enemies/WayHud.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr float kRebornDelay = 0.5f;

}  // namespace

const MessageTable& StateControl::Messages() const {
    static const MessageTable table{
        Answer<&StateControl::PutPlayerBack>("PutPlayerBack"),
        Answer<&StateControl::MissionComplete>("MissionComplete"),
        Answer<&StateControl::PlaySoundBoss>("PlaySoundBoss"),
        Answer<&StateControl::RebornPlayer>("RebornPlayer"),
    };
    return table;
}

void StateControl::Awake() {
    current = this;
    numberEnemyOnScenes = 0;
    // A gunship that died in an earlier level (or an earlier play of this one) must not burst
    // the next one's bullets.
    FlyBossGeneral::stBossFlyDie = false;
}

void StateControl::Start() {
    Services& services = world().services();
    services.Register<WayProgress>(*this);
    services.Register<PitRespawn>(*this);
    if (LevelSession* level = services.Find<LevelSession>()) {
        GameObject* player = level->PlayerTransform();
        playerTransform = player ? player->handle() : ObjectHandle{};
    }
    if (LevelCamera* camera = services.Find<LevelCamera>()) {
        if (GameObject* rig = camera->CameraObject()) mainCamera = rig->handle();
    }

    // What a way shows when it ends is out of sight until then; so is the exit, when the
    // level's last way is what opens it.
    bool hasLastWay = false;
    for (const Way& way : ways) {
        Show(way.TriggerBoundary, false);
        hasLastWay = hasLastWay || way.LastWay;
    }
    for (std::size_t i = 1; i < DecorWays.size(); ++i) Show(DecorWays[i], false);
    if (hasLastWay) {
        for (ObjectHandle door : doors) Show(door, false);
    }

    // The bus a way's start posts on, and room for every enemy's listener and for the arena
    // walls, made now rather than in the middle of the first fight.
    EventDispatcher::Instance(world()).Reserve(EventID::DestroyEnemy, kListenerRoom);
    arenaWalls_.reserve(kArenaWallRoom);

    // A replay without a reset in between finds power items a little more often.
    ++GameContext::countPlayLevel;
    if (GameContext::countPlayLevel > 1) SetPercentSpawnItemPowerUp();
}

void StateControl::OnDestroy() {
    if (current != this) return;
    current = nullptr;
    world().services().Unregister<WayProgress>(*this);
    world().services().Unregister<PitRespawn>(*this);
}

Way* StateControl::WayAt(int n) {
    if (n < 1 || n > static_cast<int>(ways.size())) return nullptr;
    return &ways[static_cast<std::size_t>(n - 1)];
}

void StateControl::Show(ObjectHandle object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// ------------------------------------------------------------------ ways

void StateControl::ActiveWay(int n) {
    numberEnemyOnScenes = 0;
    // The walkers and gunners of the way before die; each death is counted as any other.
    EventDispatcher::Instance(world()).PostEvent(EventID::DestroyEnemy, this);
    currentWay = n;
    isEndWay = false;
    // A new way has not ended, whatever the one before did.
    isEndFloor = false;
    world().services().Get<WayHud>().DeactiveObjGo();
    Way* way = WayAt(n);
    Log::Info("way " + std::to_string(n) + " started");
    if (!way) {
        Log::Warning("StateControl: there is no way " + std::to_string(n) + " (the level has " +
                     std::to_string(ways.size()) + ")");
        return;
    }
    // Known before the spawners run, so an end turn with nothing to wait for still marks the
    // level's end.
    if (!way->ArrFirstEnemy.empty()) isLastWay = way->LastWay;
    for (const Ref<SpawEnemy>& spawner : way->ArrFirstEnemy) {
        if (SpawEnemy* s = spawner.Get()) s->StartSpawnEnemy();
    }
}

void StateControl::ActiveTurn(int n) {
    if (n > 1 && static_cast<std::size_t>(n - 2) < DecorWays.size()) Show(DecorWays[static_cast<std::size_t>(n - 2)], false);
    Way* way = WayAt(n);
    if (!way) return;
    for (const Ref<SpawEnemy>& spawner : way->ArrTurnEnemy) {
        if (SpawEnemy* s = spawner.Get()) s->StartSpawnEnemy();
    }
}

void StateControl::CheckEndWay() {
    ++GameContext::totalEnemyDieInStage;
    if (numberEnemyOnScenes > 0) {
        --numberEnemyOnScenes;
        if (numberEnemyOnScenes > 0) return;
    } else if (numberEnemyOnScenes < 0) {
        numberEnemyOnScenes = 0;
    }
    EndWay();
}

void StateControl::EndWay() {
    Way* way = WayAt(currentWay);
    if (isEndState) {
        // The last way ends once; later deaths (stragglers, a side wave) change nothing.
        if (missionCompleted_) return;
        isEndFloor = true;
        Log::Info("way " + std::to_string(currentWay) + " cleared");
        if (way) Show(way->TriggerBoundary, true);
        MissionComplete();
        ShowArrow(way);
    } else if (isEndWay) {
        isEndFloor = true;
        isEndWay = false;
        Log::Info("way " + std::to_string(currentWay) + " cleared");
        if (currentWay >= 0 && static_cast<std::size_t>(currentWay) < DecorWays.size()) {
            Show(DecorWays[static_cast<std::size_t>(currentWay)], true);
        }
        if (way) Show(way->TriggerBoundary, true);
        ReleaseCamera();
        ShowArrow(way);
    }
}

void StateControl::ShowArrow(const Way* way) {
    world().services().Get<WayHud>().ActiveObjGo(static_cast<int>(way ? way->wayDirection : Way::Direction::Right));
}

void StateControl::MissionComplete() {
    if (missionCompleted_) return;
    missionCompleted_ = true;
    ReleaseCamera();
    ResetPercentSpawnItemPowerUp();
    GameContext::countPlayLevel = 0;
    bool shown = false;
    for (ObjectHandle door : doors) {
        if (GameObject* d = door.Get()) {
            d->SetActive(true);
            shown = true;
        }
    }
    if (!shown) {
        // A door the level file did not list still opens: anything tagged as the exit.
        for (const auto& o : world().objects()) {
            if (!o->destroyPending() && o->CompareTag("MissionComplete")) o->SetActive(true);
        }
    }
    world().services().Get<WayHud>().ActiveDoorMissionComplete();
    Log::Info("ways cleared: the exit is open");
}

// ------------------------------------------------------------------ camera lock

void StateControl::LockCamera(const ProgressCameraLock& lock) {
    if (currentWay < 1 || isEndFloor || missionCompleted_) return;
    world().services().Get<LevelCamera>().LockArena(lock.left, lock.right, lock.bottom, lock.top);
    for (ObjectHandle wall : arenaWalls_) Show(wall, false);
    arenaWalls_ = lock.walls;
    for (ObjectHandle wall : arenaWalls_) Show(wall, true);
    cameraLocked_ = true;
}

void StateControl::ReleaseCamera() {
    if (!cameraLocked_) return;
    cameraLocked_ = false;
    world().services().Get<LevelCamera>().UnlockArena();
    for (ObjectHandle wall : arenaWalls_) Show(wall, false);
    arenaWalls_.clear();
}

// ------------------------------------------------------------------ pits

void StateControl::RebornPlayer() {
    if (arrPositionPlayerCanReborn.empty()) {
        Log::Warning("StateControl: no respawn point to put the player back at");
        return;
    }
    const float fellAt = positionPlayerTriggerBoxAbyss.x;
    Vec2 best = arrPositionPlayerCanReborn.front();
    for (Vec2 p : arrPositionPlayerCanReborn) {
        if (std::fabs(p.x - fellAt) < std::fabs(best.x - fellAt)) best = p;
    }
    posPlayerReborn = best;
    Invoke("PutPlayerBack", kRebornDelay);
}

void StateControl::PutPlayerBack() {
    GameContext::isTriggerAbyss = false;
    GameObject* player = playerTransform.Get();
    if (!player) player = world().services().Get<LevelSession>().PlayerTransform();
    if (!player) return;
    player->transform().SetPosition(posPlayerReborn);
}

// ------------------------------------------------------------------ power items and music

void StateControl::SetPercentSpawnItemPowerUp() {
    for (const Ref<SpawnItemPowerUp>& spawner : spawnItemPowerUps) {
        if (SpawnItemPowerUp* s = spawner.Get()) s->SetPercentSpawnItem();
    }
}

void StateControl::ResetPercentSpawnItemPowerUp() {
    for (const Ref<SpawnItemPowerUp>& spawner : spawnItemPowerUps) {
        if (SpawnItemPowerUp* s = spawner.Get()) s->ResetPercent();
    }
}

const char* StateControl::BossMusicFor(int level) {
    switch (level) {
        case 1: case 5: return "musicStage1Boss";
        case 2: case 10: return "musicStage2Boss";
        case 3: case 15: return "musicStage3Boss";
        default: return nullptr;
    }
}

void StateControl::PlaySoundBoss() {
    if (const char* clip = BossMusicFor(GameContext::currentLevel)) world().services().Get<MusicPlayer>().PlayClip(clip);
}

void StateControl::KeepExitClosed() {
    if (missionCompleted_) return;
    for (ObjectHandle door : doors) Show(door, false);
}

}  // namespace sv
