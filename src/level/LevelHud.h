#pragma once

namespace sv {

class Engine;
class LevelCameraFollow;
class World;

// Builds a level's HUD (the layout UI/Hud.json, its operations bound here) and dialogs on the
// 1920 x 1080 canvas, laid out for two thumbs in
// landscape: movement (a joystick, or buttons) on the left, the fire stick with jump, grenade,
// skill, potion and gun switch on the right, health, coins, gems, time and pause along the top;
// the way arrows, side warnings and exit marker; the fade; the pause, revive, starter pouch,
// victory and defeat dialogs; and the UIGameScreenManager that runs them. Build it before the
// level controller, which finds its controls by name.
//
// The HUD starts off screen and slides in ("UI_GAME_CREEN") once the level's entry transition
// ends. Every control a finger can press is also pressed by keys and a controller through the
// level controller.
class LevelHud {
public:
    LevelHud() = delete;
    static void Build(Engine& engine, World& world);
    // Gives the camera the screen band between the left and the right thumb's controls, as the
    // HUD's layout places them (Build does it for the scene's camera).
    static void FitCameraToControls(World& world, LevelCameraFollow& follow);

    // Health at which the first segment of the health bar is full, and how many segments
    // there are: enough for the sturdiest character with every health upgrade.
    static constexpr float kSegmentHealth = 10.0f;
    static constexpr int kSegments = 30;
    // How long the starter pouch offer takes to slide up into place.
    static constexpr float kStarterSlideSeconds = 0.35f;
};

}  // namespace sv
