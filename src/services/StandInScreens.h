#pragma once
#include <functional>
#include <string>

namespace sv {

// The test screens the stand-ins show in a window, so a tester sees what a real service would
// put up: drawn by the shell from layouts, absent when headless (the stand-ins then answer on
// their own after their usual delays).
class StandInScreens {
public:
    virtual ~StandInScreens() = default;
    // A full-screen test ad counting down `seconds`; `rewarded` ones show their reward moment.
    // The close button (or the end of the countdown) calls `closed` with whether it ran out.
    virtual void ShowTestAd(const std::string& title, double seconds, bool rewarded, std::function<void(bool watched)> closed) = 0;
    virtual void SetBanner(bool visible) = 0;
    // The store's purchase sheet: Buy or Cancel.
    virtual void ShowStoreSheet(const std::string& product, const std::string& price, std::function<void(bool bought)> decided) = 0;
    // The social network's login sheet: Continue or Cancel.
    virtual void ShowLoginSheet(std::function<void(bool accepted)> decided) = 0;
};

}  // namespace sv
