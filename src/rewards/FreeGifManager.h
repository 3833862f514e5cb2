#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "rewards/FreeGiftRules.h"

namespace sv {

class Wallet;

// The free video gift at home (layout UI/Gifts): the home button's clock and prize, the popup
// that offers the video, the payment when the video has been watched.
class FreeGifManager : public Component {
public:
    static inline FreeGifManager* current = nullptr;

    FreeGifManager();
    ~FreeGifManager() override;

    std::string_view TypeName() const override { return "FreeGifManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void ShowPopup();
    void OKWatchVideo();
    void NoWatchVideo();
    void HidePopup();
    void SaveTimeCountDown();
    // The watched video's reward (the ad's completion, once per request).
    void RewardVideo();

    FreeGiftRules::Gift prepared;
    bool needRandomFreeGiff = true;
    bool isShowPopup = false;

    std::string objPopup = "FreeGiftPopup", textTime = "BtnGifts/Time";
    std::string textNumberCoinGemReward = "FreeGiftPopup/Window/Amount";
    std::string iconCoin = "FreeGiftPopup/Window/IconCoin", iconGem = "FreeGiftPopup/Window/IconGem";
    std::string btnOk = "FreeGiftPopup/Window/BtnWatch";
    std::string warning = "warningFreeGift";
    // What the attention animation ("NOTIFY_FREE_GIFF") wiggles while a gift waits.
    std::string notifyFreeGiff = "BtnGifts/Icon";

    FreeGiftRules& rules() { return *rules_; }

private:
    void SaveOnLeave();
    void Prepare();
    // The attention animation: plays while a gift waits and nothing covers it, from its start
    // each time it begins again.
    void AnimateNotify(bool playing);
    Wallet& wallet();

    std::unique_ptr<FreeGiftRules> rules_;
    std::unique_ptr<Wallet> wallet_;
    bool active_ = false;
    bool videoAsked_ = false;
    float notifyTime_ = -1.0f;  // seconds into the animation, < 0 while it rests
};

}  // namespace sv
