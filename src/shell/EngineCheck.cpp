/*
 * Builds a small scene in code that exercises drawing, movement, interface and saved preferences.
 * Build places a circle that CircleMover carries round a centre, and a button whose object also
 * holds EngineCheckCounter. The counter answers the AddOne message by raising a number in the
 * preference store and writing it to a label found by name. RegisterComponents enters both
 * component types in the global table.
 */
#include "shell/EngineCheck.h"

#include <cmath>
#include <numbers>

#include "platform/Camera2D.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/UIWidgets.h"

namespace sv {

const MessageTable& EngineCheckCounter::Messages() const {
    static const MessageTable table{Answer<&EngineCheckCounter::AddOne>("AddOne")};
    return table;
}

// Shows the stored count from the start, or 0 if none has been saved; a preference store must
// already be active.
void EngineCheckCounter::Start() { Show(PreferenceStore::Active()->GetInt(EngineCheck::kCountKey, 0)); }

void EngineCheckCounter::AddOne() {
    PreferenceStore& prefs = *PreferenceStore::Active();
    // The store holds the count and the component keeps no copy: a saved 4 is read, becomes 5, and
    // is written back before it is shown.
    int count = prefs.GetInt(EngineCheck::kCountKey, 0) + 1;
    prefs.SetInt(EngineCheck::kCountKey, count);
    Show(count);
}

void EngineCheckCounter::Show(int count) {
    if (GameObject* o = world().Find(label)) {
        if (auto* text = o->GetComponent<UILabel>()) text->SetText(std::to_string(count));
    }
}

void CircleMover::Reflect(FieldVisitor& v) {
    v.Field("center", center);
    v.Field("radius", radius);
    v.Field("degreesPerSecond", degreesPerSecond);
}

// Puts the object on its circle at once instead of leaving it where it was created.
void CircleMover::Start() { Update(); }

void CircleMover::Update() {
    angle_ += degreesPerSecond * time().deltaTime;
    // angle_ is in degrees: at 90 with radius 2 the object sits at center plus (0, 2). Each
    // position is worked out afresh from the angle, so rounding in earlier positions does not add
    // up.
    float r = angle_ * std::numbers::pi_v<float> / 180.0f;
    transform().SetPosition(center + Vec2{std::cos(r), std::sin(r)} * radius);
}

void EngineCheck::RegisterComponents() {
    ComponentTypes::Global().Register<EngineCheckCounter>();
    ComponentTypes::Global().Register<CircleMover>();
}

void EngineCheck::Build(Engine& engine) {
    World& world = engine.world();

    GameObject& camera = world.CreateObject("Main Camera");
    camera.AddComponent<Camera2D>();

    GameObject& ground = world.CreateObject("Ground");
    ground.SetTag("Ground");
    ground.transform().SetPosition({0.0f, -4.0f});
    auto& groundShape = ground.AddComponent<ShapeRenderer>();
    groundShape.size = {20.0f, 1.0f};
    groundShape.color = {0.25f, 0.55f, 0.30f, 1.0f};

    GameObject& orbiter = world.CreateObject("Orbiter");
    auto& orbitShape = orbiter.AddComponent<ShapeRenderer>();
    orbitShape.shape = "circle";
    orbitShape.size = {0.6f, 0.6f};
    orbitShape.color = {0.95f, 0.75f, 0.20f, 1.0f};
    orbiter.AddComponent<CircleMover>();

    GameObject& canvas = world.CreateObject("Canvas");

    GameObject& title = world.CreateObject("Title", &canvas);
    title.transform().SetLocalPosition({960.0f, 960.0f});
    auto& titleText = title.AddComponent<UILabel>();
    titleText.SetText("STORMVALE ENGINE CHECK");
    titleText.fontSize = 56.0f;

    GameObject& count = world.CreateObject("CountText", &canvas);
    count.transform().SetLocalPosition({960.0f, 700.0f});
    auto& countText = count.AddComponent<UILabel>();
    countText.fontSize = 84.0f;
    countText.color = {0.95f, 0.75f, 0.20f, 1.0f};

    GameObject& button = world.CreateObject("AddOne", &canvas);
    button.transform().SetLocalPosition({960.0f, 220.0f});
    auto& b = button.AddComponent<UIButton>();
    b.size = {420.0f, 140.0f};
    // Has to match the name in the message table of EngineCheckCounter, which is added to this
    // same object.
    b.message = "AddOne";
    button.AddComponent<EngineCheckCounter>();
    GameObject& buttonLabel = world.CreateObject("Label", &button);
    auto& label = buttonLabel.AddComponent<UILabel>();
    label.SetText("ADD ONE");
    label.fontSize = 56.0f;
}

}  // namespace sv
