/*
 * Draws the achievement panel from the data held by AchievementManager and passes claims back to
 * it. Opening reloads that data and fills every row through LoadInfoObject; a claim pays through
 * the wallet and then refills its own row the same way. ShowTier fills both the rows and the
 * entries for paid tiers, finding their widgets by object name, so those names must stay distinct.
 * Without a current manager, opening and claiming do nothing.
 */
#include "rewards/OpenAchivement.h"

#include <algorithm>

#include "economy/Wallet.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UILayouts.h"
#include "platform/UIScrollList.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "rewards/AchievementManager.h"
#include "rewards/RewardWidgets.h"
#include "rewards/RewardsHome.h"
#include "services/AdService.h"

namespace sv {

using W = RewardWidgets;

OpenAchivement::OpenAchivement() = default;
OpenAchivement::~OpenAchivement() = default;

void OpenAchivement::Reflect(FieldVisitor& v) {
    v.Field("achie", achie);
    v.Field("warning", warning);
    v.Field("rowPrefix", rowPrefix);
    v.Field("claimedEntry", claimedEntry);
}

void OpenAchivement::Awake() {
    UIOperations& ops = world().services().Get<UIOperations>();
    // The handlers capture this, so they are registered with this as owner and OnDestroy removes
    // them all by that owner.
    ops.Register("ActiveAchie", [this] { ActiveAchie(); }, this);
    ops.Register("ExitAchievement", [this] { ExitAchievement(); }, this);
    ops.RegisterWithArgument("GetButtonReceivedClear", [this](int g) { GetButtonReceivedClear(g); }, this);
}

void OpenAchivement::OnDestroy() {
    world().services().Get<UIOperations>().UnregisterAll(this);
    // The home is looked up with Find because it may already be gone when this component is
    // destroyed.
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
}

Achievements* OpenAchivement::achievements() {
    return AchievementManager::current ? &AchievementManager::current->achievements() : nullptr;
}

Wallet& OpenAchivement::wallet() { return RewardsHome::WalletOf(world(), wallet_); }

std::string OpenAchivement::StageName(int level) {
    if (level < 1) return "-";
    // Five levels make a stage, counted from 1: level 5 gives "1-5" and level 6 gives "2-1".
    // Levels below 1 give a dash.
    return std::to_string((level - 1) / 5 + 1) + "-" + std::to_string((level - 1) % 5 + 1);
}

void OpenAchivement::Update() {
    Achievements* a = achievements();
    // Set on every update, so the dot follows claims and new progress without being told; with no
    // manager it is off.
    W::SetActive(world(), warning, a && a->AnyToClaim());
}

void OpenAchivement::ActiveAchie() {
    Achievements* a = achievements();
    if (!a) return;
    // The data is loaded before the rows are filled, as LoadInfoObject only reads what is in
    // memory.
    a->LoadData();
    W::SetActive(world(), achie, true);
    // The home gets a way to close this panel itself, which takes the same path as the exit
    // button, ad and report included.
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Opened(this, [this] { ExitAchievement(); });
    for (int g = 1; g <= Achievement::kGroups; ++g) LoadInfoObject(g);
    W::Report(world(), "Achievement_Panel_ON");
}

void OpenAchivement::ExitAchievement() {
    W::SetActive(world(), achie, false);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
    world().services().Get<AdService>().ShowInterstitialAd({});
    W::Report(world(), "Achievement_Panel_OFF");
}

void OpenAchivement::ShowTier(const std::string& at, const Achievement::DataAchivement& d, std::size_t v) {
    W::SetText(world(), at + "/Text",
               W::Text(world(), d.description[v], {StageName(d.achievenmentID[v]), std::to_string(d.progressed[v])}));
    // Progress beyond the target is cut to it: 7 of 5 shows as 5 of 5 with a full bar. A target of
    // 0 also gives a full bar, which avoids dividing by zero.
    const int shown = std::min(d.progress[v], d.progressed[v]);
    W::SetText(world(), at + "/Progress", W::Text(world(), "achieve.progress", {std::to_string(shown), std::to_string(d.progressed[v])}));
    W::SetFill(world(), at + "/Fill", d.progressed[v] > 0 ? static_cast<float>(shown) / static_cast<float>(d.progressed[v]) : 1.0f);
    // Each tier shows its own reward: a gem tier keeps its gem even when the next pays coins.
    const bool gems = d.rewardCoin[v] <= 0;
    W::SetActive(world(), at + "/IconCoin", !gems);
    W::SetActive(world(), at + "/IconGem", gems);
    W::SetText(world(), at + "/Reward", std::to_string(gems ? d.rewardGem[v] : d.rewardCoin[v]));
}

std::string OpenAchivement::ClaimedName(int group, int tier) const {
    return rowPrefix + std::to_string(group) + "Claimed" + std::to_string(tier + 1);
}

// Adds the entries still lacking for a group, up to `claimed`. Entries are kept between calls and
// never removed here, so with one listed and three claimed only tiers 1 and 2 (counted from 0) are
// created.
void OpenAchivement::ListClaimed(int g, const Achievement::DataAchivement& d, int claimed) {
    GameObject* row = W::Find(world(), rowPrefix + std::to_string(g));
    Engine* engine = world().engine();
    if (!row || !row->parent() || !engine) return;
    auto& entries = claimed_[static_cast<std::size_t>(g)];
    if (static_cast<int>(entries.size()) >= claimed) return;
    while (static_cast<int>(entries.size()) < claimed) {
        GameObject* entry = engine->layouts().Instantiate(claimedEntry, row->parent());
        if (!entry) return;
        const int tier = static_cast<int>(entries.size());
        // The name is set before ShowTier, which reaches the entry's widgets through it. Group 3,
        // tier 0 becomes "AchieRow3Claimed1" with the default prefix.
        entry->SetName(ClaimedName(g, tier));
        entries.push_back(entry);
        ShowTier(entry->name(), d, static_cast<std::size_t>(tier));
    }
    // The list keeps its children's order: each row followed by the tiers it has paid.
    GameObject* list = row->parent();
    // One running index numbers the whole list. If group 1 has two entries, its row gets 0, they
    // get 1 and 2, and group 2's row gets 3. Rows missing or under another parent use up no index.
    std::size_t at = 0;
    for (int group = 1; group <= Achievement::kGroups; ++group) {
        if (GameObject* r = W::Find(world(), rowPrefix + std::to_string(group)); r && r->parent() == list) {
            r->SetSiblingIndex(at++);
            for (GameObject* e : claimed_[static_cast<std::size_t>(group)]) e->SetSiblingIndex(at++);
        }
    }
    if (auto* scroll = list->GetComponent<UIScrollList>()) scroll->Layout();
}

void OpenAchivement::LoadInfoObject(int g) {
    Achievements* a = achievements();
    if (!a || !Achievements::IsGroup(g)) return;
    const auto& d = a->group(g).data;
    const std::string row = rowPrefix + std::to_string(g);
    const int tiers = d.Tiers();
    if (tiers == 0) {
        W::SetActive(world(), row, false);
        return;
    }
    // Once every tier is claimed the row keeps showing the last one, done.
    const bool allClaimed = d.numberReceivedView >= tiers;
    // With three tiers, a claim index of 1 shows tier 1 and lists tier 0 below; an index of 3 is
    // held at tier 2, with tiers 0 and 1 below.
    const auto v = static_cast<std::size_t>(std::min(d.numberReceivedView, tiers - 1));
    const bool canClaim = a->CanClaim(g);
    ShowTier(row, d, v);
    W::SetActive(world(), row + "/Cup", canClaim || allClaimed);
    W::SetActive(world(), row + "/BtnGet", !allClaimed);
    W::SetInteractable(world(), row + "/BtnGet", canClaim);
    W::SetActive(world(), row + "/Done", allClaimed);
    // The last tier stays on the row once all are claimed, so it is not listed twice below.
    ListClaimed(g, d, allClaimed ? tiers - 1 : std::clamp(d.numberReceivedView, 0, tiers));
}

void OpenAchivement::GetButtonReceivedClear(int g) {
    Achievements* a = achievements();
    if (!a) return;
    // The button is switched off before the claim; LoadInfoObject then sets it again from
    // CanClaim, so it comes back on only if the next tier is already complete.
    W::SetInteractable(world(), rowPrefix + std::to_string(g) + "/BtnGet", false);
    a->Claim(g, wallet());
    LoadInfoObject(g);
}

}  // namespace sv
