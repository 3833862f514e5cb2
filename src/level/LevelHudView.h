#pragma once
#include <string_view>

namespace sv {

class GameObject;

// What the level controller shows through its HUD: the revive offer and its countdown, the HUD
// itself, the pause dialog and the end dialogs. The controller owns this view and the HUD
// implements it, so the controller never reaches for the HUD and plays (and is tested) without
// one: then there is no offer to pay for, and nothing to show or hide.
class LevelHudView {
public:
    static constexpr std::string_view kServiceName = "level HUD view";
    virtual ~LevelHudView() = default;

    // What keeps the revive countdown from running while the revive dialog is up.
    enum CounterHold : unsigned { HoldAd = 1, HoldVideo = 2, HoldShop = 4 };

    // The revive offer is open (and can be paid for).
    virtual bool ReviveOfferOpen() const { return false; }
    virtual void HoldCounter(CounterHold /*hold*/) {}
    virtual void ReleaseCounter(CounterHold /*hold*/) {}
    // The gem shop opened over the offer: the countdown waits for it.
    virtual void CheckIsShowingDialogRevive() {}
    // A paid or watched revival: the dialog closes and the ready countdown ends in ReiveNow.
    virtual void CloseDialogReviveToReady() {}
    virtual void ShowHUD() {}
    virtual void HideHUD() {}
    virtual void HideDialogPause() {}
    // The coins the open end dialog shows while they count up.
    virtual void SetEndDialogCoinText(int /*coins*/) {}
    // Closes an end dialog the HUD plays out; false when it is not one, and the caller just hides it.
    virtual bool CloseEndDialog(GameObject& /*dialog*/) { return false; }
    // The shops of a level: the ready countdown that resumes play after the mini shop, its
    // interstitial, and the starter pouch offer closing once the pouch is bought.
    virtual void StartDelayReady() {}
    virtual void Show_Interstitial_Ad() {}
    virtual void HideDialogStarterCoinPounch() {}
};

}  // namespace sv
