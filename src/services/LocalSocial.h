#pragma once
#include "services/SocialClient.h"
#include "services/StandIn.h"

namespace sv {

class StandInScreens;

// The social network on this machine. Login outcomes: "ok" (7 friends, a token good for 60
// days), "cancelled", "failed", "expired" (a token already out of date). Share outcomes: "ok",
// "cancelled", "failed". App links: "ok" (the app opens: the game goes to the background and
// comes back a few seconds later), "no_app".
class LocalSocial : public StandIn, public SocialClient {
public:
    static constexpr int kFriends = 7;

    LocalSocial(StandInScript script, Clock& clock, CallbackQueue& gameThread);

    void LogIn(const std::vector<std::string>& permissions, std::function<void(LoginResult)> done) override;
    void LogOut() override;
    void Share(std::function<void(ShareResult)> done) override;
    bool OpenAppLink(const std::string& url) override;
    void SetOnHideGame(std::function<void(bool)> onHide) override { onHide_ = std::move(onHide); }

    // How the game is sent to the background and back (the program's pause notifications).
    void SetAppFocus(std::function<void(bool paused)> focus) { focus_ = std::move(focus); }
    void SetScreens(StandInScreens* screens) { screens_ = screens; }

private:
    void Answered(const std::string& outcome, const std::vector<std::string>& permissions, std::function<void(LoginResult)> done);
    std::function<void(bool)> onHide_;
    std::function<void(bool)> focus_;
    StandInScreens* screens_ = nullptr;
    int logins_ = 0;
};

}  // namespace sv
