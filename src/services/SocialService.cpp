/*
 * Answers login, share and link requests when no manager overrides them: each is logged and
 * otherwise dropped, so no listener hears back.
 */
#include "services/SocialService.h"

#include "platform/Log.h"

namespace sv {

void SocialService::FBLogIn() { Log::Info("social: no social network to log in to yet"); }

void SocialService::FBShare() { Log::Info("social: no social network to share on yet"); }

void SocialService::OpenSocialLink(SocialType type) {
    Log::InfoFormat("social: no social network to open link %d on yet", static_cast<int>(type));
}

}  // namespace sv
