/*
 * Keeps the texts of the game by id and fills numbered places in them. Load reads the English
 * files and then, if asked for another language, that language's files over them; each file passes
 * through Add in a scratch table before its entries are merged. Get looks an id up and falls back
 * to the id itself, and Format runs the result through Fill.
 */
#include "platform/TextTable.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/RecordJson.h"
#include "platform/Resources.h"

namespace sv {
namespace {

constexpr std::size_t kMaxTextBytes = 4u << 20;
constexpr std::size_t kMaxNesting = 4;  // a flat object: nothing nests in it

// Ids are what layouts and code spell: no spaces or punctuation that a typo could hide behind.
bool ValidId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> TextTable::Add(std::string_view jsonText, std::string_view fileName) {
    const std::string file(fileName);
    if (auto refused = RecordJson::CheckBounds(jsonText, kMaxTextBytes, kMaxNesting)) return file + ": " + *refused;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText.begin(), jsonText.end());
    } catch (const nlohmann::json::exception& e) {
        return file + ": invalid JSON: " + e.what();
    }
    if (!root.is_object()) return file + ": must be an object of text ids to texts";
    // Checks every entry before the loop below stores the first one, so a refused table leaves
    // texts_ as it was.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!ValidId(it.key())) {
            return file + ": \"" + it.key() + "\": an id is letters, digits, '.', '_' and '-' only";
        }
        if (!it.value().is_string()) return file + ": \"" + it.key() + "\": must be a text";
    }
    for (auto it = root.begin(); it != root.end(); ++it) texts_[it.key()] = it.value().get<std::string>();
    return std::nullopt;
}

std::optional<std::string> TextTable::Load(const Resources& resources, std::string_view language) {
    texts_.clear();
    reported_.clear();
    language_ = std::string(language);
    // Stays on the English table whatever the language, and is the name that Get's warning shows.
    fileName_ = "Text/" + std::string(kDefaultLanguage) + ".json";
    // A language is its main table plus one file per area of the game in Text/<language>/,
    // so screens built side by side never edit the same file. Within one language an id may
    // be written once only: two areas choosing the same id would otherwise hide one text.
    auto readLanguage = [&](std::string_view name) -> std::optional<std::string> {
        const std::string main = "Text/" + std::string(name) + ".json";
        // Lives for one call of readLanguage, so each language starts with an empty record: a
        // repeated id is an error within a language, but replaces the English text across
        // languages.
        std::map<std::string, std::string, std::less<>> seenIn;
        auto readChecked = [&](const std::string& file) -> std::optional<std::string> {
            auto text = resources.ReadText(file);
            if (!text) return file + " is missing";
            // Reading straight into texts_ would replace an earlier text silently, and the
            // repeated id would go unnoticed.
            TextTable part;
            if (auto error = part.Add(*text, file)) return error;
            for (const auto& [id, value] : part.texts_) {
                if (auto [at, added] = seenIn.emplace(id, file); !added) {
                    return file + ": \"" + id + "\" is already written in " + at->second;
                }
                texts_[id] = value;
            }
            return std::nullopt;
        };
        if (auto error = readChecked(main)) return error;
        for (const auto& area : resources.List("Text/" + std::string(name))) {
            if (auto error = readChecked(area + ".json")) return error;
        }
        return std::nullopt;
    };
    if (auto error = readLanguage(kDefaultLanguage)) return error;
    if (language != kDefaultLanguage) {
        // The name becomes part of a path, so it must pass the id rules: "../x" holds a slash and
        // is refused. The English texts are already loaded by then and stay.
        if (!ValidId(language)) return "no language \"" + std::string(language) + "\"";
        return readLanguage(language);
    }
    return std::nullopt;
}

bool TextTable::Has(std::string_view id) const { return texts_.find(id) != texts_.end(); }

// The reference points into texts_ or reported_, and Load clears both, so do not hold it across a
// Load. Although const, a miss writes to reported_.
const std::string& TextTable::Get(std::string_view id) const {
    if (auto it = texts_.find(id); it != texts_.end()) return it->second;
    auto [at, added] = reported_.emplace(id);
    if (added) Log::Warning("text: no text \"" + std::string(id) + "\" in " + fileName_ + ", showing its id");
    return *at;
}

std::string TextTable::Format(std::string_view id, std::initializer_list<std::string_view> arguments) const {
    return Fill(Get(id), arguments);
}

std::string TextTable::Fill(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Doubled braces are taken before places, so "{{0}}" gives "{0}" and not the first
        // argument.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = text.find('}', i);
            std::size_t index = 0;
            // A place has one or two digits: in "{12}" the braces are 3 apart and the index is 12,
            // while "{}", "{123}" and "{a}" are copied as written.
            bool number = close != std::string_view::npos && close > i + 1 && close - i <= 3;
            for (std::size_t k = i + 1; number && k < close; ++k) {
                if (text[k] < '0' || text[k] > '9') number = false;
                else index = index * 10 + static_cast<std::size_t>(text[k] - '0');
            }
            if (number && index < arguments.size()) {
                // Goes straight to the output and is not scanned again, so braces inside an
                // argument stay as they are.
                out += *(arguments.begin() + index);
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace sv
