#pragma once
#include <string>
#include <string_view>

namespace sv {

// The game's static holders reach the active preference store through here. Without a store
// (a tool or test that set none) reads give their fallback and writes are dropped, with one log
// line, instead of following a null pointer.
class StoreAccess {
public:
    StoreAccess() = delete;

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteAll();
    static void Flush();
    static bool Available();
};

}  // namespace sv
