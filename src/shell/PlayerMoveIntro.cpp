/*
 * Walks the figure it sits on past the camera rig, frame by frame, then switches on a component of
 * the rig. Start hides the player before the walk begins, and two flags make the arrival and the
 * hiding of the overlay happen only once.
 */
#include "shell/PlayerMoveIntro.h"

#include "core/LevelSession.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace sv {

const MessageTable& PlayerMoveIntro::Messages() const {
    static const MessageTable table{Answer<&PlayerMoveIntro::ChangeGun>("ChangeGun")};
    return table;
}

void PlayerMoveIntro::Reflect(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("direction", direction);
    v.Field("posCam", posCam);
    v.Field("introComponent", introComponent);
    v.Field("ready", ready);
    v.Field("gunNormal", gunNormal);
}

void PlayerMoveIntro::ChangeGun() {
    if (GameObject* gun = gunNormal.empty() ? nullptr : world().FindIncludingInactive(gunNormal)) gun->SetActive(true);
}

void PlayerMoveIntro::Start() {
    ChangeGun();
    if (GameObject* player = world().services().Get<LevelSession>().PlayerTransform()) {
        player_ = player->handle();
        player->SetActive(false);
    }
}

void PlayerMoveIntro::Update() {
    if (checkpos) return;
    GameObject* cam = world().Find(posCam);
    if (!cam) return;
    Vec2 at = transform().position();
    // With the rig at x = 10, the walk ends at the first frame that finds the figure at 11.5 or
    // more, so it can overshoot by part of a step.
    if (at.x < cam->transform().position().x + 1.5f) {
        transform().SetPosition(at + direction * (speed * time().deltaTime));
        return;
    }
    checkpos = true;
    speed = 0.0f;
    for (const auto& c : cam->components()) {
        if (c->TypeName() == introComponent) c->SetEnabled(true);
    }
}

void PlayerMoveIntro::OnBecameVisible() {
    if (readyHidden_) return;
    readyHidden_ = true;
    if (GameObject* overlay = world().FindIncludingInactive(ready)) overlay->SetActive(false);
}

}  // namespace sv
