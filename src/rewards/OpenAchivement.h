#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"

namespace sv {

class Achievements;
class Wallet;

// The achievements at home: the button's red dot while a completed tier waits, and the panel
// with one row per group showing the tier at its claim index (layout UI/Achievement).
class OpenAchivement : public Component {
public:
    OpenAchivement();
    ~OpenAchivement() override;

    std::string_view TypeName() const override { return "OpenAchivement"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ActiveAchie();
    void ExitAchievement();
    // A row's claim button, group 1..12.
    void GetButtonReceivedClear(int group);
    void LoadInfoObject(int group);

    // "1-5" for level 5.
    static std::string StageName(int level);

    std::string achie = "AchievementPanel";
    std::string warning = "warningAchievement";
    std::string rowPrefix = "AchieRow";

private:
    Achievements* achievements();
    Wallet& wallet();

    std::unique_ptr<Wallet> wallet_;
};

}  // namespace sv
