#include "enemies/ItemBullet.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "core/LevelSession.h"
#include "enemies/PickupLayers.h"
#include "platform/Collider2D.h"
#include "platform/FrameAnimator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr const char* kUnlockFlag = "unlock";

}  // namespace

void ItemBullet::Reflect(FieldVisitor& v) {
    v.Field("bulletID", bulletID);
    v.Field("numberBullet", numberBullet);
    v.Field("objChild", objChild);
}

void ItemBullet::Awake() { PickupLayers::Use(world()); }

void ItemBullet::OnEnable() {
    collected = false;
    lookShown_ = false;
    // A crate taken again from its pool drops from rest, as a new one does.
    if (auto* body = gameObject().GetComponent<Rigidbody2D>()) body->SetVelocity({});
}

// The look waits for the first frame: whoever drops the crate sets its gun just after making it.
void ItemBullet::Update() {
    if (!lookShown_) ShowLook();
}

bool ItemBullet::UnlockedLook(int bulletID) {
    if (GameContext::isTryRoom) return true;
    switch (bulletID) {
        case GameContext::GUN_S: return GameContext::isUnlockGunSPlus;
        case GameContext::GUN_F: return GameContext::isUnlockGunFPlus;
        case GameContext::GUN_C: return GameContext::isUnlockGunCPlus;
        case GameContext::GUN_L: return GameContext::isUnlockGunLPlus;
        case GameContext::GUN_H: return GameContext::isUnlockGunHPlus;
        default: return false;
    }
}

void ItemBullet::ShowLook() {
    lookShown_ = true;
    GameObject* child = gameObject().FindChild(objChild);
    FrameAnimator* look = child ? child->GetComponent<FrameAnimator>() : nullptr;
    if (!look) {
        Log::Warning("ItemBullet " + gameObject().name() + ": no frame animator on \"" + objChild + "\"");
        return;
    }
    look->SetBool(kUnlockFlag, UnlockedLook(bulletID));
}

void ItemBullet::OnTriggerEnter2D(Collider2D& other) {
    // Removal takes effect at the end of the frame; the rounds are given once.
    if (collected || !other.gameObject().CompareTag(CombatNames::Tags::HealPlayer)) return;
    collected = true;
    GameUtil::ObjectPoolDespawn(gameObject());
    world().services().Get<LevelSession>().AddBulletForGun(bulletID, numberBullet);
}

}  // namespace sv
