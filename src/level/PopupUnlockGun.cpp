/*
 * Announces unlocked guns one at a time. ShowPopupUnlockGun fills and opens the panel, or puts the
 * gun in waiting_ if one is already up. HidePopup plays the closing motion and starts a routine
 * that switches the panel off and opens the next waiting gun; closing_ is true in between.
 */
#include "level/PopupUnlockGun.h"

#include "core/GameContext.h"
#include "economy/PanelTween.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"

namespace sv {

void PopupUnlockGun::Reflect(FieldVisitor& v) {
    v.Field("popup", popup);
    v.Field("imgGun", imgGun);
    v.Field("gunName", gunName);
    v.Field("window", window);
    v.Field("hideSeconds", hideSeconds);
}

void PopupUnlockGun::Awake() {
    world().services().Register<GunUnlockPopup>(*this);
    // The function captures this component, which is also passed as the owner so that OnDestroy
    // can remove it again.
    world().services().Get<UIOperations>().Register("HidePopupUnlockGun", [this] { HidePopup(); }, this);
}

void PopupUnlockGun::OnDestroy() {
    world().services().Get<UIOperations>().UnregisterAll(this);
    world().services().Unregister<GunUnlockPopup>(*this);
}

std::string PopupUnlockGun::GunArt(int gunID) {
    switch (gunID) {
        case GameContext::GUN_S: return "Guns/S";
        case GameContext::GUN_S_PLUS: return "Guns/S_plus";
        case GameContext::GUN_F: return "Guns/F";
        case GameContext::GUN_F_PLUS: return "Guns/F_plus";
        case GameContext::GUN_C: return "Guns/C";
        case GameContext::GUN_C_PLUS: return "Guns/C_plus";
        case GameContext::GUN_L: return "Guns/L";
        case GameContext::GUN_L_PLUS: return "Guns/L_plus";
        case GameContext::GUN_H: return "Guns/H";
        case GameContext::GUN_H_PLUS: return "Guns/H_plus";
        default: return "Guns/M";
    }
}

bool PopupUnlockGun::Shown() const {
    GameObject* o = world().FindIncludingInactive(popup);
    // A popup on its way out does not count as shown, so a gun announced then is put up at once
    // and ShowPopup cancels the pending hide.
    return o && o->activeSelf() && !closing_;
}

void PopupUnlockGun::ShowPopupUnlockGun(int gunID, const std::string& name) {
    // The gun that was unlocked is the one shown: its Plus is still to be bought.
    if (Shown()) {
        waiting_.push_back({GunArt(gunID), name});
        return;
    }
    SetGunUnlock(GunArt(gunID), name);
    ShowPopup();
}

void PopupUnlockGun::SetGunUnlock(const std::string& sprite, const std::string& name) {
    // The panel is filled before it is switched on, so the search has to include inactive objects.
    if (GameObject* o = world().FindIncludingInactive(imgGun)) {
        if (auto* image = o->GetComponent<UIImage>()) image->art = sprite;
    }
    if (GameObject* o = world().FindIncludingInactive(gunName)) {
        if (auto* label = o->GetComponentInChildren<UILabel>(true)) label->SetText(name);
    }
}

void PopupUnlockGun::ShowPopup() {
    // A hide still waiting would switch off the panel that is being opened.
    StopRoutine("HidePopupUnlockGun");
    closing_ = false;
    if (GameObject* o = world().FindIncludingInactive(popup)) o->SetActive(true);
    // The window rises into place; the victory dialog behind it has stopped game time.
    if (GameObject* w = world().FindIncludingInactive(window)) {
        PanelTween::PlayMotion(*w, kMotion, PanelTween::Motion::Rise, motionsMade_);
    }
}

void PopupUnlockGun::HidePopup() {
    // A second press during the closing motion would start the wait again.
    if (closing_) return;
    closing_ = true;
    PanelTween::PlayMotionBackwards(gameObject(), kMotion);
    // The victory dialog pauses the game, so the popup closes on real time.
    StartRoutine("HidePopupUnlockGun", [](PopupUnlockGun& self, float seconds) -> Routine {
        co_await WaitRealSeconds(seconds);
        self.closing_ = false;
        if (GameObject* o = self.world().FindIncludingInactive(self.popup)) o->SetActive(false);
        if (!self.waiting_.empty()) {
            // Copied out first, because pop_front destroys the entry.
            Waiting next = self.waiting_.front();
            self.waiting_.pop_front();
            self.SetGunUnlock(next.sprite, next.name);
            self.ShowPopup();
        }
    }(*this, hideSeconds));
}

}  // namespace sv
