/*
 * Stores a run's input events by frame, turns them into a text file and back, and feeds them into
 * Input again. The text has a header, then one line per event, then a check line with a hash of
 * everything before it. Save writes what ToText builds; Load hands the file to FromText, which
 * verifies the hash before it parses and gives back either a whole replay or an error. ContentHash
 * uses the same hash over a folder of files.
 */
#include "platform/InputReplay.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMagic = "stormvale-replay";
// Files larger than this are not replays of ours.
constexpr std::uintmax_t kMostBytes = 256ull * 1024 * 1024;

// The 64-bit FNV-1a hash: each byte is xored in, then the state is multiplied. The state runs on
// between calls, so data fed in blocks gives the same result as data fed at once. It detects
// accidental changes and is no cryptographic seal.
struct Fnv {
    std::uint64_t h = 0xCBF29CE484222325ull;
    void Mix(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 0x100000001B3ull;
        }
    }
    void Mix(const std::string& s) { Mix(s.data(), s.size()); }
    std::string Hex() const {
        // Sixteen hex digits, padded with zeros, and the closing null.
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
        return buf;
    }
};

// Nine significant digits bring any float back exactly.
std::string F(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Packs the switches into one number, so fire with jump is 1 + 4 = 5. The bits are part of the
// file format and must match FromBits; moving one would change the meaning of files already
// written.
std::uint32_t ControlBits(const VirtualControls& c) {
    return (c.fire ? 1u : 0u) | (c.fireAimed ? 2u : 0u) | (c.jump ? 4u : 0u) | (c.grenade ? 8u : 0u) |
           (c.skill ? 16u : 0u) | (c.heal ? 32u : 0u) | (c.switchGun ? 64u : 0u) | (c.back ? 128u : 0u);
}

VirtualControls FromBits(std::uint32_t bits, Vec2 move, Vec2 aim) {
    VirtualControls c;
    c.move = move;
    c.fireAim = aim;
    c.fire = bits & 1u;
    c.fireAimed = bits & 2u;
    c.jump = bits & 4u;
    c.grenade = bits & 8u;
    c.skill = bits & 16u;
    c.heal = bits & 32u;
    c.switchGun = bits & 64u;
    c.back = bits & 128u;
    return c;
}

// Writes an event as a short kind and its numbers, in the order ParseEvent reads them. Space going
// down, for example, is "k 8 1", as Space has index 8 in Key. Reordering Key would therefore
// change what a recorded key means.
std::string EventText(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::TouchDown: return "td " + std::to_string(e.id) + " " + F(e.a.x) + " " + F(e.a.y);
        case T::TouchMove: return "tm " + std::to_string(e.id) + " " + F(e.a.x) + " " + F(e.a.y);
        case T::TouchUp: return "tu " + std::to_string(e.id) + " " + F(e.a.x) + " " + F(e.a.y);
        case T::Key: return "k " + std::to_string(e.id) + (e.down ? " 1" : " 0");
        case T::Pad:
            return "p " + F(e.a.x) + " " + F(e.a.y) + " " + F(e.b.x) + " " + F(e.b.y) + " " + std::to_string(e.buttons);
        case T::Scripted: {
            const VirtualControls& c = e.controls;
            return "s " + F(c.move.x) + " " + F(c.move.y) + " " + F(c.fireAim.x) + " " + F(c.fireAim.y) + " " +
                   std::to_string(ControlBits(c));
        }
        case T::ClearScripted: return "c";
        case T::AppPause: return e.down ? "z 1" : "z 0";
    }
    return "c";
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Reads "<kind> <numbers...>" after the frame number; false on anything else.
bool ParseEvent(std::istringstream& in, InputEvent& e) {
    using T = InputEvent::Type;
    std::string kind;
    if (!(in >> kind)) return false;
    if (kind == "td" || kind == "tm" || kind == "tu") {
        e.type = kind == "td" ? T::TouchDown : kind == "tm" ? T::TouchMove : T::TouchUp;
        if (!(in >> e.id >> e.a.x >> e.a.y) || !Finite(e.a)) return false;
    } else if (kind == "k") {
        int down = 0;
        e.type = T::Key;
        // The index must name a real key and the state must be exactly 0 or 1, so a bad line is
        // refused here instead of being dropped later by Input::Apply.
        if (!(in >> e.id >> down) || e.id < 0 || e.id >= static_cast<int>(Key::Count) || (down != 0 && down != 1)) {
            return false;
        }
        e.down = down == 1;
    } else if (kind == "p") {
        e.type = T::Pad;
        if (!(in >> e.a.x >> e.a.y >> e.b.x >> e.b.y >> e.buttons) || !Finite(e.a) || !Finite(e.b)) return false;
    } else if (kind == "s") {
        Vec2 move, aim;
        std::uint32_t bits = 0;
        e.type = T::Scripted;
        // Eight switches fill the bits up to 255; a higher number has a bit that FromBits does not
        // know.
        if (!(in >> move.x >> move.y >> aim.x >> aim.y >> bits) || !Finite(move) || !Finite(aim) || bits > 255u) {
            return false;
        }
        e.controls = FromBits(bits, move, aim);
    } else if (kind == "c") {
        e.type = T::ClearScripted;
    } else if (kind == "z") {
        int paused = 0;
        e.type = T::AppPause;
        if (!(in >> paused) || (paused != 0 && paused != 1)) return false;
        e.down = paused == 1;
    } else {
        return false;
    }
    // Anything left on the line makes it invalid: "k 8 1" is read, "k 8 1 5" is not.
    std::string rest;
    return !(in >> rest);
}

std::string RestOfLine(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    // Only the one space after the keyword goes, so values may contain spaces: "scene A B" gives
    // "A B".
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    return rest;
}

}  // namespace

void InputReplay::Record(std::uint64_t frame, const InputEvent& e) {
    // FromText refuses files with more events than this same limit, so a capped recording can
    // still be read back.
    if (entries.size() >= kMostEvents) return;  // a runaway recording stops growing
    entries.push_back({frame, e});
}

// Feeds in the events of one frame and returns where the next call should go on. Entries must be
// in frame order, as the loop stops at the first later one. Events of frames already past are
// stepped over without being applied: with entries at frames 3, 5 and 5, cursor 0 and frame 5, the
// first is skipped, both others are applied and 3 is returned.
std::size_t InputReplay::Apply(std::uint64_t frame, std::size_t cursor, Input& input) const {
    while (cursor < entries.size() && entries[cursor].frame <= frame) {
        if (entries[cursor].frame == frame) input.Apply(entries[cursor].event);
        ++cursor;
    }
    return cursor;
}

// The header comes before the events because FromText refuses header lines after them, and because
// the frame count has to be known before event frames can be checked against it.
std::string InputReplay::ToText() const {
    std::string body;
    body += std::string(kMagic) + " " + std::to_string(kFormatVersion) + "\n";
    body += "content " + content + "\n";
    body += "scene " + scene + "\n";
    body += "seed " + std::to_string(seed) + "\n";
    // A dash stands for a run without a set clock, so that zero ticks remains a valid value.
    body += "now " + (nowLocalTicks ? std::to_string(*nowLocalTicks) : std::string("-")) + "\n";
    for (const auto& [name, value] : flags) body += "flag " + name + " " + value + "\n";
    body += std::string("data ") + (freshData ? "fresh" : "existing") + "\n";
    body += "frames " + std::to_string(frames) + "\n";
    body += "exit " + std::to_string(exitCode) + "\n";
    body += "hash " + stateHash + "\n";
    for (const Entry& e : entries) body += std::to_string(e.frame) + " " + EventText(e.event) + "\n";
    Fnv check;
    // The hash covers the body with its last line break; FromText has to cut the text at exactly
    // the same place.
    check.Mix(body);
    return body + "check " + check.Hex() + "\n";
}

std::optional<InputReplay> InputReplay::FromText(const std::string& text, std::string& error) {
    // The check line seals everything above it: an edited or cut file is refused whole.
    const std::size_t checkAt = text.rfind("\ncheck ");
    if (checkAt == std::string::npos) {
        error = "not a complete replay file (no check line at the end)";
        return std::nullopt;
    }
    // The body keeps the line break that starts the match, as ToText hashed it too. The match is 7
    // characters long, so the hash itself begins at checkAt + 7.
    const std::string body = text.substr(0, checkAt + 1);
    std::string sealed = text.substr(checkAt + 7);
    while (!sealed.empty() && (sealed.back() == '\n' || sealed.back() == '\r')) sealed.pop_back();
    Fnv check;
    check.Mix(body);
    if (sealed != check.Hex()) {
        error = "the replay file was changed or damaged after it was written (its check does not match)";
        return std::nullopt;
    }

    InputReplay r;
    std::istringstream lines(body);
    std::string line;
    int lineNo = 0;
    bool sawMagic = false, sawFrames = false;
    std::uint64_t lastFrame = 0;
    // Puts the line number before the reason and returns the empty result, so a caller can write
    // "return fail(...)".
    auto fail = [&](const std::string& why) {
        error = "replay line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    std::vector<std::string> seen;  // header lines read so far: each once, all before the events
    while (std::getline(lines, line)) {
        ++lineNo;
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        // A leading digit marks an event line, since it begins with its frame number; header lines
        // begin with a word.
        const bool event = std::isdigit(static_cast<unsigned char>(word[0])) != 0;
        // A run can have several flags, so "flag" is the one header word that may repeat.
        if (sawMagic && !event && word != "flag") {
            if (std::find(seen.begin(), seen.end(), word) != seen.end()) return fail("\"" + word + "\" given twice");
            seen.push_back(word);
        }
        if (sawMagic && !event && !r.entries.empty()) return fail("\"" + word + "\" after the events");
        // The first line that is not blank must carry the format's name and version. Another
        // version is refused before any of its lines are interpreted.
        if (!sawMagic) {
            int version = 0;
            if (word != kMagic || !(in >> version)) return fail("not a replay file");
            if (version != kFormatVersion) {
                return fail("replay format " + std::to_string(version) + ", this build reads format " +
                            std::to_string(kFormatVersion));
            }
            sawMagic = true;
            continue;
        }
        if (word == "content") {
            in >> r.content;
        } else if (word == "scene") {
            r.scene = RestOfLine(in);
        } else if (word == "seed") {
            if (!(in >> r.seed)) return fail("seed needs a whole number");
        } else if (word == "now") {
            std::string v;
            in >> v;
            if (v != "-") {
                char* end = nullptr;
                long long ticks = std::strtoll(v.c_str(), &end, 10);
                // The whole word has to be a number: for "12x" the conversion stops at "x", which
                // is not the end of the text.
                if (v.empty() || *end != '\0') return fail("now needs clock ticks or -");
                r.nowLocalTicks = ticks;
            }
        } else if (word == "flag") {
            std::string name;
            if (!(in >> name) || name.rfind("--", 0) != 0) return fail("flag needs a --name and a value");
            r.flags[name] = RestOfLine(in);
        } else if (word == "data") {
            std::string v;
            in >> v;
            if (v != "fresh" && v != "existing") return fail("data is fresh or existing");
            r.freshData = v == "fresh";
        } else if (word == "frames") {
            if (!(in >> r.frames) || r.frames > kMostFrames) return fail("frames needs a whole number of a sane size");
            sawFrames = true;
        } else if (word == "exit") {
            if (!(in >> r.exitCode)) return fail("exit needs a whole number");
        } else if (word == "hash") {
            in >> r.stateHash;
        } else if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) {
            char* end = nullptr;
            unsigned long long frame = std::strtoull(word.c_str(), &end, 10);
            // Equal frames are accepted because one frame can hold several events: after frame 7,
            // another 7 is fine and 6 is refused. Apply relies on this order.
            if (*end != '\0' || frame < lastFrame || (sawFrames && frame > r.frames)) {
                return fail("event frames must rise and stay within the run");
            }
            if (r.entries.size() >= kMostEvents) return fail("too many events");
            Entry e;
            e.frame = frame;
            if (!ParseEvent(in, e.event)) return fail("unreadable event \"" + line + "\"");
            lastFrame = frame;
            r.entries.push_back(e);
        } else {
            return fail("unknown line \"" + word + "\"");
        }
    }
    if (!sawMagic) {
        error = "not a replay file";
        return std::nullopt;
    }
    // Scene and frame count are required; other header lines may be absent and leave their fields
    // at the defaults.
    if (!sawFrames || r.scene.empty()) {
        error = "replay file has no scene or frame count";
        return std::nullopt;
    }
    return r;
}

// Writes to a temporary file beside the target and renames it once complete, so a write that fails
// half way leaves an earlier replay at the path untouched.
bool InputReplay::Save(const std::string& path, std::string& error) const {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write the replay to " + path;
            return false;
        }
        out << ToText();
        // Flushing here brings out write errors, such as a full disk, while they can still stop
        // the rename. The block then closes the stream, as some systems will not rename an open
        // file.
        if (!out.flush()) {
            error = "cannot write the replay to " + path;
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write the replay to " + path + ": " + ec.message();
        return false;
    }
    return true;
}

std::optional<InputReplay> InputReplay::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read the replay " + path;
        return std::nullopt;
    }
    // The size is checked first because the next step reads the whole file into memory.
    if (size > kMostBytes) {
        error = "the replay " + path + " is too large to be one";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto r = FromText(text, error);
    // FromText knows only the text, so the path is added to its message here.
    if (!r) error = path + ": " + error;
    return r;
}

std::string InputReplay::ContentHash(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directories are listed in no fixed order, and the hash depends on order, so the paths are
    // sorted first.
    std::sort(files.begin(), files.end());
    Fnv h;
    std::vector<char> buffer(1 << 16);
    for (const fs::path& p : files) {
        // The path relative to the folder, with forward slashes, is hashed too. Renaming a file
        // therefore changes the result, while moving the whole folder does not.
        h.Mix(fs::relative(p, folder, ec).generic_string());
        std::ifstream in(p, std::ios::binary);
        // The last block is usually short, which makes the read fail though bytes arrived, hence
        // the count. A file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
            h.Mix(buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
    }
    return h.Hex();
}

}  // namespace sv
