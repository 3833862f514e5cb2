#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace sv {

// The push-messaging service: a registration token once, then messages. A real client replaces
// the stand-in (LocalPush) behind this; absent, nothing arrives.
class PushClient {
public:
    static constexpr std::string_view kServiceName = "push messages";
    virtual ~PushClient() = default;
    using TokenReceived = std::function<void(const std::string& sender, const std::string& token)>;
    using MessageReceived = std::function<void(const std::string& sender, const std::string& message)>;
    virtual void Subscribe(TokenReceived, MessageReceived) {}
};

}  // namespace sv
