/*
 * Runs login, sharing and the links to the game's pages against the registered SocialClient and
 * passes the outcomes to the listeners. A login's answer is written to the credential storage
 * first and then judged from there by FBIsLoggedIn, on which the friend count also depends.
 * OpenSocialLink tries the app link and arms a timer; when it runs out, Update opens the web page
 * unless a pause came first. The return from a pause tells the reward.
 */
#include "services/SocialManager.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "services/CredentialStorage.h"
#include "services/SocialClient.h"
#include "services/SocialListener.h"

namespace sv {
namespace {

constexpr const char* kTokenName = "M_FacebookUserToken";

int GetInt(std::string_view key) {
    const PreferenceStore* p = PreferenceStore::Active();
    return p ? p->GetInt(key) : 0;
}
void SetInt(std::string_view key, int value) {
    if (PreferenceStore* p = PreferenceStore::Active()) p->SetInt(key, value);
}

}  // namespace

SocialManager::SocialManager() = default;
SocialManager::~SocialManager() = default;

void SocialManager::Configure(const ServiceSettings& s) {
    facebookFanpageID = s.facebookFanpageID;
    facebookGroupID = s.facebookGroupID;
    instagramUserName = s.instagramUserName;
    twitterUserName = s.twitterUserName;
    twitterID = s.twitterID;
    // Slots follow the SocialType values, 0 to 3, so OpenSocialLink can index with the type. The
    // two lists differ only in slot 3: the web page takes the Twitter user name, the app link the
    // Twitter ID.
    const std::array<std::string, 4> webAccounts{facebookFanpageID, facebookGroupID, instagramUserName, twitterUserName};
    const std::array<std::string, 4> appAccounts{facebookFanpageID, facebookGroupID, instagramUserName, twitterID};
    for (std::size_t i = 0; i < 4; ++i) {
        webUrls[i] = (i < s.webUrlBases.size() ? s.webUrlBases[i] : std::string()) + webAccounts[i];
        appUrls[i] = (i < s.appUrlBases.size() ? s.appUrlBases[i] : std::string()) + appAccounts[i];
    }
}

// Takes ownership and destroys the storage held before, so references from credentials() go stale.
// After a null, the next use builds the default again.
void SocialManager::SetCredentials(std::unique_ptr<CredentialStorage> credentials) { credentials_ = std::move(credentials); }

CredentialStorage& SocialManager::credentials() {
    if (!credentials_) {
        Engine* e = Engine::Of(world());
        credentials_ = std::make_unique<CredentialStorage>(e ? e->options().dataDir : std::string());
    }
    return *credentials_;
}

void SocialManager::Awake() {
    // A duplicate leaves registered_ false, so its OnDestroy touches neither the service entry nor
    // the first instance.
    if (_instance && _instance != this) {
        world().Destroy(gameObject());
        return;
    }
    _instance = this;
    registered_ = true;
    credentials();
    // A token left in the plain store by an older build is moved out of it.
    if (PreferenceStore* p = PreferenceStore::Active(); p && p->HasKey(kTokenName)) {
        // The move alone makes no login: FBIsLoggedIn also wants an expiry and the friends
        // permission in the storage.
        if (!p->GetString(kTokenName).empty()) FBSetUserToken(p->GetString(kTokenName));
        p->DeleteKey(kTokenName);
    }
    world().services().Register<SocialService>(*this, ServiceLifetime::Program);
    // The client may call back after this component is gone; the handle then yields null and the
    // call does nothing.
    Ref<SocialManager> self(handle());
    world().services().Get<SocialClient>().SetOnHideGame([self](bool shown) {
        if (SocialManager* me = self.Get()) me->FBOnHideUnity(shown);
    });
}

void SocialManager::OnDestroy() {
    if (!registered_) return;
    world().services().Unregister<SocialService>(*this);
    if (_instance == this) _instance = nullptr;
}

// Loops over a copy, since a call may add or remove listeners. With A and B registered, if A
// removes B, the second lookup fails and B is skipped; one added meanwhile waits for the next
// event.
template <class Call>
void SocialManager::Tell(Call call) {
    // A listener may leave while it is told.
    const std::vector<SocialListener*> now = listeners_;
    for (SocialListener* l : now) {
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
    }
}

void SocialManager::AddListener(SocialListener* listener) {
    // Null and repeats are ignored, so an event reaches a listener once. The pointer is not owned:
    // it must be removed before the listener dies.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void SocialManager::RemoveListener(SocialListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

bool SocialManager::FBIsLoggedIn() const {
    auto* self = const_cast<SocialManager*>(this);
    CredentialStorage& c = self->credentials();
    auto token = c.Get(kTokenName);
    if (!token || token->empty()) return false;
    const auto expires = c.Get(kTokenExpiresName);
    // An expiry equal to the present tick already counts as expired, and text that is not a number
    // reads as 0, which is expired too.
    if (!expires || std::strtoll(expires->c_str(), nullptr, 10) <= Clock::Active().NowUtcTicks()) return false;
    // Padding with spaces makes the search match a whole name: "public_profile user_friends"
    // matches, while "user_friends_x" would not.
    const std::string granted = " " + c.Get(kTokenPermissionsName).value_or("") + " ";
    return granted.find(" user_friends ") != std::string::npos;
}

void SocialManager::FBLogIn() {
    // Only what the community panel needs: the profile and the friend count.
    const std::vector<std::string> permissions{"public_profile", "user_friends"};
    Ref<SocialManager> self(handle());
    world().services().Get<SocialClient>().LogIn(permissions, [self](SocialClient::LoginResult r) {
        SocialManager* me = self.Get();
        if (!me) return;
        // An answer without a token fails even when the network names no error.
        if (r.cancelled || !r.error.empty() || r.token.empty()) {
            Log::Info(r.cancelled ? "social: login cancelled" : "social: login failed: " + r.error);
            me->Tell([](SocialListener& l) { l.OnFacebookLoginFail(); });
            return;
        }
        me->FBSetUserID(r.userId);
        me->FBSetUserToken(r.token);
        std::string granted;
        for (const std::string& p : r.granted) granted += (granted.empty() ? "" : " ") + p;
        CredentialStorage& c = me->credentials();
        c.Set(kTokenExpiresName, std::to_string(r.expiresUtcTicks));
        c.Set(kTokenPermissionsName, granted);
        // This copy, beside the token, is the one FBGetNumberOfFriends reads, and FBLogOut deletes
        // it. A negative count is kept as 0.
        c.Set(kFriendsName, std::to_string(std::max(0, r.friendCount)));
        me->FBSetNumberOfFriends(std::max(0, r.friendCount));
        // Checked after the writes because FBIsLoggedIn reads only the storage. A login without
        // user_friends thus ends as a failure, though the network accepted it.
        if (!me->FBIsLoggedIn()) {
            Log::Info("social: the login came back expired or without the friends permission");
            me->Tell([](SocialListener& l) { l.OnFacebookLoginFail(); });
            return;
        }
        Log::Info("social: logged in");
        me->Tell([](SocialListener& l) { l.OnFacebookLoginSuccessed(); });
    });
}

int SocialManager::FBGetNumberOfFriends() const {
    if (!FBIsLoggedIn()) return 0;
    auto count = const_cast<SocialManager*>(this)->credentials().Get(kFriendsName);
    return count ? std::max(0, std::atoi(count->c_str())) : 0;
}

void SocialManager::FBShare() {
    Ref<SocialManager> self(handle());
    world().services().Get<SocialClient>().Share([self](SocialClient::ShareResult r) {
        SocialManager* me = self.Get();
        if (!me) return;
        // Unlike a login, a cancelled or failed share is only logged; no listener is told.
        if (r.cancelled || !r.error.empty()) {
            Log::Info(r.cancelled ? "social: share cancelled" : "social: share failed: " + r.error);
            return;
        }
        me->Tell([](SocialListener& l) { l.OnFacebookShareSuccessed(); });
    });
}

void SocialManager::OpenSocialLink(SocialType type) {
    // None is -1 and would become a huge index after the cast.
    if (type == SocialType::None) return;
    const auto i = static_cast<std::size_t>(type);
    // Cleared before the app link opens, so a pause the link causes is not lost. A second call
    // before the timer ends replaces the first link and its reward.
    isGamePaused = false;
    rewardSocialType = type;
    world().services().Get<SocialClient>().OpenAppLink(appUrls[i]);
    webLink_ = webUrls[i];
    // With the default waitingTime the web page follows 1.2 seconds later if no pause has come.
    webLinkAt_ = Clock::Active().NowUtcTicks() + static_cast<std::int64_t>(waitingTime * Clock::kTicksPerSecond);
}

void SocialManager::Update() {
    if (webLinkAt_ < 0 || Clock::Active().NowUtcTicks() < webLinkAt_) return;
    // Disarmed before either outcome, so a link is handled once; -1 means no link is waiting.
    webLinkAt_ = -1;
    // The app link took the player away: the web page would open over the app.
    if (isGamePaused) return;
    if (Engine* e = Engine::Of(world())) e->OpenUrl(webLink_);
}

void SocialManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Stays set after the return, so Update still sees that the player left; the next
        // OpenSocialLink clears it.
        isGamePaused = true;
        return;
    }
    const SocialType came = rewardSocialType;
    if (came == SocialType::None) return;
    // Cleared before the listeners are told, so a link opened by one of them keeps its own reward
    // and a later return does not tell this one again.
    rewardSocialType = SocialType::None;
    switch (came) {
        case SocialType::LikeFB: Tell([](SocialListener& l) { l.OnLikeFBReward(); }); break;
        case SocialType::JoinFBGroup: Tell([](SocialListener& l) { l.OnJoinGroupFBReward(); }); break;
        case SocialType::FollowInstagram: Tell([](SocialListener& l) { l.OnFollowInstagramReward(); }); break;
        case SocialType::FollowTwitter: Tell([](SocialListener& l) { l.OnFollowTwitterReward(); }); break;
        case SocialType::None: break;
    }
}

void SocialManager::FBLogOut() {
    world().services().Get<SocialClient>().LogOut();
    CredentialStorage& c = credentials();
    // The expiry and permissions go as well, or a token stored later by itself could pass for a
    // login with the old ones.
    for (const char* name : {kTokenName, kTokenExpiresName, kTokenPermissionsName, kFriendsName}) c.Delete(name);
}

void SocialManager::FBOnHideUnity(bool isGameShown) { world().SetTimeScale(isGameShown ? 1.0f : 0.0f); }

std::string SocialManager::FBGetUserID() const {
    const PreferenceStore* p = PreferenceStore::Active();
    return p ? p->GetString("M_FacebookUserID", "Unknown") : "Unknown";
}
void SocialManager::FBSetUserID(const std::string& id) {
    if (PreferenceStore* p = PreferenceStore::Active()) p->SetString("M_FacebookUserID", id);
}
std::string SocialManager::FBGetUserToken() const {
    return const_cast<SocialManager*>(this)->credentials().Get(kTokenName).value_or("");
}
void SocialManager::FBSetUserToken(const std::string& token) { credentials().Set(kTokenName, token); }
void SocialManager::FBSetNumberOfFriends(int count) { SetInt("M_FacebookFriendsNumber", count); }
bool SocialManager::FBIsAlreadyLike() const { return GetInt("M_AlreadyLikeFacebook") == 1; }
void SocialManager::FBSetAlreadyLike() { SetInt("M_AlreadyLikeFacebook", 1); }
bool SocialManager::FBIsAlreadyJoinGroup() const { return GetInt("M_AlreadyJoinGroupFacebook") == 1; }
void SocialManager::FBSetAlreadyJoinGroup() { SetInt("M_AlreadyJoinGroupFacebook", 1); }
// The friend number is part of the key, so each goal is claimed by itself: 5 friends reads
// M_AlreadyHaveFriendsReward5.
bool SocialManager::FBIsAlreadyClaimFriendsReward(int friends) const {
    return GetInt("M_AlreadyHaveFriendsReward" + std::to_string(friends)) == 1;
}
void SocialManager::FBSetAlreadyClaimFriendsReward(int friends) { SetInt("M_AlreadyHaveFriendsReward" + std::to_string(friends), 1); }
void SocialManager::FBSetAlreadyShare() { SetInt("M_AlreadyShareFacebook", 1); }
bool SocialManager::InstagramIsAlreadyFollow() const { return GetInt("M_AlreadyFollowInstagram") == 1; }
void SocialManager::InstagramSetAlreadyFollow() { SetInt("M_AlreadyFollowInstagram", 1); }
bool SocialManager::TwitterIsAlreadyFollow() const { return GetInt("M_AlreadyFollowTwitter") == 1; }
void SocialManager::TwitterSetAlreadyFollow() { SetInt("M_AlreadyFollowTwitter", 1); }

}  // namespace sv
