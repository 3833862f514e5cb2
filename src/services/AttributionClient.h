#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace sv {

// The install-attribution service. Its calls may throw; the message of what it throws may
// repeat the developer key, so only `kind` is fit for the log.
class AttributionClient {
public:
    static constexpr std::string_view kServiceName = "install attribution";
    virtual ~AttributionClient() = default;

    class Error : public std::runtime_error {
    public:
        Error(std::string kind, const std::string& message) : std::runtime_error(message), kind_(std::move(kind)) {}
        const std::string& kind() const { return kind_; }

    private:
        std::string kind_;
    };

    virtual void InitSDK(const std::string& /*devKey*/) {}
    virtual void SetAppID(const std::string& /*appId*/) {}
    virtual void GetConversionData(const std::string& /*tag*/) {}
    virtual void FetchConversionData() {}
};

}  // namespace sv
