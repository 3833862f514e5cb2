#include "level/MoveCamera.h"

#include "core/GameContext.h"
#include "core/StoreAccess.h"
#include "core/PlayerPrefContext.h"
#include "platform/CameraRig.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"

namespace sv {

const MessageTable& MoveCamera::Messages() const {
    // Update invokes HandOver by this name, so the two strings must stay the same.
    static const MessageTable table{Answer<&MoveCamera::StartMove>("StartMove"),
                                    Answer<&MoveCamera::HandOver>("HandOver")};
    return table;
}

void MoveCamera::Reflect(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("xIntro", xIntro);
    v.Field("xBoss", xBoss);
    v.Field("playerintro", playerintro);
    v.Field("defaultIntro", defaultIntro);
    v.Field("player", player);
    v.Field("boss", boss);
    v.Field("posBoss", posBoss);
    v.Field("cam", cam);
    v.Field("canvasReady", canvasReady);
}

GameObject* MoveCamera::Named(const std::string& name) const {
    // Inactive objects are searched too, because the figure, the player and the boss may be
    // switched off when they are looked up.
    return name.empty() ? nullptr : world().FindIncludingInactive(name);
}

void MoveCamera::Start() {
    // From a start at 10 with xIntro 5 and xBoss 2, the scroll stops at 15 and the boss comes in
    // at 13. With xBoss 0 both happen at the same place.
    xStart = transform().position().x;
    xStop = xStart + xIntro;
    xSpawBoss = xStop - xBoss;
    int character = StoreAccess::GetInt(PlayerPrefContext::CURRENT_CHARACTER_EQUIP, 1);
    // Characters count from 1 and the list from 0. A character without an entry gets the default
    // figure.
    std::string figureName = defaultIntro;
    if (character == 1 && !playerintro.empty()) figureName = playerintro[0];
    else if (character == 2 && playerintro.size() > 1) figureName = playerintro[1];
    if (GameObject* f = Named(figureName)) {
        f->SetActive(true);
        figure_ = f->handle();
        skeAnim_ = f->GetComponentInChildren<PuppetAnimation>();
        if (skeAnim_) skeAnim_->SetAnimation(0, "run", true);
    }
    if (GameObject* p = Named(player)) p->SetActive(false);
}

void MoveCamera::Update() {
    if (GameContext::playerDie) return;  // the scroll waits while the player is down
    float x = transform().position().x;
    if (x < xStop || stmove) {
        transform().Translate({speed * time().deltaTime, 0.0f});
        x = transform().position().x;
        // The figure takes the new x and keeps its own height. Once it is idle it is left where it
        // stands.
        if (GameObject* f = figure_.Get(); f && !setidle) f->transform().SetPosition({x, f->transform().position().y});
    }
    if (!stSpawBoss && x >= xSpawBoss) {
        // Set at once, since x stays beyond this point and the boss would otherwise be placed
        // again each frame.
        stSpawBoss = true;
        if (GameObject* b = Named(boss)) {
            // Placed before it is switched on, so it does not appear at its old position first.
            if (GameObject* at = Named(posBoss)) b->transform().SetPosition(at->transform().position());
            b->SetActive(true);
        }
        Invoke("HandOver", 2.0f);
    }
    if (!stmove && x >= xStop && !setidle) {
        // Lets the turn below happen once; repeated each frame, it would flip the figure back and
        // forth.
        setidle = true;
        if (skeAnim_) {
            skeAnim_->SetAnimation(0, "idle", true);
            skeAnim_->SetFlipX(!skeAnim_->flipX);
        }
    }
}

void MoveCamera::StartMove() {
    stmove = true;
    // The HUD slides in with its named tween group.
    if (Engine* e = Engine::Of(world())) e->tweens().Play("UI_GAME_CREEN");
}

// Each part checks for the objects it needs, so a missing camera or overlay does not keep the
// player from being switched on. The figure goes last, after its position has been passed to the
// player and the rig has dropped it as a target.
void MoveCamera::HandOver() {
    GameObject* camObject = Named(cam);
    CameraRig* rig = camObject ? camObject->GetComponent<CameraRig>() : nullptr;
    GameObject* f = figure_.Get();
    GameObject* p = Named(player);
    if (rig && f) {
        CameraRig::CinematicStep look;
        look.object = f->handle();
        look.easeInDuration = 0.6f;
        look.holdDuration = 0.6f;
        rig->PlayCinematic({look});
    }
    if (GameObject* ready = Named(canvasReady)) ready->SetActive(true);
    if (p) {
        if (f) p->transform().SetPosition(f->transform().position());
        p->SetActive(true);
        if (auto* puppet = p->GetComponentInChildren<PuppetAnimation>()) puppet->SetFlipX(true);
        if (rig && f) rig->RemoveTarget(*f);
    }
    if (f) f->SetActive(false);
}

}  // namespace sv
