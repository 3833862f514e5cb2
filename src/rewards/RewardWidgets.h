#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sv {

class GameObject;
class PreferenceStore;
class SaveFiles;
class World;

// The few things every reward panel does to its layout's widgets, found by name: the layout
// says where they are, the panel only says what they show.
class RewardWidgets {
public:
    RewardWidgets() = delete;

    static GameObject* Find(World& world, std::string_view name);
    static void SetActive(World& world, std::string_view name, bool active);
    static bool IsActive(World& world, std::string_view name);
    // The first label on the object or under it.
    static void SetText(World& world, std::string_view name, std::string_view text);
    static void SetInteractable(World& world, std::string_view name, bool interactable);
    static void SetFill(World& world, std::string_view name, float amount);
    static void SetArt(World& world, std::string_view name, std::string_view art);

    static std::string Text(World& world, std::string_view id, std::initializer_list<std::string_view> arguments = {});
    static void Toast(World& world, std::string_view message);
    static void ToastText(World& world, std::string_view id, std::initializer_list<std::string_view> arguments = {});
    static void Report(World& world, std::string_view event);

    // The engine's store, files and clock (the active ones where a world has no engine).
    static PreferenceStore& Store(World& world);
    static const SaveFiles& Files(World& world);
    static std::int64_t Now();
};

}  // namespace sv
