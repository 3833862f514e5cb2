#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// The intro figure's walk into a level: it walks right until it is 1.5 units past the camera
// rig, then stops and hands the camera its intro; the real player stays hidden meanwhile, and
// the "ready" overlay goes once the figure is seen.
class PlayerMoveIntro : public Component {
public:
    std::string_view TypeName() const override { return "PlayerMoveIntro"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnBecameVisible() override;

    void ChangeGun();

    float speed = 2.0f;
    Vec2 direction{1.0f, 0.0f};
    std::string posCam = "CameraRig";
    // The camera rig's component that plays the level's intro once the figure has arrived.
    std::string introComponent = "MoveCamera";
    bool checkpos = false;
    std::string ready = "Ready";
    std::string gunNormal;

private:
    ObjectHandle player_;
    bool readyHidden_ = false;
};

}  // namespace sv
