#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldVisitor.h"
#include "platform/Input.h"

namespace sv {

class Resources;
class TextTable;

// What the tutorial says and where it says it, read from "UI/Tutorial.json": the prompt's place
// on the 1920 x 1080 canvas and, for each step, its icon and one line per input device, named
// by text id so the words and the keys they name are translated with every other text.
struct TutorialPrompts {
    struct Layout {
        Vec2 at{960.0f, 880.0f};  // centre of the prompt's strip
        Vec2 size{1040.0f, 92.0f};
        float fontSize = 36.0f;
        Vec2 iconAt{-470.0f, 0.0f};  // from the centre
        float iconScale = 50.0f;     // canvas pixels per rig unit
        Vec2 textAt{30.0f, 0.0f};
        void Reflect(FieldVisitor& v);
    };
    struct Step {
        std::string step;
        std::string icon;  // a rig under Rigs/, or empty
        std::string touch, keyboard, gamepad;
        const std::string& For(Input::Device device) const;
        void Reflect(FieldVisitor& v);
    };

    static constexpr std::string_view kPath = "UI/Tutorial.json";

    Layout prompt;
    std::string done = "Well done!";
    float doneSeconds = 0.8f;
    float heroFade = 0.25f;  // the prompt's opacity while the hero is behind it
    std::vector<Step> steps;

    void Reflect(FieldVisitor& v);
    const Step* Find(std::string_view step) const;
    // Reads the shipped table; an error names the file and what is wrong with it. With a text
    // table the ids are replaced by their words, and an id the table lacks is an error.
    static std::optional<std::string> Load(const Resources& resources, TutorialPrompts& out,
                                           const TextTable* texts = nullptr);
};

}  // namespace sv
