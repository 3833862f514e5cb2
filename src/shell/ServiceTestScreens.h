#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "services/StandInScreens.h"

namespace sv {

class Engine;

// The stand-ins' test screens, each a layout kept over every scene: the full-screen test ad
// with its countdown, reward moment and close button (TestAd), the banner strip at the top
// (TestBanner), the store's purchase sheet (TestStoreSheet) and the social login sheet
// (TestLoginSheet). Every one carries a red "TEST" badge, so nobody takes it for the real thing.
class ServiceTestScreens : public Component, public StandInScreens {
public:
    std::string_view TypeName() const override { return "ServiceTestScreens"; }
    // Builds the layouts; `interactive` in a window, where the player's presses decide.
    void Open(Engine& engine, bool interactive);
    void OnDestroy() override;

    bool Interactive() const override { return interactive_; }
    void ShowTestAd(const std::string& title, double seconds, bool rewarded, std::function<void(bool)> closed) override;
    void ShowTestAdReward() override;
    void HideTestAd() override;
    void SetBanner(bool visible) override;
    void ShowStoreSheet(const std::string& product, const std::string& price, std::function<void(bool)> decided) override;
    void HideStoreSheet() override;
    void ShowLoginSheet(std::function<void(bool)> decided) override;
    void HideLoginSheet() override;

private:
    void Update() override;
    GameObject* Made(std::string_view layout, Engine& engine);
    static void Show(const ObjectHandle& screen, bool shown);
    void SetLabel(const ObjectHandle& screen, std::string_view path, const std::string& text);
    void CloseAd();
    void Decide(std::function<void(bool)>& decision, bool yes);

    bool interactive_ = false;
    ObjectHandle ad_, banner_, storeSheet_, loginSheet_;
    std::function<void(bool)> adClosed_, storeDecided_, loginDecided_;
    std::int64_t adEndsAt_ = -1;
    bool adRewarded_ = false;
    int shownSeconds_ = -1;
};

}  // namespace sv
