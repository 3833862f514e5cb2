/*
 * Reads the tutorial's layout and steps from JSON, checks them, and finds a step by name and its
 * line by input device. Load works on a local table and moves it to the caller's only after the
 * last check, so a failed load leaves the caller's table as it was.
 */
#include "level/TutorialPrompts.h"

#include "platform/RecordJson.h"
#include "platform/Resources.h"
#include "platform/TextTable.h"

namespace sv {

void TutorialPrompts::Layout::Reflect(FieldVisitor& v) {
    v.Field("at", at);
    v.Field("size", size);
    v.Field("fontSize", fontSize);
    v.Field("iconAt", iconAt);
    v.Field("iconScale", iconScale);
    v.Field("textAt", textAt);
}

void TutorialPrompts::Step::Reflect(FieldVisitor& v) {
    v.Field("step", step);
    v.Field("icon", icon);
    v.Field("touch", touch);
    v.Field("keyboard", keyboard);
    v.Field("gamepad", gamepad);
}

// Touch is also the answer for a value outside the listed devices.
const std::string& TutorialPrompts::Step::For(Input::Device device) const {
    switch (device) {
        case Input::Device::Keyboard: return keyboard;
        case Input::Device::Gamepad: return gamepad;
        case Input::Device::Touch: break;
    }
    return touch;
}

void TutorialPrompts::Reflect(FieldVisitor& v) {
    v.Field("prompt", prompt);
    v.Field("done", done);
    v.Field("doneSeconds", doneSeconds);
    v.Field("heroFade", heroFade);
    v.Field("steps", steps);
}

// The result points into the steps list, so it holds only until that list changes; an unknown name
// gives null.
const TutorialPrompts::Step* TutorialPrompts::Find(std::string_view step) const {
    for (const Step& s : steps) {
        if (s.step == step) return &s;
    }
    return nullptr;
}

std::optional<std::string> TutorialPrompts::Load(const Resources& resources, TutorialPrompts& out,
                                                 const TextTable* texts) {
    const std::string file(kPath);
    const auto text = resources.ReadText(kPath);
    if (!text) return file + " is missing";
    TutorialPrompts read;
    RecordJson::Options options;
    options.strict = true;
    options.complete = true;
    if (auto error = RecordJson::Read(*text, [&read](FieldVisitor& v) { read.Reflect(v); }, options)) {
        return file + ": " + *error;
    }
    for (std::size_t i = 0; i < read.steps.size(); ++i) {
        const Step& s = read.steps[i];
        const std::string where = file + ": steps[" + std::to_string(i) + "]";
        if (s.step.empty()) return where + ": no step name";
        if (s.touch.empty() || s.keyboard.empty() || s.gamepad.empty()) return where + " (" + s.step + "): a device has no text";
        // Comparing with the earlier entries is enough to catch each pair. Find returns the first
        // match, so a second entry of the same name could not be reached.
        for (std::size_t j = 0; j < i; ++j) {
            if (read.steps[j].step == s.step) return where + ": step \"" + s.step + "\" is listed twice";
        }
    }
    if (texts) {
        auto words = [&file, texts](std::string& id, const std::string& where) -> std::optional<std::string> {
            if (!texts->Has(id)) return file + where + ": no text \"" + id + "\" in the text table";
            id = texts->Get(id);
            return std::nullopt;
        };
        // With a text table the done line must be an id as well; default words left in it are
        // looked up like any id.
        if (auto error = words(read.done, ": done")) return error;
        for (Step& s : read.steps) {
            // Only the three device lines are ids. The step name and the icon are keys and stay as
            // read.
            for (std::string* line : {&s.touch, &s.keyboard, &s.gamepad}) {
                if (auto error = words(*line, ": steps (" + s.step + ")")) return error;
            }
        }
    }
    out = std::move(read);
    return std::nullopt;
}

}  // namespace sv
