#pragma once
#include <string_view>

namespace sv {

class SocialListener;

// The social network as the game asks it (the social manager, kept for the whole program).
// Absent, nobody is logged in, nothing is shared and links open nothing.
class SocialService {
public:
    static constexpr std::string_view kServiceName = "social manager";
    virtual ~SocialService() = default;

    enum class SocialType { None = -1, LikeFB = 0, JoinFBGroup = 1, FollowInstagram = 2, FollowTwitter = 3 };

    // A current, unexpired login that granted the friends permission.
    virtual bool FBIsLoggedIn() const { return false; }
    virtual void FBLogIn();
    // The friend count from the network's own answer at the last login (0 when not logged in).
    virtual int FBGetNumberOfFriends() const { return 0; }
    virtual void FBShare();
    // Opens the link of that type; the matching reward is told when the player comes back.
    virtual void OpenSocialLink(SocialType type);

    // Forgets the login and its token (logout, or the player clearing the game's data).
    virtual void FBLogOut() {}

    virtual void AddListener(SocialListener*) {}
    virtual void RemoveListener(SocialListener*) {}
};

}  // namespace sv
