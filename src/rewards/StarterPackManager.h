#pragma once
#include <string>

#include "platform/Component.h"
#include "rewards/StarterWindow.h"

namespace sv {

// The limited-time starter offers at home (layout UI/Gifts): the starter pack in 7-day
// windows until it is bought, then the starter offer in 30-day windows; the full popup once a
// run, else the small reminder, each with its countdown ("2d 05h 07m").
class StarterPackManager : public Component {
public:
    static inline StarterPackManager* current = nullptr;

    std::string_view TypeName() const override { return "StarterPackManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Refreshes the window of whichever offer is on sale.
    void SetTime();
    void GetButtonOffStarter();
    void GetButtonStarterMini();
    void GetBuyStarterPack();
    void ExitStarterPack();

    // True: the starter pack; false: the starter offer (it follows the pack's purchase).
    bool starterTimeOffer = true;
    // Whether the first showing in a run is the full offer (after the daily gift, when one
    // waits); off, only the reminder appears and the offer opens from it.
    bool fullPopupFirst = true;
    std::string objStarter = "StarterPopup", objStarterMini = "BtnStarterMini";
    std::string objTimeCountdown = "StarterPopup/Window/Countdown", miniCountdown = "BtnStarterMini/Countdown";
    std::string title = "StarterPopup/Window/Title", contents = "StarterPopup/Window/Contents";

private:
    StarterWindow Window() const;
    void Show(bool popup, bool mini);

    bool open_ = false;
    std::int64_t endTicks_ = 0;
};

}  // namespace sv
