#pragma once
#include "platform/Component.h"

namespace sv {

class Engine;

// The small scene that shows the engine works before the game's own scenes exist: a button
// "AddOne" that counts in the preference "EngineCheckCount" and shows the count in
// "CountText", and a marker circling the middle of the screen.
class EngineCheck {
public:
    static constexpr const char* kSceneName = "EngineCheck";
    static constexpr const char* kCountKey = "EngineCheckCount";
    static void Build(Engine& engine);
    static void RegisterComponents();
};

// Adds one to the stored count each time it is asked.
class EngineCheckCounter : public Component {
public:
    std::string_view TypeName() const override { return "EngineCheckCounter"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override { v.Field("label", label); }
    void Start() override;
    void AddOne();

    std::string label = "CountText";

private:
    void Show(int count);
};

// Moves its object around a circle at a steady angular speed.
class CircleMover : public Component {
public:
    std::string_view TypeName() const override { return "CircleMover"; }
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    Vec2 center{};
    float radius = 2.0f;
    float degreesPerSecond = 90.0f;

private:
    float angle_ = 0.0f;
};

}  // namespace sv
