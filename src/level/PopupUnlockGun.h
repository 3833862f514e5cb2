#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "level/GunUnlockPopup.h"
#include "platform/Component.h"

namespace sv {

// The popup a victory shows for each gun it unlocks (layout UI/PopupUnlockGun, which holds this
// component): the gun's picture and name over the victory dialog. Two guns unlocked by one
// victory are announced one after the other.
class PopupUnlockGun : public Component, public GunUnlockPopup {
public:
    std::string_view TypeName() const override { return "PopupUnlockGun"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void ShowPopupUnlockGun(int gunID, const std::string& gunName) override;
    void SetGunUnlock(const std::string& sprite, const std::string& name);
    void ShowPopup();
    void HidePopup();

    // The picture of a gun id ("Guns/S"); gun M's for an unknown id.
    static std::string GunArt(int gunID);
    bool Shown() const;

    // Object names (scene data).
    std::string popup = "PopupUnlockGunPanel";
    std::string imgGun = "PopupUnlockGunImage";
    std::string gunName = "PopupUnlockGunName";
    std::string window = "PopupUnlockGunWindow";
    float hideSeconds = 0.25f;

private:
    struct Waiting {
        std::string sprite, name;
    };
    static inline const std::string kMotion = "UNLOCK_GUN";
    std::deque<Waiting> waiting_;
    std::vector<std::string> motionsMade_;
    bool closing_ = false;
};

}  // namespace sv
