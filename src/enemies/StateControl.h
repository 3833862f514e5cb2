#pragma once
#include <vector>

#include "enemies/Way.h"
#include "enemies/WayProgress.h"
#include "platform/Component.h"
#include "platform/Vec2.h"
#include "player/PitRespawn.h"

namespace sv {

class ProgressCameraLock;
class SpawnItemPowerUp;

// The way controller of a level: starts each way's waves, counts the kills a way still needs,
// ends the way (its exit opens and the arrow points on), shows the exit door after the last
// way, puts the player back after a pit, holds the chance of power-item drops over replays and
// switches to boss music. One per level scene.
class StateControl : public Component, public WayProgress, public PitRespawn {
public:
    static inline StateControl* current = nullptr;
    // The counted enemies the running way still needs killed.
    static inline int numberEnemyOnScenes = 0;

    std::string_view TypeName() const override { return "StateControl"; }
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Way n (from 1): the previous way's walkers die, its first wave starts.
    void ActiveWay(int n);
    // The second wave of way n, at its camera lock.
    void ActiveTurn(int n);
    void EndWay();
    // One counted death.
    void CheckEndWay() override;
    void MissionComplete();
    // After a pit: the respawn point nearest in x to where the player fell, 0.5 s later.
    void RebornPlayer() override;
    void SetPositionPlayerTriggerBoxAbyss(Vec2 position) override { positionPlayerTriggerBoxAbyss = position; }
    void SetPercentSpawnItemPowerUp();
    void ResetPercentSpawnItemPowerUp();
    // The boss clip of the chapter, on a boss stage (levels 5, 10, 15) and on levels 1 to 3.
    void PlaySoundBoss();
    static const char* BossMusicFor(int level);
    // A boss that ends the level keeps the exit out of sight until it falls.
    void KeepExitClosed();

    // The camera lock of the running way: the camera stays in the arena and its walls hold the
    // player until the way ends. Ignored when no way runs or the running one has ended.
    void LockCamera(const ProgressCameraLock& lock);
    void ReleaseCamera();
    bool cameraLocked() const { return cameraLocked_; }

    // Way n, or null outside 1..ways.size().
    Way* WayAt(int n);

    std::vector<Way> ways;
    int currentWay = 0;
    bool isEndWay = false;    // the running way's end turn has been spawned
    bool isLastWay = false;   // the running way is the last one
    bool isEndState = false;  // the last way's end turn has been spawned
    bool isEndFloor = false;  // the running way has ended
    // Shown when way n ends (index n), hidden when way n + 2 starts its second wave.
    std::vector<ObjectHandle> DecorWays;
    // The power-item spawners whose chance this controller raises and resets.
    std::vector<Ref<SpawnItemPowerUp>> spawnItemPowerUps;
    std::vector<Vec2> arrPositionPlayerCanReborn;
    Vec2 positionPlayerTriggerBoxAbyss{};
    Vec2 posPlayerReborn{};
    // The exit doors (tagged "MissionComplete"); hidden until mission complete when a way is
    // the last one.
    std::vector<ObjectHandle> doors;
    ObjectHandle mainCamera;
    ObjectHandle playerTransform;
    ObjectHandle transitionFX;
    ObjectHandle procam;

private:
    void PutPlayerBack();
    void ShowArrow(const Way* way);
    static void Show(ObjectHandle object, bool shown);

    bool missionCompleted_ = false;
    bool cameraLocked_ = false;
    std::vector<ObjectHandle> arenaWalls_;
    static constexpr std::size_t kListenerRoom = 256;
    static constexpr std::size_t kArenaWallRoom = 16;
};

}  // namespace sv
