#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Renderable.h"

namespace sv {

// A touchable button. A tap (touch down and up inside it) runs its listeners, then the scene's
// operation it names (UIOperations, with its `argument`), and, when set, sends its message to
// the target object, by name. Its label is a UILabel child. With `art` it draws pictures
// (`pressedArt`, `disabledArt` for those states, else `art`), 9-sliced by `slice`; without, a
// flat rectangle or disc in the state's colour. The focused one wears the focus ring.
class UIButton : public Renderable {
public:
    std::string_view TypeName() const override { return "UIButton"; }
    bool IsUI() const override { return true; }
    void Reflect(FieldVisitor& v) override;
    void Draw(DrawContext& context) override;

    bool Contains(Vec2 canvasPoint) const;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    virtual void Click();
    // A held touch moved (sliders follow it).
    virtual void Drag(Vec2 /*canvasPoint*/) {}

    bool pressed = false;
    bool interactable = true;
    Vec2 size{240.0f, 100.0f};
    Color normalColor{0.20f, 0.45f, 0.85f, 1.0f};
    Color pressedColor{0.12f, 0.30f, 0.62f, 1.0f};
    Color disabledColor{0.35f, 0.35f, 0.38f, 1.0f};
    bool round = false;
    std::string target;   // object name or path the message goes to
    std::string message;  // operation name sent on click
    std::string operation;  // the scene's operation called on click (UIOperations)
    int argument = 0;       // handed to an operation that takes one
    std::string art;
    std::string pressedArt;
    std::string disabledArt;
    std::vector<float> slice;  // none, or four insets (left, top, right, bottom) of the art
    bool focusFirst = false;   // takes the key and pad focus when its screen or dialog opens
    bool focused = false;      // the focus ring is drawn round it (UIFocus sets it)

private:
    void DrawFace(DrawContext& context, Vec2 centre, float w, float h);
    std::vector<std::function<void()>> listeners_;
};

}  // namespace sv
