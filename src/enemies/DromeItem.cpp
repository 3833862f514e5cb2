/*
 * Carries one gun letter through the level and turns it into a matching crate when hit.
 * `itemBullet` drives the badge, the crate template and the gun number alike. The view events keep
 * `isVisible` current, which decides whether the player's auto-aim may hold this carrier and when
 * the `OffItem` countdown runs. Whenever a targeted carrier bursts or leaves the view, the player
 * is told to look for another.
 */
#include "enemies/DromeItem.h"

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "core/LevelSession.h"
#include "enemies/ItemBullet.h"
#include "platform/Engine.h"
#include "platform/FrameAnimator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace sv {

const MessageTable& DromeItem::Messages() const {
    // `OffItem` is listed under the same string that `Invoke` and `CancelInvoke` use below; the
    // three must match.
    static const MessageTable table{Answer<&DromeItem::TakeDamage>(CombatNames::Messages::TakeDamage),
                                    Answer<&DromeItem::TargetNow>(CombatNames::Messages::TargetNow),
                                    Answer<&DromeItem::TakeFreezing>(CombatNames::Messages::TakeFreezing),
                                    Answer<&DromeItem::OffItem>("OffItem")};
    return table;
}

void DromeItem::Reflect(FieldVisitor& v) {
    v.Field("itemBullet", itemBullet);
    v.Field("itemC", itemC);
    v.Field("itemS", itemS);
    v.Field("itemL", itemL);
    v.Field("itemF", itemF);
    v.Field("itemH", itemH);
    v.Field("objLetter", objLetter);
    v.Field("timeOff", timeOff);
}

void DromeItem::Preload() {
    Engine* engine = Engine::Of(world());
    if (!engine) return;
    // The letter is not known yet at load time, so crates for all five are reserved, two of each.
    for (const std::string* crate : {&itemC, &itemS, &itemL, &itemF, &itemH}) {
        engine->pools().Reserve(CombatNames::Pools::ObjectPool, *crate, kCratesReady);
    }
}

void DromeItem::Awake() {
    if (GameObject* child = gameObject().FindChild(objLetter)) {
        if (auto* a = child->GetComponent<FrameAnimator>()) letter_ = Ref<FrameAnimator>(a->handle());
    }
}

// A carrier taken again from a pool starts a new flight.
void DromeItem::OnEnable() {
    isDestroy = false;
    isVisible = false;
    isTargeting = false;
    // Forgetting the shown letter makes `Update` play the badge again, even if the new flight
    // carries the same letter.
    shownLetter_.clear();
}

// The spawner hands the letter over just after making the carrier, so the badge follows it.
void DromeItem::Update() {
    if (shownLetter_ != itemBullet) ShowLetter();
}

void DromeItem::ShowLetter() {
    // Remembered even when there is no animator, so the badge is not tried again every frame.
    shownLetter_ = itemBullet;
    if (FrameAnimator* a = letter_.Get()) a->Play(itemBullet);
}

int DromeItem::GunOfLetter(std::string_view letter) {
    if (letter == "S") return GameContext::GUN_S;
    if (letter == "F") return GameContext::GUN_F;
    if (letter == "C") return GameContext::GUN_C;
    if (letter == "L") return GameContext::GUN_L;
    if (letter == "H") return GameContext::GUN_H;
    return 0;
}

// Must know the same letters as `GunOfLetter`; a letter known only here would drop a crate with
// gun 0.
const std::string* DromeItem::TemplateOfLetter(std::string_view letter) const {
    if (letter == "S") return &itemS;
    if (letter == "F") return &itemF;
    if (letter == "C") return &itemC;
    if (letter == "L") return &itemL;
    if (letter == "H") return &itemH;
    return nullptr;
}

void DromeItem::TellPlayerFindNextTarget(World& world) {
    GameObject* player = world.services().Get<LevelSession>().PlayerTransform();
    // The tag search is the fallback for when the session has no player to give.
    if (!player) player = world.FindWithTag(CombatNames::Tags::Player);
    if (player) world.SendMessage(*player, CombatNames::Messages::FindNextTargetNow);
}

void DromeItem::TakeDamage(int /*damage*/) {
    // Switched off below, so the other bullets of the same frame find nothing to hit.
    if (isDestroy) return;
    isDestroy = true;
    const Vec2 here = transform().position();
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Templates::Explosion3, here);
    const std::string* crate = TemplateOfLetter(itemBullet);
    if (crate) {
        if (GameObject* made = GameUtil::objectPoolSpawn(world(), *crate, here)) {
            // Set on each drop, so the crate gives the gun of this letter whatever it held before:
            // "F" takes `itemF` and GUN_F.
            if (auto* item = made->GetComponent<ItemBullet>()) item->bulletID = GunOfLetter(itemBullet);
        }
    } else {
        // An unknown letter still bursts the carrier, but nothing drops.
        Log::Warning("DromeItem " + gameObject().name() + ": no crate for letter \"" + itemBullet + "\"");
    }
    // A switched-off carrier is not told it left the view, so the auto-aim is told here.
    if (isTargeting) {
        isTargeting = false;
        TellPlayerFindNextTarget(world());
    }
    gameObject().SetActive(false);
}

void DromeItem::TargetNow() {
    // Only a carrier in view accepts being the target. One out of view sends the player searching
    // again at once.
    if (isVisible) {
        isTargeting = true;
        return;
    }
    TellPlayerFindNextTarget(world());
}

void DromeItem::OnBecameVisible() {
    isVisible = true;
    // Back in view before its time ran out: it stays.
    CancelInvoke("OffItem");
}

void DromeItem::OnBecameInvisible() {
    // Ignores a leave with no matching entry, so a carrier that has not been seen yet starts no
    // countdown.
    if (!isVisible) return;
    isVisible = false;
    // With `timeOff` at 5, a carrier that leaves and returns after 3 seconds stays, and leaving
    // again starts a full 5 seconds. A burst one is already being switched off and needs no
    // countdown.
    if (!isDestroy) Invoke("OffItem", timeOff);
    if (isTargeting) {
        isTargeting = false;
        TellPlayerFindNextTarget(world());
    }
}

void DromeItem::OffItem() { gameObject().SetActive(false); }

}  // namespace sv
