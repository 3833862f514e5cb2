#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Physics2D.h"
#include "player/AutoAim.h"

namespace sv {

class Collider2D;

// The automatic aim: ten times a second, while a target is wanted, picks the nearest enemy
// within range that the camera shows, on the side the player moves or faces when there is one
// there, tells it it is targeted, and hands it to the controller and the shooting. A target
// keeps its place until it reports its death or disappearance ("FindNextTargetNow"), leaves
// the screen, or the player runs toward another enemy on the other side: the player never
// keeps shooting at what it cannot see, nor backs away from the enemy it runs at.
class AutoFire : public Component, public AutoAim {
public:
    static constexpr float kSearchSeconds = 0.1f;
    // A candidate farther than this is never chosen, whatever the range.
    static constexpr float kFarthest = 99.0f;

    std::string_view TypeName() const override { return "AutoFire"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Start() override;
    void OnDestroy() override;
    void SetNeedSetNextTargetAttack(GameObject& player, bool need) override;

    void FindVisibleTargets();
    void FindNextTargetNow();
    void CheckRangeTargetAttack();
    // The repeating routine's step: searches while a target is wanted, else checks the current one.
    void SearchTick();

    // Settings.
    float rangeAttack = 6.0f;
    LayerMask layerEnemy = kAllLayers;
    // The HUD's target marker, found by this name when the level has not given one.
    std::string iconTargetAttackName = "IconTargetAttack";

    // State.
    bool needSetNextTargetAttack = true;
    ObjectHandle targetAttack;
    ObjectHandle iconTargetAttack;
    float tempDistance = 0.0f;
    ObjectHandle tempObj;

    // Whether the camera shows this point; true without a camera, where nothing is off screen.
    bool OnScreen(Vec2 point) const;
    // The side the player moves toward, or faces when standing: -1 left, +1 right.
    int PreferredSide() const;

private:
    void ClearTargets();
    // Lets go of a target behind a player running toward an enemy on the other side.
    void CheckRunningAway();
    // The colliders in range, for Nearest.
    void Gather();
    // The nearest candidate on `side` (0: either side), or null.
    GameObject* Nearest(int side);
    GameObject* Marker();
    std::vector<Collider2D*> found_;
};

}  // namespace sv
