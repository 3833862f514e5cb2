#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sv {

// The web GET the game uses for text, behind a seam: this build has no network client, so an
// http(s) request answers "unavailable"; file addresses are read locally. A platform web client
// or a test installs its own fetcher.
class WebTextSource {
public:
    WebTextSource() = delete;

    struct Reply {
        bool ok = false;
        std::string text;
        std::string error;
    };
    using Fetcher = std::function<Reply(std::string_view url, std::size_t maxBytes)>;

    // Never returns more than maxBytes of text: a longer answer is a failure.
    static Reply Get(std::string_view url, std::size_t maxBytes);
    // An empty fetcher restores the built-in one.
    static void SetFetcher(Fetcher fetcher);

    static bool IsHttp(std::string_view url);
    static bool IsFile(std::string_view url);

private:
    static Reply BuiltIn(std::string_view url, std::size_t maxBytes);
    static inline Fetcher fetcher_;
};

}  // namespace sv
