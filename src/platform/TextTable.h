#pragma once
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sv {

class Resources;

// Every text a player reads, by id, from Resources/Text/<language>.json (a flat object of id to
// text), so the game can be translated without touching code. A language other than English
// is laid over the English table, so an id it has not translated yet still reads in English.
// Reached as a service (`world.services().Get<TextTable>()`); the engine registers its own.
//
// A text may hold numbered places, "{0}", "{1}", filled by Format in the order given: a
// translation can move them round the sentence. "{{" and "}}" are a literal brace.
class TextTable {
public:
    static constexpr std::string_view kServiceName = "TextTable";
    static constexpr std::string_view kDefaultLanguage = "en";

    // Reads Text/en.json and the area files in Text/en/, then, for another language, its own
    // main table and area files over them. An id written twice within one language is refused.
    // The error names the file and the id; the table keeps whatever read before the damage.
    std::optional<std::string> Load(const Resources& resources, std::string_view language = kDefaultLanguage);
    // One table's text (tests, and Load itself); later texts replace earlier ones with the same id.
    std::optional<std::string> Add(std::string_view jsonText, std::string_view fileName);

    bool Has(std::string_view id) const;
    // The text, or the id itself (logged once) so a missing entry shows on screen as what it is.
    const std::string& Get(std::string_view id) const;
    // The text with its places filled; a place with no argument stays as written.
    std::string Format(std::string_view id, std::initializer_list<std::string_view> arguments) const;
    static std::string Fill(std::string_view text, std::initializer_list<std::string_view> arguments);

    const std::string& language() const { return language_; }
    std::size_t size() const { return texts_.size(); }
    // Where the table came from, for the errors of files that name its ids.
    const std::string& fileName() const { return fileName_; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    mutable std::set<std::string, std::less<>> reported_;
    std::string language_{kDefaultLanguage};
    std::string fileName_{"Text/en.json"};
};

}  // namespace sv
