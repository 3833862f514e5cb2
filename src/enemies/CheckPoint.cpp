#include "enemies/CheckPoint.h"

#include "core/LevelSession.h"
#include "enemies/DirectionWay.h"
#include "enemies/ProgressCameraLock.h"
#include "enemies/SpawnItemPowerUp.h"
#include "enemies/StateControl.h"
#include "enemies/SubWay.h"
#include "enemies/WayHud.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {
namespace {

using Tags = CombatNames::Tags;
using Button = LevelButton;

}  // namespace

void CheckPoint::Awake() { current = this; }

void CheckPoint::OnDestroy() {
    if (current == this) current = nullptr;
}

void CheckPoint::ActiveWay() {
    ++countTrigger;
    if (StateControl::current) StateControl::current->ActiveWay(countTrigger);
}

void CheckPoint::OnTriggerEnter2D(Collider2D& other) {
    GameObject& marker = other.gameObject();
    // A marker already used this frame waits for its removal at the frame's end.
    if (marker.destroyPending()) return;
    const std::string& tag = marker.tag();
    bool used = true;
    if (tag == TAG_CHECK_SPAW_ENEMY) {
        ActiveWay();
    } else if (tag == TAG_CHECK_LOCK_CAM) {
        auto* lock = marker.GetComponent<ProgressCameraLock>();
        // A lock that belongs to a later way waits for it, so running ahead cannot start it early.
        if (lock && lock->way != 0 && lock->way != countTrigger) return;
        if (StateControl* state = StateControl::current) {
            state->ActiveTurn(countTrigger);
            if (lock) state->LockCamera(*lock);
        }
    } else if (tag == TAG_CHECK_SPAWN_ITEM_POWER) {
        if (auto* spawner = marker.GetComponentInChildren<SpawnItemPowerUp>(true)) spawner->SpawnItemPower();
        else Log::Warning("CheckPoint: power marker " + marker.name() + " has no power-item spawner");
    } else if (tag == TAG_CHECK_SUB_WAY) {
        if (auto* side = marker.GetComponent<SubWay>()) side->StartSpawners();
    } else if (tag == Tags::DirectionWay) {
        if (auto* arrow = marker.GetComponent<DirectionWay>()) world().services().Get<WayHud>().ActiveObjGo(static_cast<int>(arrow->wayDirection));
    } else {
        used = false;
        // Tutorial markers stay: passing one again changes nothing.
        if (LevelSession* level = world().services().Find<LevelSession>()) {
            if (tag == Tags::BtnJump) level->ActiveButton(Button::Jump);
            else if (tag == Tags::BtnFire) level->ActiveButton(Button::Fire);
            else if (tag == Tags::BtnGrenade) level->ActiveButton(Button::Grenade);
            else if (tag == Tags::BtnHeal) level->ActiveButton(Button::Heal);
            else if (tag == Tags::BtnSkill) level->ActiveButton(Button::Skill);
        }
    }
    // Removed at the frame's end, after everything that reads it this frame has done so.
    if (used) world().Destroy(marker);
}

}  // namespace sv
