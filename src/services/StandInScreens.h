#pragma once
#include <functional>
#include <string>

namespace sv {

// The test screens the stand-ins put up, so a tester sees what a real service would show:
// drawn by the shell from layouts. In a window the player decides (the close button, Buy or
// Cancel); headless, each screen only shows what the script decided, for screenshots.
class StandInScreens {
public:
    virtual ~StandInScreens() = default;
    virtual bool Interactive() const = 0;

    // A full-screen test ad counting down `seconds`. Interactive, `closed` says whether the
    // countdown ran out before the player closed it.
    virtual void ShowTestAd(const std::string& title, double seconds, bool rewarded, std::function<void(bool watched)> closed) = 0;
    virtual void ShowTestAdReward() = 0;
    virtual void HideTestAd() = 0;
    virtual void SetBanner(bool visible) = 0;
    // The store's purchase sheet; interactive, `decided` hears Buy (true) or Cancel.
    virtual void ShowStoreSheet(const std::string& product, const std::string& price, std::function<void(bool bought)> decided) = 0;
    virtual void HideStoreSheet() = 0;
    // The social network's login sheet; interactive, `decided` hears Continue (true) or Cancel.
    virtual void ShowLoginSheet(std::function<void(bool accepted)> decided) = 0;
    virtual void HideLoginSheet() = 0;
};

}  // namespace sv
