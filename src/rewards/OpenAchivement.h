#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "rewards/Achievement.h"

namespace sv {

class Achievements;
class GameObject;
class Wallet;

// The achievements at home: the button's red dot while a completed tier waits, and the panel
// with one row per group showing the tier at its claim index and, under it, the tiers already
// paid, one copy of the layout UI/AchievementClaimed each (layout UI/Achievement).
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
    std::string claimedEntry = "AchievementClaimed";

private:
    Achievements* achievements();
    void ShowTier(const std::string& at, const Achievement::DataAchivement& d, std::size_t tier);
    void ListClaimed(int group, const Achievement::DataAchivement& d, int claimed);
    std::string ClaimedName(int group, int tier) const;
    Wallet& wallet();

    std::unique_ptr<Wallet> wallet_;
    // The claimed entries listed so far, by group (1..12).
    std::array<std::vector<GameObject*>, Achievement::kGroups + 1> claimed_{};
};

}  // namespace sv
