#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "rewards/LuckyWheelRules.h"

namespace sv {

class PrizeWheel;
class Wallet;

// The lucky wheel at home (layout UI/LuckyWheel) on the engine's prize wheel: a free spin
// every 20 minutes up to 10 a day, a video spin with a growing wait, a paid spin for 10 gems.
// A spin is spent and paid together when the wheel stops, so a program ended mid-spin keeps
// the spin and owes nothing.
class LuckyWheelManager : public Component {
public:
    static inline LuckyWheelManager* current = nullptr;
    enum class TYPE_SPIN { Free = 0, Video_Ads = 1, Gem = 2 };

    struct LuckyWheelItemReward {
        enum class TypeReward { Coin = 0, Gem = 1, HP = 2, Grenade = 3 };
        int ItemID = 0;
        int typeReward = 0;
        int Number = 0;
        float Percent = 1.0f;
        void Reflect(FieldVisitor& v);
    };

    LuckyWheelManager();
    ~LuckyWheelManager() override;

    std::string_view TypeName() const override { return "LuckyWheelManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void OpenLuckyWheel();
    void CloseLuckyWheel();
    void StartRound();
    void VideoAdsToSpin();
    void VideoAdsToSpinSuccess();
    void GemToSpin();
    void CollectReward(int index);
    void SaveTimeCountDown();
    void HideObjSellected();

    // The new weight of a won slot under the chance rule, or a negative number for no change.
    static float ChanceWeight(int itemID, int gemsSpent);

    static inline bool isFreeSpin = false;
    bool isPlaying = false;
    TYPE_SPIN currentTypeSpin = TYPE_SPIN::Free;
    std::vector<LuckyWheelItemReward> slots;

    // Object names (scene data).
    std::string panel = "LuckyWheelPanel";
    std::string wheel = "Wheel";
    std::string buttonFree = "BtnFreeSpin", buttonGemAds = "GemAds";
    std::string btnVideoAdsToSpin = "BtnVideoSpin", btnGem = "BtnGemSpin";
    std::string textTime = "BtnFreeSpin/Time", textTime2 = "BtnVideoSpin/Time";
    std::string objSelected = "WonSlot";
    // The prize's picture and amount, shown for a moment over the wheel once it stops.
    std::string popupGetItem = "PopupGetItem";
    std::string imgGetItem = "PopupGetItem/Window/ImgGetItem", textGetItem = "PopupGetItem/Window/TextGetItem";
    std::string warningLuckyWheel = "warningLuckyWheel", warningFreeSpin = "warningFreeSpin",
                warningVideoToSpin = "warningVideoToSpin";

    LuckyWheelRules& rules() { return *rules_; }

private:
    void ShowPopupGetItem(const LuckyWheelItemReward& slot);
    Routine HideGetItemAfter(float seconds);
    PrizeWheel* Wheel();
    Wallet& wallet();
    void Spin(TYPE_SPIN type);
    void RefreshButtons();
    void Pay(const LuckyWheelItemReward& slot);

    std::unique_ptr<LuckyWheelRules> rules_;
    std::unique_ptr<Wallet> wallet_;
    bool videoAsked_ = false;
    bool videoGranted_ = false;
};

}  // namespace sv
