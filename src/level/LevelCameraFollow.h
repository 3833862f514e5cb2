#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

// Where the level camera looks: a focus object the camera rig follows in place of the player.
// It holds its height while the player jumps inside a band and follows only when the player
// lands, or leaves the band; it looks ahead the way the player runs (or faces, standing); and
// it keeps the player's point on screen between the thumbs' controls, in the band the HUD
// leaves free. CameraManager widens the rig's boundaries by the same margins, so a level's
// edge or an arena's wall can sit under a control while the player stays clear of it.
class LevelCameraFollow : public Component {
public:
    std::string_view TypeName() const override { return "LevelCameraFollow"; }
    void Reflect(FieldVisitor& v) override;
    void LateUpdate() override;

    // Follows this player from now on: the rig is pointed at the focus and jumps there.
    void Follow(GameObject& player);
    GameObject* focus() const { return focus_.Get(); }

    // Height of the point the camera holds, in world units.
    float holdY() const { return holdY_; }

    // Settings, world units unless said.
    float bandUp = 4.2f;     // a jump up to this high leaves the camera's height alone
    float bandDown = 2.0f;   // a drop further than this below the held height is followed
    float lookAhead = 2.3f;  // how far past the player the camera looks
    float lookSpeed = 3.0f;  // how fast the look swings round, units per second
    // The screen band, in reference-canvas pixels (1920 wide), the player's point stays in.
    float safeMinX = 440.0f;
    float safeMaxX = 1300.0f;

private:
    Vec2 FocusFor(Vec2 player, float dt);

    ObjectHandle player_;
    ObjectHandle focus_;
    float holdY_ = 0.0f;
    float look_ = 0.0f;
    bool started_ = false;
};

}  // namespace sv
