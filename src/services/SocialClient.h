#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// The social network as the social manager uses it. A real client replaces the stand-in
// (LocalSocial) behind this; absent, every login fails.
class SocialClient {
public:
    static constexpr std::string_view kServiceName = "social network";
    virtual ~SocialClient() = default;

    struct LoginResult {
        bool cancelled = false;
        std::string error;  // empty on success
        std::string userId, token;
        std::int64_t expiresUtcTicks = 0;
        std::vector<std::string> granted;
        int friendCount = 0;  // the friend list's total count, as the network answers it
    };
    struct ShareResult {
        bool cancelled = false;
        std::string error;
    };

    virtual void LogIn(const std::vector<std::string>& /*permissions*/, std::function<void(LoginResult)> done) {
        LoginResult r;
        r.error = "no social network";
        if (done) done(r);
    }
    virtual void LogOut() {}
    virtual void Share(std::function<void(ShareResult)> done) {
        if (done) done({false, "no social network"});
    }
    // False when the app the link is for is not installed.
    virtual bool OpenAppLink(const std::string& /*url*/) { return false; }
    // The network's own screens cover the game (false) and leave it (true).
    virtual void SetOnHideGame(std::function<void(bool isGameShown)>) {}
};

}  // namespace sv
