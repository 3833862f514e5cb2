/*
 * Fetches text by address through an installed fetcher, or else through a built-in one that reads
 * local files and turns down http and https. Failures come back as a Reply with ok false and a
 * reason, and the size limit holds on both routes.
 */
#include "core/WebTextSource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sv {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, and only ASCII letters, so the prefix must be passed in lower
        // case.
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool WebTextSource::IsHttp(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

bool WebTextSource::IsFile(std::string_view url) { return StartsWithNoCase(url, "file://"); }

WebTextSource::Reply WebTextSource::Get(std::string_view url, std::size_t maxBytes) {
    Reply reply = fetcher_ ? fetcher_(url, maxBytes) : BuiltIn(url, maxBytes);
    // An installed fetcher is told the limit but may ignore it, so it is checked again here;
    // exactly maxBytes still passes.
    if (reply.ok && reply.text.size() > maxBytes) {
        return {false, {}, "answer larger than " + std::to_string(maxBytes) + " bytes"};
    }
    return reply;
}

void WebTextSource::SetFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }

WebTextSource::Reply WebTextSource::BuiltIn(std::string_view url, std::size_t maxBytes) {
    if (IsHttp(url)) return {false, {}, "unavailable: this build has no network client"};
    if (!IsFile(url)) return {false, {}, "unsupported address"};
    const std::filesystem::path path(std::string(url.substr(7)));
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return {false, {}, "file not readable"};
    // Compared before opening, so an oversized file is not read into memory.
    if (size > maxBytes) return {false, {}, "answer larger than " + std::to_string(maxBytes) + " bytes"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {false, {}, "file not readable"};
    std::ostringstream text;
    text << in.rdbuf();
    return {true, text.str(), {}};
}

}  // namespace sv
