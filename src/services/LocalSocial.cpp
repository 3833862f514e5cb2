/*
 * Plays a social network from scripted outcomes and reports back through callbacks. A login tells
 * the game to hide, shows a sheet when there are screens, and ends in one shared step that lets
 * the game show again and builds the result. Sharing goes straight to a delayed answer, and an app
 * link only drives the pause notifications.
 */
#include "services/LocalSocial.h"

#include "platform/Clock.h"
#include "services/StandInScreens.h"

namespace sv {

LocalSocial::LocalSocial(StandInScript script, Clock& clock, CallbackQueue& gameThread)
    : StandIn("social", std::move(script), clock, gameThread, 1.0) {}

void LocalSocial::LogIn(const std::vector<std::string>& permissions, std::function<void(LoginResult)> done) {
    std::string asked;
    for (const std::string& p : permissions) asked += " " + p;
    Note("LogIn" + asked);
    // Paired with the onHide_(true) in Answered, which both the sheet path and the headless path
    // go through.
    if (onHide_) onHide_(false);
    const std::string outcome = Take(script_.outcomes, "ok");
    if (screens_ && screens_->Interactive()) {
        screens_->ShowLoginSheet([this, outcome, permissions, done](bool accepted) {
            screens_->HideLoginSheet();
            // Accepting the sheet does not guarantee a login: a scripted "failed" or "expired"
            // still applies. Refusing overrides the script.
            Answered(accepted ? outcome : "cancelled", permissions, done);
        });
        return;
    }
    if (screens_) screens_->ShowLoginSheet({});
    Answer([this, outcome, permissions, done] {
        if (screens_) screens_->HideLoginSheet();
        Answered(outcome, permissions, done);
    });
}

void LocalSocial::Answered(const std::string& outcome, const std::vector<std::string>& permissions,
                           std::function<void(LoginResult)> done) {
    if (onHide_) onHide_(true);
    LoginResult r;
    if (outcome == "cancelled") {
        r.cancelled = true;
    } else if (outcome == "failed") {
        r.error = "The network could not be reached.";
    } else {
        r.userId = "1000000" + std::to_string(++logins_);
        // logins_ was raised a statement earlier, so id and token share a number: the first
        // success gives user "10000001" and a token ending in "-1". Cancelled and failed logins
        // use up no number.
        r.token = "local-social-token-" + std::to_string(clock_.NowUtcTicks()) + "-" + std::to_string(logins_);
        const std::int64_t sixtyDays = 60 * Clock::kTicksPerDay;
        r.expiresUtcTicks = outcome == "expired" ? clock_.NowUtcTicks() - 1 : clock_.NowUtcTicks() + sixtyDays;
        r.granted = permissions;
        r.friendCount = kFriends;
    }
    if (done) done(r);
}

void LocalSocial::LogOut() { Note("LogOut"); }

void LocalSocial::Share(std::function<void(ShareResult)> done) {
    Note("Share");
    const std::string outcome = Take(script_.shares, "ok");
    Answer([done, outcome] {
        ShareResult r;
        r.cancelled = outcome == "cancelled";
        if (outcome == "failed") r.error = "The post could not be shared.";
        if (done) done(r);
    });
}

bool LocalSocial::OpenAppLink(const std::string& url) {
    Note("OpenAppLink " + url);
    if (Take(script_.links, "ok") == "no_app") return false;
    // A copy, so both notifications reach the same function even if SetAppFocus is called in
    // between.
    auto focus = focus_;
    Answer([focus] {
        if (focus) focus(true);
    }, 0.3);
    Answer([focus] {
        if (focus) focus(false);
    }, 3.0);
    return true;
}

}  // namespace sv
