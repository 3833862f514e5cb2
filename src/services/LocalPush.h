#pragma once
#include "services/PushClient.h"
#include "services/StandIn.h"

namespace sv {

// Push messaging on this machine: a registration token a moment after subscribing, then one
// message from each sender the script names ("messages").
class LocalPush : public StandIn, public PushClient {
public:
    LocalPush(StandInScript script, Clock& clock, CallbackQueue& gameThread);
    void Subscribe(TokenReceived onToken, MessageReceived onMessage) override;
};

}  // namespace sv
