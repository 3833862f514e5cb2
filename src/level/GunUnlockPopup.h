#pragma once
#include <string>
#include <string_view>

namespace sv {

// The gun-unlock popup (PopupUnlockGun.SetGunUnlock, then ShowPopup). Until it exists an unlock
// writes one log line.
class GunUnlockPopup {
public:
    static constexpr std::string_view kServiceName = "gun-unlock popup";
    virtual ~GunUnlockPopup() = default;

    virtual void ShowPopupUnlockGun(int gunID, const std::string& gunName);
};

}  // namespace sv
