#pragma once

namespace sv {

// What the social network tells the game's screens (the community panel): each on the game
// thread, after the network's own answer.
class SocialListener {
public:
    virtual ~SocialListener() = default;
    virtual void OnFacebookLoginSuccessed() {}
    virtual void OnFacebookLoginFail() {}
    virtual void OnLikeFBReward() {}
    virtual void OnJoinGroupFBReward() {}
    virtual void OnFollowInstagramReward() {}
    virtual void OnFollowTwitterReward() {}
    virtual void OnFacebookShareSuccessed() {}
};

}  // namespace sv
