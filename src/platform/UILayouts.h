#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TemplateLibrary.h"
#include "platform/Vec2.h"

namespace sv {

class ComponentTypes;
class GameObject;
class Resources;
class World;

// Screens, panels and dialogs as data: Resources/UI/<name>.json (Resources/UI/README.md is the
// format). A layout is an object template whose objects may also say where they sit: an
// `anchor` on the edges of their parent's widget or, at the top, of the screen's safe area,
// and a `position` that is the offset from it. Widgets are the UI components and their fields;
// labels name their text by id (TextTable), buttons the scene operation they call by name
// (UIOperations). So code binds behaviour by name and never places a widget.
//
// A layout is checked when it is first read (its fields, values, text ids and art ids) and its
// operations when it is built, against the scene's registered ones. A wrong layout is one line
// naming the file, the object and the field; Instantiate logs it and ends the program with 2.
class UILayouts {
public:
    // Canvas pixels the screen's edges keep clear of controls (a notch, rounded corners).
    struct Insets {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };
    static constexpr Vec2 kScreenSize{1920.0f, 1080.0f};  // the reference canvas

    UILayouts(World& world, const Resources* resources, const ComponentTypes& types);
    ~UILayouts();
    UILayouts(const UILayouts&) = delete;
    UILayouts& operator=(const UILayouts&) = delete;

    // Layouts built after this anchor to the new safe area; ones already on screen stay.
    void SetSafeArea(const Insets& insets);
    const Insets& safeArea() const { return safeArea_; }

    // Reads and checks a layout from text (tests); the file name is what errors name.
    bool Add(std::string_view name, std::string_view jsonText, std::string& error, std::string_view fileName = {});
    // Loads UI/<name>.json the first time it is asked for; false with the reason.
    bool Has(std::string_view name, std::string& error);
    // Every layout under Resources/UI but the named files (tables of another kind kept beside
    // the layouts, which their own readers check); the errors, one line each.
    std::vector<std::string> ValidateAll(const std::vector<std::string>& notLayouts = {});

    // Builds the layout under `parent` (or at the top); null with the reason when it cannot be
    // read or names an operation the scene has not registered.
    GameObject* TryInstantiate(std::string_view name, GameObject* parent, std::string& error);
    // As TryInstantiate; a wrong layout is logged and the program asked to end with exit 2.
    GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);

private:
    struct Parsed;
    bool Load(std::string_view name, std::string& error);
    bool Resolve(const std::string& name, Parsed& parsed, std::string& error);

    World& world_;
    const Resources* resources_;
    const ComponentTypes& types_;
    // The layouts as object templates, positions worked out for the current safe area.
    TemplateLibrary templates_;
    std::map<std::string, std::unique_ptr<Parsed>, std::less<>> layouts_;
    Insets safeArea_;
};

}  // namespace sv
