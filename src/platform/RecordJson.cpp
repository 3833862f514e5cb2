/*
 * Carries records between JSON text and game data through one field-visiting interface, so a
 * single description of a record can serve both directions. Reading checks the text's size and
 * nesting, parses it, then lets a JsonReader hand each requested member to its field; nested
 * objects and list elements get readers of their own, one level deeper and with a longer path. A
 * problem found on the way is thrown as ReadError and turned into a returned message at the entry
 * points. Writing runs the visit with a JsonWriter, which builds an ordered document and prints
 * it.
 */
#include "platform/RecordJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/JsonInternal.h"

namespace sv {
namespace {

using nlohmann::json;
using ordered = nlohmann::ordered_json;

// Unwinds out of any depth of nested visits in one step. It does not derive from std::exception,
// so each entry point that starts a reader has to catch it by this type.
struct ReadError {
    std::string message;
};

// Extends an error path: "camera" and "zoom" give "camera.zoom". An empty name adds nothing, which
// keeps a list element's path at "points[2]" when the element itself is the value.
std::string Join(const std::string& path, std::string_view name) {
    if (name.empty()) return path;
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// "#rrggbb" or "#rrggbbaa", hex digits in either case.
bool HexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    // Each pass takes one pair of digits into one channel: "#ff8000" gives 1, 128/255 and 0, and
    // alpha keeps its preset 1. The length test above guarantees that every pair is complete, and
    // out is assigned only after all digits have passed.
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int byte = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char c = text[j];
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return false;
            byte = byte * 16 + digit;
        }
        parts[k] = static_cast<float>(byte) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// Reads from a JSON object; a missing member leaves the field as it is.
class JsonReader final : public FieldVisitor {
public:
    JsonReader(const json& node, std::string path, const RecordJson::Options& options, std::size_t depth)
        : node_(node), path_(std::move(path)), options_(options), depth_(depth) {}

    bool IsReading() const override { return true; }

    // Reads through 64 bits first so that a value such as 3000000000 is reported instead of being
    // cut down to 32 bits.
    void Field(std::string_view name, int& value) override {
        if (const json* v = Member(name)) {
            std::int64_t wide = 0;
            if (ReadInteger(*v, name, wide)) {
                if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
                    Fail(name, "is out of range for a 32-bit integer");
                } else {
                    value = static_cast<int>(wide);
                }
            }
        }
    }
    void Field(std::string_view name, std::int64_t& value) override {
        if (const json* v = Member(name)) ReadInteger(*v, name, value);
    }
    void Field(std::string_view name, float& value) override {
        if (const json* v = Member(name)) {
            if (v->is_number()) value = ToFloat(*v, name);
            else Mismatch(name, "a number");
        }
    }
    void Field(std::string_view name, bool& value) override {
        if (const json* v = Member(name)) {
            if (v->is_boolean()) value = v->get<bool>();
            else if (v->is_number_integer()) value = v->get<std::int64_t>() != 0;
            else Mismatch(name, "true or false");
        }
    }
    void Field(std::string_view name, std::string& value) override {
        if (const json* v = Member(name)) {
            if (v->is_string()) value = v->get<std::string>();
            else if (v->is_null()) value.clear();
            else Mismatch(name, "a string");
        }
    }
    void Field(std::string_view name, Vec2& value) override {
        if (const json* v = Member(name)) {
            if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
                value = {PartOf((*v)[0], name), PartOf((*v)[1], name)};
            } else if (v->is_object() && v->contains("x") && v->contains("y") && (*v)["x"].is_number() &&
                       (*v)["y"].is_number()) {
                value = {PartOf((*v)["x"], name), PartOf((*v)["y"], name)};
            } else {
                Mismatch(name, "[x, y]");
            }
        }
    }
    void Field(std::string_view name, Color& value) override {
        if (const json* v = Member(name)) {
            if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
                // Parts are gathered in a local array, so a bad one leaves the colour unchanged;
                // with three numbers alpha stays 1.
                float c[4] = {1, 1, 1, 1};
                for (std::size_t i = 0; i < v->size(); ++i) {
                    if (!(*v)[i].is_number()) return Mismatch(name, "[r, g, b, a]");
                    c[i] = PartOf((*v)[i], name);
                }
                value = {c[0], c[1], c[2], c[3]};
            } else if (v->is_string() && HexColor(v->get<std::string>(), value)) {
                // Designers copy colours from the palettes, which are written "#rrggbb".
            } else {
                Mismatch(name, "[r, g, b, a] or \"#rrggbb\" / \"#rrggbbaa\"");
            }
        }
    }
    void Object(std::string_view name, const std::function<void(FieldVisitor&)>& body) override {
        if (const json* v = Member(name)) {
            if (!v->is_object()) return Mismatch(name, "an object");
            if (depth_ + 1 > options_.maxDepth) throw ReadError{Join(path_, name) + ": nested too deeply"};
            JsonReader inner(*v, Join(path_, name), options_, depth_ + 1);
            body(inner);
            // Has to come after the body, because only then does the inner reader know which names
            // were asked for.
            inner.CheckUnknown();
        }
    }
    // A missing member leaves the list alone, while an empty JSON array resizes it to zero.
    void List(std::string_view name, ListAccess& list) override {
        if (const json* v = Member(name)) ReadListValue(*v, Join(path_, name), list);
    }

    void ReadListValue(const json& v, const std::string& path, ListAccess& list) {
        if (!v.is_array()) throw ReadError{path + ": expected a list"};
        if (v.size() > options_.maxListSize) throw ReadError{path + ": list too long"};
        if (depth_ + 1 > options_.maxDepth) throw ReadError{path + ": nested too deeply"};
        // The list takes its new size before any element is read, so an error in a later element
        // leaves the resized list with the earlier elements already filled in.
        list.Resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // An element is read as the single unnamed member of a wrapper.
            JsonReader element(v[i], path + "[" + std::to_string(i) + "]", options_, depth_ + 1);
            element.elementMode_ = true;
            list.VisitElement(i, element);
        }
    }

    // Compares the object's members with the names the body asked for, so a misspelt field is
    // reported instead of ignored. If a body asks for x and y under "camera" and the file also
    // holds z, the error is "camera.z: unknown field". A field that a body visits only under some
    // condition counts as unknown whenever it is skipped.
    void CheckUnknown() const {
        if (!options_.strict || elementMode_ || !node_.is_object()) return;
        for (auto it = node_.begin(); it != node_.end(); ++it) {
            bool known = false;
            for (const std::string& seen : visited_) {
                if (seen == it.key()) { known = true; break; }
            }
            if (!known) throw ReadError{Join(path_, it.key()) + ": unknown field"};
        }
    }

private:
    // In element mode the node itself is the value (an empty name selects it).
    const json* Member(std::string_view name) {
        // This test comes first because a plain element, such as a number in a list, is not an
        // object and would be refused by the checks below.
        if (elementMode_ && name.empty()) return &node_;
        if (elementMode_) {
            // A record inside a list: its fields are members of the element object.
            if (!node_.is_object()) throw ReadError{path_ + ": expected an object"};
        } else if (!node_.is_object()) {
            throw ReadError{(path_.empty() ? std::string("document") : path_) + ": expected an object"};
        }
        // The name is noted before the lookup and whether or not it is found; CheckUnknown only
        // needs to know what was asked for. The returned pointer refers into the parsed document
        // and copies nothing.
        if (options_.strict) visited_.emplace_back(name);
        auto it = node_.find(std::string(name));
        if (it == node_.end()) {
            if (options_.complete) Fail(name, "is missing");
            return nullptr;
        }
        return &*it;
    }
    bool ReadInteger(const json& v, std::string_view name, std::int64_t& out) {
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
            // Read as signed it would wrap round to a small or negative number.
            Fail(name, "is out of range for a 64-bit integer");
            return false;
        }
        if (v.is_number_integer()) {
            out = v.get<std::int64_t>();
            return true;
        }
        if (v.is_number_float()) {
            double d = v.get<double>();
            // The limits lie just inside the 64-bit range of about 9.223e18, since converting a
            // larger double to an integer is undefined behaviour. Within them, 3.9 becomes 3 and
            // -3.9 becomes -3.
            if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) {
                Fail(name, "is not a finite number");
                return false;
            }
            out = static_cast<std::int64_t>(d);  // truncates toward zero, as the game's conversions do
            return true;
        }
        Mismatch(name, "an integer");
        return false;
    }
    // A number beyond the float range has no float value. Strict readers (templates, level
    // objects) refuse it: an infinite position or size reaches the physics, which stops the
    // program. Lenient ones (tables, saves) keep the infinity the number stands for, so the
    // table's own checks drop just that record and keep the rest.
    float ToFloat(const json& v, std::string_view name) {
        const double d = v.get<double>();
        if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) return static_cast<float>(d);
        if (options_.strict) Fail(name, "is out of range for a 32-bit float");
        return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    // A part of a vector or colour: no table check looks inside those, and an infinite part has
    // no JSON form to be saved in, so every reader refuses it.
    float PartOf(const json& v, std::string_view name) {
        const float f = ToFloat(v, name);
        if (!std::isfinite(f)) Fail(name, "is out of range for a 32-bit float");
        return f;
    }
    void Mismatch(std::string_view name, const char* expected) {
        Fail(name, std::string("expected ") + expected);
    }
    // Always throws, and so does Mismatch through it. The returns that follow such calls are
    // therefore not reached, and a field whose value is refused keeps what it held.
    void Fail(std::string_view name, const std::string& why) {
        std::string where = Join(path_, name);
        throw ReadError{(where.empty() ? std::string("value") : where) + ": " + why};
    }

    // The node and the options are held by reference, so both must outlive the reader. Readers
    // here are locals used only during the visit.
    const json& node_;
    std::string path_;
    const RecordJson::Options& options_;
    std::size_t depth_;
    bool elementMode_ = false;
    std::vector<std::string> visited_;
};

// Writes into an ordered JSON object so members keep their declared order.
class JsonWriter final : public FieldVisitor {
public:
    explicit JsonWriter(ordered& node) : node_(node) {}
    bool IsReading() const override { return false; }

    void Field(std::string_view name, int& value) override { Put(name, value); }
    void Field(std::string_view name, std::int64_t& value) override { Put(name, value); }
    void Field(std::string_view name, float& value) override {
        // Non-finite floats have no JSON form; write 0 rather than an invalid document. A float
        // goes out in its shortest exact form (0.2, not 0.20000000298023224) so tables stay readable.
        if (!std::isfinite(value)) return Put(name, 0.0);
        // to_chars writes no terminating zero, so the text is bounded by result.ptr. Reading it
        // back as a double gives the one closest to the short decimal, which the JSON printer then
        // writes as 0.2.
        char text[32];
        auto result = std::to_chars(text, text + sizeof text, value);
        Put(name, std::strtod(std::string(text, result.ptr).c_str(), nullptr));
    }
    void Field(std::string_view name, bool& value) override { Put(name, value); }
    void Field(std::string_view name, std::string& value) override { Put(name, value); }
    // As for a single float: a part with no JSON form goes out as 0, never as null.
    void Field(std::string_view name, Vec2& value) override { Put(name, ordered::array({Part(value.x), Part(value.y)})); }
    void Field(std::string_view name, Color& value) override {
        Put(name, ordered::array({Part(value.r), Part(value.g), Part(value.b), Part(value.a)}));
    }
    void Object(std::string_view name, const std::function<void(FieldVisitor&)>& body) override {
        // Starts as an object rather than null, so a body that writes no fields still produces {}.
        ordered inner = ordered::object();
        JsonWriter writer(inner);
        body(writer);
        Put(name, std::move(inner));
    }
    void List(std::string_view name, ListAccess& list) override { Put(name, WriteListValue(list)); }

    static ordered WriteListValue(ListAccess& list) {
        ordered array = ordered::array();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            // Starts as null and takes its form from the visit: an unnamed value replaces it
            // whole, and a first named field turns it into an object.
            ordered element;
            JsonWriter writer(element);
            writer.elementMode_ = true;
            list.VisitElement(i, writer);
            array.push_back(std::move(element));
        }
        return array;
    }

private:
    static float Part(float v) { return std::isfinite(v) ? v : 0.0f; }
    template <class V>
    void Put(std::string_view name, V&& value) {
        if (elementMode_ && name.empty()) {
            node_ = ordered(std::forward<V>(value));
        } else {
            if (!node_.is_object()) node_ = ordered::object();
            // Writing the same name twice replaces the earlier value and keeps its position.
            node_[std::string(name)] = ordered(std::forward<V>(value));
        }
    }

    ordered& node_;
    bool elementMode_ = false;
};

// The limits are applied before parsing, so a refused text never builds a document. An empty
// result means success, here and in the other functions that return an optional message.
std::optional<std::string> Parse(std::string_view text, const RecordJson::Options& options, json& out) {
    if (auto refused = RecordJson::CheckBounds(text, options.maxTextBytes, options.maxNesting)) return refused;
    try {
        out = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        return std::string("invalid JSON: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace

namespace json_internal {

// Starts at depth 0 with an empty path, so a field of the root is reported by its bare name.
// Fields are assigned as they are visited: after an error, those read earlier keep their new
// values, and a caller that needs all or nothing should read into a temporary record.
std::optional<std::string> ReadInto(const json& value, const RecordJson::Body& body, const RecordJson::Options& options) {
    try {
        JsonReader reader(value, {}, options, 0);
        body(reader);
        reader.CheckUnknown();
    } catch (const ReadError& e) {
        return e.message;
    } catch (const json::exception& e) {
        return std::string("invalid JSON: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace json_internal

std::optional<std::string> RecordJson::Read(std::string_view text, const Body& body, const Options& options) {
    json value;
    if (auto error = Parse(text, options, value)) return error;
    return json_internal::ReadInto(value, body, options);
}

std::optional<std::string> RecordJson::ReadList(std::string_view text, ListAccess& list, const Options& options) {
    json value;
    if (auto error = Parse(text, options, value)) return error;
    try {
        JsonReader reader(value, {}, options, 0);
        // The root itself is the list, so it is passed straight in under the path "list"; a bad
        // name in the third element is reported as "list[2].name".
        reader.ReadListValue(value, "list", list);
    } catch (const ReadError& e) {
        return e.message;
    }
    return std::nullopt;
}

std::optional<std::string> RecordJson::CheckBounds(std::string_view text, std::size_t maxBytes,
                                                   std::size_t maxNesting) {
    // Whole mebibytes are shortened, so 2097152 prints as "2 MiB", while 1572864 stays "1572864
    // bytes".
    auto size = [](std::size_t bytes) {
        return bytes >= (1u << 20) && bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB"
                                                              : std::to_string(bytes) + " bytes";
    };
    if (text.size() > maxBytes) {
        return "the text is " + std::to_string(text.size()) + " bytes, more than the " + size(maxBytes) + " allowed";
    }
    // Brackets inside strings do not count. Up to the first syntax error this follows the
    // parser's own nesting exactly, and the parser stops there.
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counts brackets open at the same time, not brackets in total: with a limit of 2,
            // "[[],[]]" passes and "[[[" is refused at its third bracket.
            if (++depth > maxNesting) return "the text nests more than " + std::to_string(maxNesting) + " deep";
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

std::string RecordJson::Write(const Body& body, bool pretty) {
    ordered out = ordered::object();
    JsonWriter writer(out);
    body(writer);
    // A string that is not valid UTF-8 makes dump throw, and the exception passes on to the
    // caller.
    return pretty ? out.dump(4) : out.dump();
}

// The root is a bare array with no wrapping object, the form ReadList expects; an empty list gives
// [].
std::string RecordJson::WriteList(ListAccess& list, bool pretty) {
    ordered out = JsonWriter::WriteListValue(list);
    return pretty ? out.dump(4) : out.dump();
}

}  // namespace sv
