/*
 * Small text helpers for splitting, strict number parsing, number writing and spelling
 * suggestions. Parsers return nullopt instead of a partial result, and the splitters return views
 * into the caller's text, which must outlive them.
 */
#include "core/MapText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace sv {

std::string MapText::Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool MapText::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    // The cast matters: passing a negative char to the character class functions is undefined.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-';
    });
}

// Empty items between commas are kept, so "a,,b" gives three items and "a," gives two, while blank
// text gives none.
std::vector<std::string_view> MapText::SplitList(std::string_view text) {
    std::vector<std::string_view> out;
    auto trim = [](std::string_view t) {
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
        return t;
    };
    if (trim(text).empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        out.push_back(trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::vector<std::string_view> MapText::SplitWords(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t start = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        // Trailing blanks end the text with no word after them, and this keeps that empty piece
        // out.
        if (at > start) out.push_back(text.substr(start, at - start));
    }
    return out;
}

std::optional<float> MapText::ParseNumber(std::string_view text) {
    float value = 0.0f;
    // from_chars does not accept a leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "1.5x" fails. The finite check is needed because
    // from_chars also reads "inf" and "nan".
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> MapText::ParseWhole(std::string_view text) {
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Writes the shortest text that parses back to the same float, which fits well within the 32
// characters.
std::string MapText::NumberText(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Counts the insertions, deletions and replacements between the texts, ignoring case, with one
// table row reused. "cat" to "Cart" is 1.
std::size_t MapText::EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saves the old value before it is overwritten, as the next column needs it as its
            // diagonal.
            std::size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

std::string MapText::Suggest(std::string_view wrong, const std::vector<std::string>& candidates) {
    std::string best;
    // Allows a third of the word's length in edits, but at least 2: a 12-letter word allows 4. The
    // added 1 makes the strict comparison below include that limit, and on a tie the earlier
    // candidate stays.
    std::size_t bestDistance = std::max<std::size_t>(2, wrong.size() / 3) + 1;
    for (const std::string& c : candidates) {
        std::size_t d = EditDistance(wrong, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best.empty() ? std::string() : " (did you mean " + Quoted(best) + "?)";
}

}  // namespace sv
