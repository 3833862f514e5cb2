#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// How level maps write values in text properties, and how a refusal quotes them back.
class MapText {
public:
    MapText() = delete;

    static std::string Quoted(std::string_view text);
    // Names that become resource paths (templates, clips) are plain: no folders, no dots.
    static bool IsPlainName(std::string_view name);
    // Splits "a, b ,c" at commas, trimming spaces; an empty text gives no items.
    static std::vector<std::string_view> SplitList(std::string_view text);
    static std::vector<std::string_view> SplitWords(std::string_view text);
    static std::optional<float> ParseNumber(std::string_view text);
    static std::optional<int> ParseWhole(std::string_view text);
    static std::string NumberText(float value);
    // " (did you mean "x"?)" for a near miss, else nothing.
    static std::string Suggest(std::string_view wrong, const std::vector<std::string>& candidates);

private:
    static std::size_t EditDistance(std::string_view a, std::string_view b);
};

}  // namespace sv
