#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "rewards/DailyGiftRules.h"

namespace sv {

class Wallet;

// The seven-day gift calendar at home (layout UI/Gifts): it opens by itself when today's gift
// is waiting, shows the streak, and pays the tile of the day on Collect.
class DailyGiftManager : public Component {
public:
    struct DayObj {
        int coin = 0;
        int gem = 0;
        void Reflect(FieldVisitor& v);
    };

    DailyGiftManager();
    ~DailyGiftManager() override;

    std::string_view TypeName() const override { return "DailyGiftManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GetButtonOpen();
    void GetButtonCollect();
    void CloseDailyGift();
    void LoadDailyGift();

    std::vector<DayObj> dayObj;
    int hourGift = DailyGiftRules::kHourGift;
    // Whether the calendar opens by itself when today's gift waits; off, only the gift button's
    // dot says so.
    bool openAtStart = true;
    std::string dailyGift = "DailyGiftPanel";
    std::string buttonCollect = "DailyGiftPanel/Window/BtnCollect";
    std::string tilePrefix = "DayTile";
    std::string warning = "warningDailyGift";

    DailyGiftRules& rules() { return *rules_; }

private:
    Routine CloseAfter(float seconds);
    Wallet& wallet();

    std::unique_ptr<DailyGiftRules> rules_;
    std::unique_ptr<Wallet> wallet_;
};

}  // namespace sv
