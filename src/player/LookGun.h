#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

// On a boss's gun part: while the boss lives and the player is level with or to the right of
// the gun, the gun swings about z toward the player's chest, a little each frame. Whether the
// boss still fights is the bosses' answer (`BossLife`).
class LookGun : public Component {
public:
    static constexpr float kAimAbovePlayer = 2.5f;

    std::string_view TypeName() const override { return "LookGun"; }
    void Reflect(FieldVisitor& v) override;
    void Update() override;

    // The z rotation `from` takes one step toward `to`, along the shorter way round.
    static float Step(float from, float to, float fraction);

    float rotateSpeed = 2.0f;
    // The boss's object: this gun's nearest ancestor named so, or the root when empty.
    std::string bossName;

private:
    GameObject* Boss() const;
    ObjectHandle player_;
};

}  // namespace sv
