/*
 * Checks a JSON list of steps in full when it is loaded, then plays it against the running engine
 * one frame at a time. CheckStep and CheckCondition decide whether a script is accepted. Tick acts
 * on the step at `index` and asks Eval and EvalPref about the game's state. What must last from
 * one frame to the next, such as the position in the list, the start times and the phase of a tap,
 * lives in Impl. A new kind of step needs its name in kStepKinds, a check in CheckStep and a
 * branch in Tick.
 */
#include "platform/AutomationDriver.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <limits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/DeviceInput.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RecordJson.h"
#include "platform/Renderer.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"

namespace sv {
namespace {

using nlohmann::json;

// One id for both TouchDown and TouchUp of a press step, so the lift belongs to the touch that
// began it.
constexpr int kScriptTouchId = 9001;
// Real seconds an "until" step waits when it gives no "timeout" of its own.
constexpr double kDefaultTimeout = 30.0;
// The outermost condition is depth 0, so a chain reaching depth 16 passes and depth 17 is refused.
constexpr int kMaxConditionDepth = 16;
// Scripts are copied and printed by recursive code; these keep any text far from the stack's
// end while leaving room for the deepest condition allowed (two levels of JSON per level).
constexpr std::size_t kMaxScriptBytes = 1u << 20;
// The outermost condition object sits at JSON level 4 (script, step list, step, condition) and
// each "all" or "any" adds two, so depth 16 is level 36, or 37 with a position range. Raising
// kMaxConditionDepth far enough means raising this too.
constexpr std::size_t kMaxNesting = 64;

// StepKind tries these in order and the first one a step contains names its kind: a step holding
// both "wait" and "log" is a wait.
const char* const kStepKinds[] = {"wait", "wait_real", "until", "expect", "press", "input", "key", "pad",
                                  "set_pref", "screenshot", "log", "quit"};

// The script's pad, by the names scripts use; its buttons and axes are numbered in SDL's
// controller order, which is how the virtual controller maps them.
const char* const kPadButtons[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick",
                                   "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
// The place in the list is the axis number handed to SDL, LeftX being 0 and TriggerRight 5, so
// reordering it would move the wrong stick.
const char* const kPadAxes[] = {"LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};
// Taken from the table (15 now) so the virtual pad's button count and mask follow when a name is
// added.
constexpr int kPadButtonCount = static_cast<int>(std::size(kPadButtons));
// Likewise 6 axes, from the table.
constexpr int kPadAxisCount = static_cast<int>(std::size(kPadAxes));

// Exact, case-sensitive match; -1 when the name is not in the table. ReadDeviceStep refuses on -1,
// which is why SetPad can use the result as it comes.
template <std::size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) return static_cast<int>(i);
    }
    return -1;
}

// Joins the names as "A, B, X" so that an error can show what would have been accepted.
template <std::size_t N>
std::string NameList(const char* const (&names)[N]) {
    std::string out;
    for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// What a key or pad step does, read from either of its forms.
struct DeviceStep {
    // A key name for DeviceInput::KeyCodeByName, or an entry of kPadButtons or kPadAxes.
    std::string name;  // the key, button or axis
    // Chooses which table `name` is looked up in and whether `value` matters.
    bool axis = false;
    // How far the axis is pushed, from -1 to 1; a button or key ignores it.
    double value = 1.0;
    // Real seconds between down and up; 0 is a tap, released on the next tick.
    double hold = 0.0;
};

// Returns an empty string when the step is good, otherwise the reason. CheckStep calls it at load
// only for that answer, and Tick calls it again for the values, so what is checked and what is
// played come from the same reading. On an error `out` may be partly filled.
std::string ReadDeviceStep(const std::string& kind, const json& v, DeviceStep& out) {
    const char* nameField = kind == "key" ? "name" : "button";
    if (v.is_string()) {
        out.name = v.get<std::string>();
    } else if (v.is_object()) {
        // Refuses unknown fields by name: a misspelt "hold" would otherwise turn a long press into
        // a tap without a word.
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& k = it.key();
            const bool known = k == nameField || k == "hold" || (kind == "pad" && (k == "axis" || k == "value"));
            if (!known) return "unknown field \"" + k + "\"";
        }
        // The mere presence of "axis" makes it an axis step; whether it holds a usable name is
        // tested below.
        out.axis = kind == "pad" && v.contains("axis");
        const char* field = out.axis ? "axis" : nameField;
        if (out.axis && v.contains(nameField)) return "a pad step names a button or an axis, not both";
        if (!v.contains(field) || !v[field].is_string()) return std::string("needs \"") + field + "\" with a name";
        out.name = v[field].get<std::string>();
        if (v.contains("hold")) {
            // The type test has to come first, because get<double>() throws on a string; the short
            // circuit keeps it from being reached.
            if (!v["hold"].is_number() || v["hold"].get<double>() < 0 || v["hold"].get<double>() > 3600)
                return "hold needs seconds from 0 to 3600";
            out.hold = v["hold"].get<double>();
        }
        if (out.axis) {
            // An axis has no default push, so the 1.0 in DeviceStep never stands in for a "value"
            // left out.
            if (!v.contains("value") || !v["value"].is_number() || std::fabs(v["value"].get<double>()) > 1.0)
                return "an axis needs a value from -1 to 1";
            out.value = v["value"].get<double>();
        } else if (v.contains("value")) {
            return "value is for an axis";
        }
    } else {
        return kind == "key" ? "needs a key name or {\"name\", \"hold\"}"
                             : "needs a button name or {\"button\" or \"axis\", \"value\", \"hold\"}";
    }
    std::string why;
    if (kind == "key") {
        // A code of zero counts as an unknown name, and `why` carries the reason back.
        if (!DeviceInput::KeyCodeByName(out.name, why)) return why;
    } else if (out.axis) {
        if (IndexOf(kPadAxes, out.name) < 0) return "no pad axis \"" + out.name + "\" (" + NameList(kPadAxes) + ")";
    } else if (IndexOf(kPadButtons, out.name) < 0) {
        return "no pad button \"" + out.name + "\" (" + NameList(kPadButtons) + ")";
    }
    return {};
}

// Empty for anything that is not an object or has no known kind. CheckStep turns that into a load
// error, so Tick meets only known kinds.
std::string StepKind(const json& step) {
    if (!step.is_object()) return {};
    for (const char* k : kStepKinds) {
        if (step.contains(k)) return k;
    }
    return {};
}

// Validates a condition's shape so a typo fails at load, not an hour into a soak run.
std::string CheckCondition(const json& c, int depth) {
    // Tested before going deeper, so the recursion here is bounded, and with it the one in Eval,
    // which walks the same accepted tree.
    if (depth > kMaxConditionDepth) return "condition nested too deeply";
    if (!c.is_object()) return "a condition must be an object";
    // With both present "all" wins and "any" is not looked at; Eval picks in the same order. An
    // empty list is accepted: "all" of nothing holds, "any" of nothing does not.
    if (c.contains("all") || c.contains("any")) {
        const json& list = c.contains("all") ? c["all"] : c["any"];
        if (!list.is_array()) return "\"all\"/\"any\" needs a list";
        for (const json& sub : list) {
            std::string e = CheckCondition(sub, depth + 1);
            if (!e.empty()) return e;
        }
        return {};
    }
    if (c.contains("scene")) return c["scene"].is_string() ? "" : "\"scene\" needs a name";
    if (c.contains("pref")) {
        if (!c["pref"].is_string()) return "\"pref\" needs a key";
        // A key with nothing to compare it with would hold whatever the store contained, so at
        // least one comparison is required.
        if (!c.contains("equals") && !c.contains("at_least") && !c.contains("at_most"))
            return "\"pref\" needs equals, at_least or at_most";
        if ((c.contains("at_least") && !c["at_least"].is_number()) || (c.contains("at_most") && !c["at_most"].is_number()))
            return "at_least and at_most need numbers";
        return {};
    }
    if (c.contains("active")) return c["active"].is_string() ? "" : "\"active\" needs a name";
    if (c.contains("inactive")) return c["inactive"].is_string() ? "" : "\"inactive\" needs a name";
    if (c.contains("text")) {
        if (!c["text"].is_string()) return "\"text\" needs a name";
        if (!(c.contains("equals") && c["equals"].is_string()) && !(c.contains("contains") && c["contains"].is_string()))
            return "\"text\" needs equals or contains with a string";
        return {};
    }
    if (c.contains("log_contains")) return c["log_contains"].is_string() ? "" : "\"log_contains\" needs a text";
    if (c.contains("position")) {
        if (!c["position"].is_string()) return "\"position\" needs a name";
        // Either axis may be left out and is then not tested, but one that is given must be a pair
        // of numbers, since Eval reads both ends without looking.
        for (const char* axis : {"x", "y"}) {
            if (!c.contains(axis)) continue;
            const json& r = c[axis];
            if (!r.is_array() || r.size() != 2 || !r[0].is_number() || !r[1].is_number())
                return std::string("\"") + axis + "\" needs [min, max]";
        }
        if (!c.contains("x") && !c.contains("y")) return "\"position\" needs x or y";
        return {};
    }
    return "unknown condition " + c.dump();
}

// Empty when the step is good. Tick reads waits, names and exit codes with plain get calls, which
// throw on a wrong type, so the types have to be settled here.
std::string CheckStep(const json& step) {
    std::string kind = StepKind(step);
    if (kind.empty()) return "unknown step " + step.dump();
    const json& v = step[kind];
    // Zero is allowed and is done in the frame it starts.
    if (kind == "wait" || kind == "wait_real") return v.is_number() && v.get<double>() >= 0 ? "" : "needs seconds >= 0";
    if (kind == "until" || kind == "expect") {
        if (kind == "until" && step.contains("timeout") && !step["timeout"].is_number()) return "timeout needs seconds";
        return CheckCondition(v, 0);
    }
    if (kind == "press" || kind == "screenshot" || kind == "log") return v.is_string() ? "" : "needs a text";
    if (kind == "quit") {
        // The system keeps only the low eight bits: 256 would end the run as a success.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 255) {
            return "needs an exit code from 0 to 255";
        }
        return {};
    }
    if (kind == "input") {
        if (!v.is_object()) return "needs an object of controls";
        static const char* const known[] = {"move", "fire", "jump", "grenade", "skill", "heal", "switch", "back"};
        // Only the names of the controls are checked here. In Tick a flag that is not a boolean
        // counts as not pressed, and a "move" that is not a pair of numbers falls back to
        // ReadVec's default.
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) return "unknown control \"" + it.key() + "\"";
        }
        if (step.contains("seconds") && !step["seconds"].is_number()) return "seconds needs a number";
        return {};
    }
    if (kind == "key" || kind == "pad") {
        DeviceStep unused;
        return ReadDeviceStep(kind, v, unused);
    }
    if (kind == "set_pref") {
        if (!v.is_object() || !v.contains("key") || !v["key"].is_string()) return "needs a key";
        // The store holds 32-bit values: a number it cannot hold is refused, not cut to fit.
        if (v.contains("int") && v["int"].is_number_integer()) {
            // The parser keeps non-negative integers as unsigned and negative ones as signed, and
            // each is compared in its own type so that a huge unsigned value cannot wrap into
            // range. 2147483647 and -2147483648 pass; 2147483648 is refused.
            const bool fits = v["int"].is_number_unsigned()
                                  ? v["int"].get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                                  : v["int"].get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                        v["int"].get<std::int64_t>() <= std::numeric_limits<int>::max();
            return fits ? "" : "\"int\" " + v["int"].dump() + " does not fit a 32-bit int";
        }
        if (v.contains("float") && v["float"].is_number()) {
            const double f = v["float"].get<double>();
            // The largest float is about 3.4e38, so 1e39 is a fine double but is refused here.
            const bool fits = std::isfinite(f) && std::fabs(f) <= std::numeric_limits<float>::max();
            return fits ? "" : "\"float\" " + v["float"].dump() + " is not a finite 32-bit float";
        }
        if (v.contains("string") && v["string"].is_string()) return {};
        return "needs an int, float or string value";
    }
    return {};
}

// Gives a default Vec2 for anything but a list of exactly two numbers, without an error.
Vec2 ReadVec(const json& v) {
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    return {};
}

}  // namespace

// What the driver remembers between ticks. The step fields are only meaningful together: `index`
// names the step, `stepStarted` says whether the start times and the phase belong to it yet.
struct AutomationDriver::Impl {
    ~Impl() {
        // After SDL has ended, its joysticks have gone with it.
        if (pad && SDL_WasInit(SDL_INIT_JOYSTICK)) {
            // The open handle is given up before the device under it is detached.
            SDL_JoystickClose(pad);
            SDL_JoystickDetachVirtual(padIndex);
        }
    }
    // Filled once by FromText after parsing and not changed afterwards, so Tick can hold
    // references into it.
    json steps;
    // Null until the first pad step; then kept open across later pad steps, so the game sees one
    // controller and not one per step.
    SDL_Joystick* pad = nullptr;
    // The device index SDL gave on attaching, needed again to detach it.
    int padIndex = -1;
    // Counts from 0; equal to steps.size() once every step is done.
    std::size_t index = 0;
    // False until Tick first meets the step at `index`, and cleared each time `index` moves on.
    bool stepStarted = false;
    // Game time at the step's first tick; "wait" counts from it.
    double startGame = 0.0;
    // Real time at the step's first tick, used by "wait_real", timeouts and held controls. Key and
    // pad steps set it again at the moment of pressing, so that `hold` does not include the frame
    // spent plugging in the pad.
    double startReal = 0.0;
    // Shared by press, key and pad steps: 0 is not yet down, 1 is down, 2 is lifted with one frame
    // left for the game to notice.
    int pressPhase = 0;
    // Where the finger went down. The lift uses the same point, even if the button has moved in
    // between.
    Vec2 pressPoint{};

    // The virtual controller the pad steps hold; plugged in at the first of them. The game
    // sees it arrive as a player's pad would, on the next frame's events.
    std::string PlugPad() {
        // Does nothing once the pad is open.
        if (pad) return {};
        // Starts the controller part of SDL only if nobody has, which a run without devices may
        // not have done.
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
            return std::string("cannot start SDL's controllers: ") + SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = static_cast<Uint16>(kPadAxisCount);
        desc.nbuttons = static_cast<Uint16>(kPadButtonCount);
        // One bit for each entry from 0 up: 6 axes give 63 and 15 buttons give 32767, telling SDL
        // that all of them exist.
        desc.axis_mask = (1u << kPadAxisCount) - 1u;
        desc.button_mask = (1u << kPadButtonCount) - 1u;
        desc.name = "Stormvale script pad";
        padIndex = SDL_JoystickAttachVirtualEx(&desc);
        if (padIndex < 0) return std::string("cannot plug in a virtual pad: ") + SDL_GetError();
        pad = SDL_JoystickOpen(padIndex);
        if (!pad) return std::string("cannot open the virtual pad: ") + SDL_GetError();
        return {};
    }
    // Needs an open pad and a name that ReadDeviceStep has accepted. Letting go puts an axis back
    // to 0 and releases a button.
    void SetPad(const DeviceStep& d, bool down) {
        if (d.axis) {
            const double v = down ? d.value : 0.0;
            // Scaling by 32767 keeps both ends inside a Sint16: 1 gives 32767, -1 gives -32767,
            // and 0.5 gives 16383.5, rounded to 16384.
            SDL_JoystickSetVirtualAxis(pad, IndexOf(kPadAxes, d.name), static_cast<Sint16>(std::lround(v * 32767.0)));
        } else {
            SDL_JoystickSetVirtualButton(pad, IndexOf(kPadButtons, d.name), down ? SDL_PRESSED : SDL_RELEASED);
        }
    }
    // Puts the event in SDL's queue. This does not touch the state SDL_GetKeyboardState reports,
    // so only code that reads events will see the key.
    static void PushKey(int code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&e);
    }

    GameObject* FindAny(Engine& e, const std::string& name) { return e.world().FindIncludingInactive(name); }

    // The object's own label comes first, then one among its children, so a script can name a
    // button and read its caption.
    UILabel* LabelOf(GameObject& o) {
        if (auto* l = o.GetComponent<UILabel>()) return l;
        return o.GetComponentInChildren<UILabel>(true);
    }

    // Evaluates; `why` says what was seen, for the failure message.
    bool Eval(Engine& e, const json& c, std::string& why) {
        // Expects a condition CheckCondition has passed. Stops at the first part that fails, and
        // `why` is then that part's reason alone.
        if (c.contains("all")) {
            for (const json& sub : c["all"]) {
                if (!Eval(e, sub, why)) return false;
            }
            return true;
        }
        if (c.contains("any")) {
            // Every part failed if this is used, so all their reasons are reported, joined with ";
            // ".
            std::string all;
            for (const json& sub : c["any"]) {
                std::string w;
                if (Eval(e, sub, w)) return true;
                all += (all.empty() ? "" : "; ") + w;
            }
            why = all;
            return false;
        }
        if (c.contains("scene")) {
            why = "scene is \"" + e.scenes().current() + "\"";
            return e.scenes().current() == c["scene"].get<std::string>();
        }
        if (c.contains("pref")) return EvalPref(e, c, why);
        if (c.contains("active")) {
            std::string name = c["active"].get<std::string>();
            bool ok = e.world().Find(name) != nullptr;
            // Find gave nothing, so the wider search tells an object that is switched off from one
            // that is not there.
            why = name + (ok ? " is active" : (FindAny(e, name) ? " is inactive" : " does not exist"));
            return ok;
        }
        if (c.contains("inactive")) {
            std::string name = c["inactive"].get<std::string>();
            // An object that does not exist counts as inactive too, so this also holds after it
            // has been destroyed.
            bool ok = e.world().Find(name) == nullptr;
            why = name + (ok ? " is not active" : " is active");
            return ok;
        }
        if (c.contains("text")) {
            std::string name = c["text"].get<std::string>();
            GameObject* o = FindAny(e, name);
            UILabel* label = o ? LabelOf(*o) : nullptr;
            if (!label) {
                why = "no label named " + name;
                return false;
            }
            why = "text of " + name + " is \"" + label->text() + "\"";
            // With both given, "equals" decides and "contains" is not looked at.
            if (c.contains("equals")) return label->text() == c["equals"].get<std::string>();
            return label->text().find(c["contains"].get<std::string>()) != std::string::npos;
        }
        if (c.contains("position")) {
            std::string name = c["position"].get<std::string>();
            GameObject* o = e.world().Find(name);
            if (!o) {
                why = name + " is not active";
                return false;
            }
            Vec2 p = o->transform().position();
            std::ostringstream s;
            s << name << " is at (" << p.x << ", " << p.y << ")";
            why = s.str();
            auto inside = [&c](const char* axis, float v) {
                // An axis the condition does not mention always passes; the ends of a range count
                // as inside.
                if (!c.contains(axis)) return true;
                return v >= c[axis][0].get<float>() && v <= c[axis][1].get<float>();
            };
            return inside("x", p.x) && inside("y", p.y);
        }
        if (c.contains("log_contains")) {
            std::string text = c["log_contains"].get<std::string>();
            why = "log has no line with \"" + text + "\"";
            return Log::HistoryContains(text);
        }
        why = "unknown condition";
        return false;
    }

    bool EvalPref(Engine& e, const json& c, std::string& why) {
        std::string key = c["pref"].get<std::string>();
        PreferenceStore& prefs = e.prefs();
        const json* expected = c.contains("equals") ? &c["equals"] : nullptr;
        // The type of the expected value picks the comparison: text against the stored string,
        // anything else as numbers below.
        if (expected && expected->is_string()) {
            std::string actual = prefs.GetString(key, "");
            why = "pref " + key + " is \"" + actual + "\"";
            return actual == expected->get<std::string>();
        }
        // Numbers compare against whichever kind the key holds; a missing key reads as 0.
        double actual = 0.0;
        // INT_MIN as the default means "no int here", but it could also be the stored value.
        // Asking again with INT_MAX settles it: only a key that really holds INT_MIN still answers
        // INT_MIN. Otherwise the key is tried as a float, with NAN as the mark for none.
        int asInt = prefs.GetInt(key, INT_MIN);
        if (asInt != INT_MIN || prefs.GetInt(key, INT_MAX) == INT_MIN) {
            actual = asInt;
        } else {
            float asFloat = prefs.GetFloat(key, NAN);
            actual = std::isnan(asFloat) ? 0.0 : asFloat;
        }
        std::ostringstream s;
        s << "pref " << key << " is " << actual;
        why = s.str();
        // The slack lets a stored float match the decimal in the script: 0.1 comes back as about
        // 0.1000000015, which is still equal.
        if (expected) return expected->is_number() && std::fabs(actual - expected->get<double>()) < 1e-6;
        // Both limits may be given together and then form a range; the small slack keeps a value
        // right on a limit inside.
        if (c.contains("at_least") && actual < c["at_least"].get<double>() - 1e-9) return false;
        if (c.contains("at_most") && actual > c["at_most"].get<double>() + 1e-9) return false;
        return true;
    }
};

AutomationDriver::AutomationDriver(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares the name.
AutomationDriver::~AutomationDriver() = default;

std::unique_ptr<AutomationDriver> AutomationDriver::FromFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return nullptr;
    }
    // One byte past the limit is enough for FromText to refuse it; the rest is never read.
    std::string text(kMaxScriptBytes + 1, '\0');
    // A script shorter than the buffer ends the read early and sets the stream's fail state; that
    // is expected, and gcount() gives the true length.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    auto driver = FromText(text, error);
    if (!driver) error = path + ": " + error;
    return driver;
}

std::unique_ptr<AutomationDriver> AutomationDriver::FromText(std::string_view text, std::string& error) {
    // Comes before the parser, so text that is too long or too deeply nested is never turned into
    // a tree.
    if (auto refused = RecordJson::CheckBounds(text, kMaxScriptBytes, kMaxNesting)) {
        error = "not a script: " + *refused;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    try {
        json doc = json::parse(text.begin(), text.end());
        if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
            error = "a script is an object with a \"steps\" list";
            return nullptr;
        }
        impl->steps = doc["steps"];
    } catch (const json::exception& e) {
        error = std::string("invalid JSON: ") + e.what();
        return nullptr;
    }
    // Every step is checked before the first one runs, and the first bad one refuses the whole
    // script. Messages count from 1, so index 0 is "step 1", the same numbering as in failure().
    for (std::size_t i = 0; i < impl->steps.size(); ++i) {
        std::string problem = CheckStep(impl->steps[i]);
        if (!problem.empty()) {
            error = "step " + std::to_string(i + 1) + " (" + StepKind(impl->steps[i]) + "): " + problem;
            return nullptr;
        }
    }
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<AutomationDriver>(new AutomationDriver(std::move(impl)));
}

bool AutomationDriver::UsesDevices() const {
    for (const json& step : impl_->steps) {
        const std::string kind = StepKind(step);
        if (kind == "key" || kind == "pad") return true;
    }
    return false;
}

std::size_t AutomationDriver::StepsLeft() const {
    // A quit can finish the script with steps still behind it; those count as not wanted rather
    // than left.
    if (status_ == Status::Finished) return 0;
    // With 5 steps and `index` 2, three are left: the current one and two more.
    return impl_->steps.size() - std::min(impl_->index, impl_->steps.size());
}

void AutomationDriver::Abandon(const std::string& why) {
    // A script that has already finished or failed keeps its result, and an empty one has no step
    // to blame.
    if (status_ != Status::Running || impl_->steps.empty()) return;
    // `index` can stand one past the end while the status is still Running, if Tick used up its
    // count on the last step; the last step is then named.
    const std::size_t index = std::min(impl_->index, impl_->steps.size() - 1);
    failure_ = "script step " + std::to_string(index + 1) + " (" + StepKind(impl_->steps[index]) + "): " + why;
    status_ = Status::Failed;
}

AutomationDriver::Status AutomationDriver::Tick(Engine& engine) {
    Impl& s = *impl_;
    const GameTime& t = engine.world().time();
    // Several instant steps may run in one frame; a waiting step ends the frame's work.
    for (int guard = 0; guard < 1000 && status_ == Status::Running; ++guard) {
        if (s.index >= s.steps.size()) {
            status_ = Status::Finished;
            break;
        }
        const json& step = s.steps[s.index];
        std::string kind = StepKind(step);
        // Only records the failure. The branch carries on after calling it, so it must break or do
        // nothing more that matters; the check at the end of the loop then stops the script.
        auto fail = [&](const std::string& why) {
            failure_ = "script step " + std::to_string(s.index + 1) + " (" + kind + "): " + why;
            status_ = Status::Failed;
        };
        // Runs once per step, on the first tick that reaches it, so later ticks of a waiting step
        // measure from the same start.
        if (!s.stepStarted) {
            s.stepStarted = true;
            s.startGame = t.time;
            s.startReal = t.unscaledTime;
            s.pressPhase = 0;
        }
        // Instant steps leave this true and the next step follows in the same frame; a step that
        // needs more frames sets it to false.
        bool done = true;
        if (kind == "wait") {
            // The slack keeps rounding in the summed frame times from costing one frame more.
            done = t.time - s.startGame >= step[kind].get<double>() - 1e-9;
        } else if (kind == "wait_real") {
            done = t.unscaledTime - s.startReal >= step[kind].get<double>() - 1e-9;
        } else if (kind == "until") {
            std::string why;
            // The condition is tried before the clock, so one that comes true on the very frame
            // the time runs out still passes. The timeout uses real time because game time may be
            // standing still.
            if (!s.Eval(engine, step[kind], why)) {
                double timeout = step.value("timeout", kDefaultTimeout);
                if (t.unscaledTime - s.startReal >= timeout) fail("timed out after " + std::to_string(timeout) + " s: " + why);
                done = false;
            }
        } else if (kind == "expect") {
            std::string why;
            // Tried once, in this frame; a condition that needs time to come true belongs in
            // "until".
            if (!s.Eval(engine, step[kind], why)) fail("expected " + step[kind].dump() + " but " + why);
        } else if (kind == "press") {
            std::string name = step[kind].get<std::string>();
            // Down on one tick, up on the next, done on the one after. The engine steps between
            // ticks, so the game sees the finger down and then lifted, as with a real touch.
            if (s.pressPhase == 0) {
                GameObject* o = engine.world().FindIncludingInactive(name);
                UIButton* b = o ? o->GetComponent<UIButton>() : nullptr;
                if (!o) fail("no object named " + name);
                else if (!o->activeInHierarchy()) fail(name + " is inactive");
                else if (!b) fail(name + " is not a button");
                else if (!b->enabled() || !b->interactable) fail(name + " is not interactable");
                // Leaves before any touch is sent, and `o` may be null here.
                if (status_ == Status::Failed) break;
                s.pressPoint = o->transform().position();
                engine.input().TouchDown(kScriptTouchId, s.pressPoint);
                s.pressPhase = 1;
                done = false;
            } else if (s.pressPhase == 1) {
                engine.input().TouchUp(kScriptTouchId, s.pressPoint);
                s.pressPhase = 2;
                done = false;  // the lift is seen by the next frame; later steps look after it
            } else {
                s.pressPhase = 0;
            }
        } else if (kind == "input") {
            const json& c = step[kind];
            double seconds = step.value("seconds", 0.0);
            // Built afresh and handed over on each tick while the step lasts.
            VirtualControls v;
            if (c.contains("move")) v.move = ReadVec(c["move"]);
            if (c.contains("fire")) {
                // A list fires and aims in that direction; true fires without setting an aim.
                if (c["fire"].is_array()) {
                    v.fire = v.fireAimed = true;
                    v.fireAim = ReadVec(c["fire"]).Normalized();
                } else {
                    v.fire = c["fire"].is_boolean() && c["fire"].get<bool>();
                }
            }
            auto flag = [&c](const char* k) { return c.contains(k) && c[k].is_boolean() && c[k].get<bool>(); };
            v.jump = flag("jump");
            v.grenade = flag("grenade");
            v.skill = flag("skill");
            v.heal = flag("heal");
            v.switchGun = flag("switch");
            // The back key is a press, not a hold.
            v.back = flag("back") && t.unscaledTime == s.startReal;
            double held = t.unscaledTime - s.startReal;
            // The first tick has held 0, so the controls apply for at least one frame even without
            // "seconds". At 60 frames a second such a step sets them once and clears them on the
            // next tick. As clearing ends the step, a following "input" step sets its own controls
            // in the same tick, with no gap.
            if (held + 1e-9 < std::max(seconds, 1.0 / 60.0)) {
                engine.input().SetScripted(v);
                done = false;
            } else {
                engine.input().ClearScripted();
            }
        } else if (kind == "key" || kind == "pad") {
            // Down, held for its real seconds (a tap: one frame), up; the game reads the events
            // from SDL on the frames between, as it reads a player's.
            DeviceStep d;
            // The result is not looked at because CheckStep got the same answer from the same step
            // at load.
            ReadDeviceStep(kind, step[kind], d);
            std::string why;
            const int code = kind == "key" ? DeviceInput::KeyCodeByName(d.name, why) : 0;
            // Plugging in takes a tick of its own. The phase stays 0, so the next tick comes back
            // and presses; a button set at once could arrive before the game has opened the pad.
            if (s.pressPhase == 0 && kind == "pad" && !s.pad) {
                if (std::string problem = s.PlugPad(); !problem.empty()) {
                    fail(problem);
                    break;
                }
                done = false;  // pressed once the game has seen the pad arrive
            } else if (s.pressPhase == 0) {
                if (kind == "key") Impl::PushKey(code, true);
                else s.SetPad(d, true);
                s.startReal = t.unscaledTime;
                s.pressPhase = 1;
                done = false;
            } else if (s.pressPhase == 1) {
                // With hold 0 the first tick after the press lets go. With 0.5 the key stays down
                // until half a real second has passed since the press.
                if (t.unscaledTime - s.startReal + 1e-9 >= d.hold) {
                    if (kind == "key") Impl::PushKey(code, false);
                    else s.SetPad(d, false);
                    s.pressPhase = 2;
                }
                // Also after letting go, so the game gets a frame to read the release before a
                // later step looks at the result.
                done = false;
            } else {
                s.pressPhase = 0;
            }
        } else if (kind == "set_pref") {
            const json& p = step[kind];
            std::string key = p["key"].get<std::string>();
            if (p.contains("int")) engine.prefs().SetInt(key, p["int"].get<int>());
            else if (p.contains("float")) engine.prefs().SetFloat(key, p["float"].get<float>());
            else engine.prefs().SetString(key, p["string"].get<std::string>());
        } else if (kind == "screenshot") {
            // Draws the world as it stands now, since Tick runs before the engine steps and an
            // earlier picture would miss what the steps before this one changed.
            engine.renderer().Render(engine.world());
            std::string path = step[kind].get<std::string>();
            if (!engine.renderer().SavePng(path)) fail("cannot write " + path);
        } else if (kind == "log") {
            Log::Info("script: " + step[kind].get<std::string>());
        } else if (kind == "quit") {
            engine.RequestQuit(step[kind].get<int>());
            // Ends the script here; later steps are not run.
            status_ = Status::Finished;
        }
        // A failed step leaves `index` where it is, so StepsLeft still counts it.
        if (status_ != Status::Running && status_ != Status::Finished) break;
        if (!done) break;
        ++s.index;
        // Makes the next step take its own start times, even when it begins in this same frame.
        s.stepStarted = false;
        if (status_ == Status::Finished) break;
    }
    return status_;
}

}  // namespace sv
