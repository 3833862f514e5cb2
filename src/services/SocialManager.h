#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "services/ServiceSettings.h"
#include "services/SocialService.h"

namespace sv {

class CredentialStorage;

// The social network's plumbing, kept for the whole program: login, share, the friend count
// and the links to the game's pages. The login's token is a credential: it lives in the
// protected credential storage, never in the plain preference store or the log, and goes on
// logout and when the player clears the game's data.
class SocialManager : public Component, public SocialService {
public:
    static inline SocialManager* _instance = nullptr;
    static constexpr const char* kTokenExpiresName = "M_FacebookUserTokenExpires";
    static constexpr const char* kTokenPermissionsName = "M_FacebookUserTokenPermissions";
    static constexpr const char* kFriendsName = "M_FacebookUserFriends";

    std::string facebookFanpageID, facebookGroupID, instagramUserName, twitterUserName, twitterID;
    std::array<std::string, 4> webUrls, appUrls;
    float waitingTime = 1.2f;
    SocialType rewardSocialType = SocialType::None;
    bool isGamePaused = false;

    SocialManager();
    ~SocialManager() override;

    std::string_view TypeName() const override { return "SocialManager"; }
    void Configure(const ServiceSettings& settings);
    // Where the token is kept (the data folder's credential file by default).
    void SetCredentials(std::unique_ptr<CredentialStorage> credentials);
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // SocialService
    bool FBIsLoggedIn() const override;
    void FBLogIn() override;
    int FBGetNumberOfFriends() const override;
    void FBShare() override;
    void OpenSocialLink(SocialType type) override;
    void FBLogOut() override;
    void AddListener(SocialListener* listener) override;
    void RemoveListener(SocialListener* listener) override;

    void FBOnClickBtnLike() { OpenSocialLink(SocialType::LikeFB); }
    void FBOnClickBtnJoinGroup() { OpenSocialLink(SocialType::JoinFBGroup); }
    void InstagramOnClickBtnFollow() { OpenSocialLink(SocialType::FollowInstagram); }
    void TwitterOnClickBtnFollow() { OpenSocialLink(SocialType::FollowTwitter); }
    // Time stands still while the network's own screen covers the game.
    void FBOnHideUnity(bool isGameShown);

    std::string FBGetUserID() const;
    void FBSetUserID(const std::string& id);
    std::string FBGetUserToken() const;
    void FBSetUserToken(const std::string& token);
    void FBSetNumberOfFriends(int count);
    bool FBIsAlreadyLike() const;
    void FBSetAlreadyLike();
    bool FBIsAlreadyJoinGroup() const;
    void FBSetAlreadyJoinGroup();
    bool FBIsAlreadyClaimFriendsReward(int friends) const;
    void FBSetAlreadyClaimFriendsReward(int friends);
    void FBSetAlreadyShare();
    bool InstagramIsAlreadyFollow() const;
    void InstagramSetAlreadyFollow();
    bool TwitterIsAlreadyFollow() const;
    void TwitterSetAlreadyFollow();

private:
    void Update() override;
    template <class Call>
    void Tell(Call call);
    CredentialStorage& credentials();

    std::unique_ptr<CredentialStorage> credentials_;
    std::vector<SocialListener*> listeners_;
    std::int64_t webLinkAt_ = -1;
    std::string webLink_;
    bool registered_ = false;
};

}  // namespace sv
