#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "rewards/CommunityRules.h"
#include "services/SocialListener.h"

namespace sv {

class SocialService;
class Wallet;

// The community panel at home (layout UI/Community): one-off rewards for liking the page,
// joining the group and reaching 1, 5, 10 and 20 friends, and a share reward every 5 hours.
// The social network itself is the program's SocialService; every action first needs a login.
class CommunityManager : public Component, public SocialListener {
public:
    static inline CommunityManager* current = nullptr;

    CommunityManager();
    ~CommunityManager() override;

    std::string_view TypeName() const override { return "CommunityManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void OpenComunity();
    void CloseCommunity();
    void LikeUs();
    void JoinGroup();
    void Share();
    void ClaimReward(int action);
    void SaveTimeCountDown();

    // SocialListener
    void OnFacebookLoginSuccessed() override;
    void OnLikeFBReward() override;
    void OnJoinGroupFBReward() override;
    void OnFacebookShareSuccessed() override;

    bool panelCommunityIsOpen = false;
    int numberFriend = 0;

    std::string panelComunity = "CommunityPanel";
    std::string lblTotalFriend = "CommunityPanel/Window/Friends";
    std::string textTime = "RowShare/Time";
    std::string rowPrefix = "Row";  // RowLikeUs, RowJoinGroup, RowShare, RowFriend1 ...
    std::string warningCommunity = "warningCommunity";

    CommunityRules& rules() { return *rules_; }

private:
    SocialService& social();
    Wallet& wallet();
    bool LoggedIn();
    void Refresh();
    void SetRow(const std::string& row, std::string_view labelId, bool interactable, bool dot);

    std::unique_ptr<CommunityRules> rules_;
    std::unique_ptr<Wallet> wallet_;
    SocialService* listening_ = nullptr;
};

}  // namespace sv
