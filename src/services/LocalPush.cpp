#include "services/LocalPush.h"

#include <cstdint>

namespace sv {

LocalPush::LocalPush(StandInScript script, Clock& clock, CallbackQueue& gameThread)
    : StandIn("push", std::move(script), clock, gameThread, 1.0) {}

void LocalPush::Subscribe(TokenReceived onToken, MessageReceived onMessage) {
    Note("Subscribe");
    // Not drawn from the game's seeded random source: a token is not part of play.
    std::string token = "local-push-token-";
    for (int i = 0; i < 16; ++i) token += "0123456789abcdef"[(reinterpret_cast<std::uintptr_t>(this) >> (i % 8)) & 15];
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
