/*
 * Drives the community panel, where the player earns rewards for liking, joining, sharing and
 * having friends. UI operations call the button methods, which ask for a login or hand over to the
 * social service. Rewards for like, join and share are paid only when that service calls back,
 * while friend rewards are paid straight from ClaimReward. CommunityRules decides what is due and
 * pays it, and Refresh redraws the rows from those rules. Awake must run before the rest, since it
 * creates them.
 */
#include "rewards/CommunityManager.h"

#include <array>

#include "core/DateTimeText.h"
#include "core/PlayerPrefContext.h"
#include "economy/Wallet.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "rewards/RewardTime.h"
#include "rewards/RewardWidgets.h"
#include "rewards/RewardsHome.h"
#include "services/AdService.h"
#include "services/SocialService.h"

namespace sv {

using W = RewardWidgets;
using Action = CommunityRules::CommunityAction;

namespace {
// Both arrays run in step with the friend reward index of CommunityRules. The coin amounts serve
// the toast only, as ClaimFriends does the paying; a 0 marks the row whose toast speaks of gems.
constexpr std::array<const char*, 4> kFriendRows = {"Friend1", "Friend5", "Friend10", "Friend20"};
constexpr std::array<int, 4> kFriendCoins = {1000, 5000, 10000, 0};
}  // namespace

CommunityManager::CommunityManager() = default;
CommunityManager::~CommunityManager() = default;

void CommunityManager::Reflect(FieldVisitor& v) {
    v.Field("panelComunity", panelComunity);
    v.Field("lblTotalFriend", lblTotalFriend);
    v.Field("textTime", textTime);
    v.Field("rowPrefix", rowPrefix);
    v.Field("warningCommunity", warningCommunity);
}

void CommunityManager::Awake() {
    current = this;
    rules_ = std::make_unique<CommunityRules>(W::Store(world()));
    UIOperations& ops = world().services().Get<UIOperations>();
    // The handlers capture this, so each is registered with it as owner and OnDestroy can remove
    // them together before the object is gone.
    ops.Register("OpenComunity", [this] { OpenComunity(); }, this);
    ops.Register("CloseCommunity", [this] { CloseCommunity(); }, this);
    ops.Register("LikeUs", [this] { LikeUs(); }, this);
    ops.Register("JoinGroup", [this] { JoinGroup(); }, this);
    ops.Register("Share", [this] { Share(); }, this);
    ops.RegisterWithArgument("ClaimReward", [this](int action) { ClaimReward(action); }, this);
}

void CommunityManager::OnDestroy() {
    // Each wait was saved with its stamp when it began; the clock may already be gone here.
    // The social manager may have gone first when the whole program ends: only the one still
    // registered is told.
    if (listening_ && world().services().Find<SocialService>() == listening_) listening_->RemoveListener(this);
    listening_ = nullptr;
    world().services().Get<UIOperations>().UnregisterAll(this);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
    if (current == this) current = nullptr;
}

void CommunityManager::OnApplicationPause(bool) { SaveTimeCountDown(); }
void CommunityManager::OnApplicationQuit() { SaveTimeCountDown(); }

SocialService& CommunityManager::social() { return world().services().Get<SocialService>(); }
Wallet& CommunityManager::wallet() { return RewardsHome::WalletOf(world(), wallet_); }
bool CommunityManager::LoggedIn() { return social().FBIsLoggedIn(); }

void CommunityManager::Start() {
    PreferenceStore& store = W::Store(world());
    rules_->Start(W::Now(), DateTimeText::Decode(store.GetString(PlayerPrefContext::SAVE_TIME)));
    // The pointer is kept so that OnDestroy can tell whether the service it joined is still the
    // registered one.
    listening_ = world().services().Find<SocialService>();
    if (listening_) listening_->AddListener(this);
    Refresh();
}

void CommunityManager::Update() {
    const std::int64_t now = W::Now();
    W::SetText(world(), textTime, rules_->ShareReady(now) ? W::Text(world(), "community.clock_zero")
                                                          : RewardTime::HoursClock(rules_->ShareSecondsLeft(now)));
    // Redrawn each frame, so the share row opens when its wait runs out without needing an event.
    Refresh();
}

void CommunityManager::SetRow(const std::string& row, std::string_view labelId, bool interactable, bool dot) {
    // Widgets are found by path: the prefix, the row name, then /Btn or /Dot. Renaming one in the
    // scene means changing it here as well.
    const std::string name = rowPrefix + row;
    W::SetText(world(), name + "/Btn", W::Text(world(), labelId));
    W::SetInteractable(world(), name + "/Btn", interactable);
    W::SetActive(world(), name + "/Dot", dot);
}

void CommunityManager::Refresh() {
    const std::int64_t now = W::Now();
    const bool in = LoggedIn();
    // Logged out counts as no friends, so nothing below is taken as due from an earlier session's
    // number.
    numberFriend = in ? social().FBGetNumberOfFriends() : 0;
    W::SetText(world(), lblTotalFriend, W::Text(world(), "community.friends", {std::to_string(numberFriend)}));
    const char* login = "community.login";
    // Done outranks the login state in the label. The button stays active when logged out, because
    // pressing it is how the login starts; the dot needs both a login and an open reward.
    SetRow("LikeUs", rules_->Liked() ? "community.done" : in ? "community.go" : login, !rules_->Liked(), in && !rules_->Liked());
    SetRow("JoinGroup", rules_->Joined() ? "community.done" : in ? "community.go" : login, !rules_->Joined(),
           in && !rules_->Joined());
    const bool shareReady = rules_->ShareReady(now);
    // While logged in and waiting, the row shows the wait label with a dead button and no dot.
    // Logged out, the button works even during the wait, as it leads to the login.
    SetRow("Share", !in ? login : shareReady ? "community.share" : "community.wait", shareReady || !in, in && shareReady);
    for (int i = 0; i < 4; ++i) {
        const bool claimed = rules_->FriendClaimed(i);
        const bool due = numberFriend >= CommunityRules::Threshold(i) && !claimed;
        // The button is live for any unclaimed row, even one not yet due, so that pressing it can
        // explain that more friends are needed. Only the dot depends on the threshold.
        SetRow(kFriendRows[static_cast<std::size_t>(i)], claimed ? "community.done" : in ? "community.claim" : login, !claimed,
               in && due);
    }
    W::SetActive(world(), warningCommunity, in && rules_->AnythingWaiting(now, numberFriend));
}

void CommunityManager::OpenComunity() {
    panelCommunityIsOpen = true;
    W::SetActive(world(), panelComunity, true);
    Refresh();
    // The home screen is handed a way to close this panel, and CloseCommunity reports back to it
    // through Closed.
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Opened(this, [this] { CloseCommunity(); });
    W::Report(world(), "Community_Panel_ON");
}

void CommunityManager::CloseCommunity() {
    panelCommunityIsOpen = false;
    W::SetActive(world(), panelComunity, false);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
    world().services().Get<AdService>().ShowInterstitialAd({});
    W::Report(world(), "Community_Panel_OFF");
}

void CommunityManager::LikeUs() {
    // The press is used up by the login; afterwards only the rows are refreshed, so the player has
    // to press again.
    if (!LoggedIn()) return social().FBLogIn();
    Log::Info("like us");
    // Opening the link pays nothing. The reward follows in OnLikeFBReward.
    social().OpenSocialLink(SocialService::SocialType::LikeFB);
}

void CommunityManager::JoinGroup() {
    if (!LoggedIn()) return social().FBLogIn();
    Log::Info("join group");
    social().OpenSocialLink(SocialService::SocialType::JoinFBGroup);
}

void CommunityManager::Share() {
    if (!LoggedIn()) return social().FBLogIn();
    // The wait is tested again at the press, since the button's state comes from an earlier
    // Refresh. The new wait starts with the reward, not here.
    if (!rules_->ShareReady(W::Now())) return;
    social().FBShare();
}

void CommunityManager::ClaimReward(int action) {
    if (!LoggedIn()) return social().FBLogIn();
    // Used as an array index only in the Paid case, so an action that is no friend reward never
    // reaches the table.
    const int i = CommunityRules::FriendIndex(static_cast<Action>(action));
    switch (rules_->ClaimFriends(static_cast<Action>(action), social().FBGetNumberOfFriends(), wallet())) {
        case CommunityRules::Claim::NeedMoreFriends: W::ToastText(world(), "community.need_more_friends"); break;
        case CommunityRules::Claim::AlreadyClaimed: W::ToastText(world(), "community.already_rewarded"); break;
        case CommunityRules::Claim::Paid:
            if (kFriendCoins[static_cast<std::size_t>(i)] > 0) {
                W::ToastText(world(), "community.coins", {std::to_string(kFriendCoins[static_cast<std::size_t>(i)])});
            } else {
                W::ToastText(world(), "community.gems", {"100"});
            }
            break;
        case CommunityRules::Claim::NotAFriendReward: break;
    }
    Refresh();
}

void CommunityManager::OnFacebookLoginSuccessed() { Refresh(); }

void CommunityManager::OnLikeFBReward() {
    // The thanks appear only if the rules report a payment, so a callback they turn down just
    // redraws the rows.
    if (rules_->RewardLike(wallet())) W::ToastText(world(), "community.like_thanks", {std::to_string(CommunityRules::kLikeCoins)});
    Refresh();
}

void CommunityManager::OnJoinGroupFBReward() {
    if (rules_->RewardJoinGroup(wallet())) W::ToastText(world(), "community.join_thanks", {std::to_string(CommunityRules::kJoinCoins)});
    Refresh();
}

void CommunityManager::OnFacebookShareSuccessed() {
    if (rules_->RewardShare(W::Now(), wallet())) W::ToastText(world(), "community.share_success", {std::to_string(CommunityRules::kShareGems)});
    Refresh();
}

void CommunityManager::SaveTimeCountDown() {
    // A pause or quit can arrive before Awake has created the rules, and then there is nothing to
    // save.
    if (!rules_) return;
    const std::int64_t now = W::Now();
    rules_->Save(now);
    Log::Info("save time count down share fb " + std::to_string(rules_->ShareSecondsLeft(now)));
}

}  // namespace sv
