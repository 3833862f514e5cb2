#include "services/LocalPush.h"

#include "platform/Clock.h"


namespace sv {

LocalPush::LocalPush(StandInScript script, Clock& clock, CallbackQueue& gameThread)
    : StandIn("push", std::move(script), clock, gameThread, 1.0) {}

void LocalPush::Subscribe(TokenReceived onToken, MessageReceived onMessage) {
    Note("Subscribe");
    // Made here, not drawn from the game's seeded random source: a token is not part of play.
    const std::string token = "local-push-token-" + std::to_string(clock_.NowUtcTicks() % 1000000007);
    Answer([onToken, token] {
        if (onToken) onToken("local-push", token);
    });
    for (const std::string& sender : script_.messages) {
        Answer([onMessage, sender] {
            if (onMessage) onMessage(sender, "{\"title\":\"Test message\",\"body\":\"A message from the local push service\"}");
        }, 2.0);
    }
}

}  // namespace sv
