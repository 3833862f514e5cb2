#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class GameObject;
class NewObjectPoolerScript;
class PoolMap;

// Map streaming on one map piece: when the camera first sees the piece it lays the piece that
// follows from the level's PoolMap, sizeObj to the right; once the piece has scrolled out
// behind the player it hides itself and is ready to be laid again.
class SetObjPool : public Component {
public:
    std::string_view TypeName() const override { return "SetObjPool"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Start() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    // The pooler of the map that lays a follower of this kind, or null for a kind that lays
    // nothing (1 bg, 2 ground1, 3 centerground1, 4 ground2, 6 centerground3, 7 posBoxItem).
    static NewObjectPoolerScript* PoolerOfKind(PoolMap& map, int kind);
    static constexpr int kKindBoxItem = 7;
    static constexpr float kWallOffset = 5.0f;
    static constexpr float kLayDelay = 0.1f;
    static constexpr float kBackgroundKeepDistance = 20.0f;

    // Delayed steps.
    void SetPool();
    void HidePiece();

    // The level controller's spawned player (its `playerTransform`); without a level controller
    // no player is known and pieces never hide.
    GameObject* PlayerTransform();
    // Whether the boss of the boss map has been beaten (the boss map's `victory`).
    bool MapVictory();

    float sizeObj = 0.0f;
    int numobj = 1;
    ObjectHandle posPlayer;
    bool setpoolObj = false;
    std::string wall;  // template name
    bool checkendCam = false;
    bool bgPool = false;
    bool poolMapBoss = false;

private:
    const GameObject* Player();
    bool LeftOfPlayer();
    void Rearm();
};

}  // namespace sv
