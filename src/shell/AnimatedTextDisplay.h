#pragma once
#include <string>

#include "platform/Component.h"

namespace sv {

// Typewriter text: a string appears one more character at a time into a label.
class AnimatedTextDisplay : public Component {
public:
    std::string_view TypeName() const override { return "AnimatedTextDisplay"; }
    void Reflect(FieldVisitor& v) override;

    void DisplayText(const std::string& text);

    std::string textArea;        // the label object; empty: this object's own label
    float speedDisplay = 0.001f;  // seconds per character
    int characterIndex = 0;

private:
    Routine Type(std::string text);
    void Show(const std::string& text);
};

}  // namespace sv
