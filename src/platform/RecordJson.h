#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FieldVisitor.h"

namespace sv {

// JSON for plain records, through their Reflect function. Members are written in declared
// order with pretty output; reading accepts any layout and member order, ignores members it
// does not know and leaves missing ones as they were.
class RecordJson {
public:
    using Body = std::function<void(FieldVisitor&)>;

    // Strict reading (templates, level objects): unknown members and wrong types are errors.
    struct Options {
        bool strict = false;
        // Every member the record reads must be in the text (shipped files, where a missing
        // member is damage rather than a default).
        bool complete = false;
        // Bounds against hostile input.
        std::size_t maxDepth = 64;  // nested records and lists
        std::size_t maxListSize = 1u << 20;
        // The text as a whole, checked before parsing: the parsed document is copied and
        // printed by recursive code, so no text may nest without end, whatever the record reads.
        std::size_t maxTextBytes = 8u << 20;
        std::size_t maxNesting = 128;  // brackets and braces, one inside the other
    };

    // Why a JSON text is refused before parsing (larger than maxBytes, or brackets and braces
    // nested more than maxNesting deep), or nothing. Cheap: one pass, no allocation. The
    // engine's readers of outside JSON call it first (TiledMap counts depth while parsing).
    static std::optional<std::string> CheckBounds(std::string_view text, std::size_t maxBytes, std::size_t maxNesting);

    // Returns an error message, or nothing on success.
    static std::optional<std::string> Read(std::string_view text, const Body& body, const Options& options);
    static std::optional<std::string> Read(std::string_view text, const Body& body) {
        return Read(text, body, Options{});
    }
    // A top-level JSON array read into a list.
    static std::optional<std::string> ReadList(std::string_view text, ListAccess& list, const Options& options);
    static std::optional<std::string> ReadList(std::string_view text, ListAccess& list) {
        return ReadList(text, list, Options{});
    }

    static std::string Write(const Body& body, bool pretty = true);
    static std::string WriteList(ListAccess& list, bool pretty = true);

    template <Reflectable T>
    static std::optional<std::string> FromJson(std::string_view text, T& record) {
        return Read(text, [&record](FieldVisitor& v) { record.Reflect(v); });
    }
    template <Reflectable T>
    static std::string ToJson(T& record, bool pretty = true) {
        return Write([&record](FieldVisitor& v) { record.Reflect(v); }, pretty);
    }
    template <class T>
    static std::optional<std::string> ListFromJson(std::string_view text, std::vector<T>& items) {
        detail::VectorAccess<T> access(items);
        return ReadList(text, access);
    }
    template <class T>
    static std::string ListToJson(std::vector<T>& items, bool pretty = true) {
        detail::VectorAccess<T> access(items);
        return WriteList(access, pretty);
    }
};

}  // namespace sv
