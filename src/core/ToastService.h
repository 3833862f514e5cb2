#pragma once
#include <string_view>

namespace sv {

// The one-line toast (Notification). Until it exists the message goes to the log.
class ToastService {
public:
    static constexpr std::string_view kServiceName = "toast";
    virtual ~ToastService() = default;

    virtual void ShowNotification(std::string_view message);
};

}  // namespace sv
