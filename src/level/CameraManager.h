#pragma once
#include "core/LevelCamera.h"
#include "platform/Component.h"

namespace sv {

class CameraRig;

// The level camera's shake entry points, used by every weapon: a light shake per shot and a
// heavier one per explosion, played as the camera rig's presets 0 and 1. It also holds the
// camera inside a way's arena while the way's camera lock lasts.
class CameraManager : public Component, public LevelCamera {
public:
    static inline CameraManager* current = nullptr;

    std::string_view TypeName() const override { return "CameraManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    void Shake() override;
    void ShakeExplosion() override;
    void ShakeBlast(float radius) override;
    CameraRig* rig() const;

    // The rig's boundaries glide to the arena, so the view slides in rather than jumps, and
    // stay there until UnlockArena, which glides them back out to the level's own bounds.
    void LockArena(float left, float right, float bottom, float top) override;
    void UnlockArena() override;
    GameObject* CameraObject() override { return &gameObject(); }
    bool arenaLocked() const { return arenaLocked_; }

    // A boss's intro: the rig eases onto the point and holds it until stopped.
    void PlayCinematic(GameObject& lookAt, float zoom) override;
    void StopCinematic() override;
    // Off: the rig lets go of the player's camera focus; on: it follows the focus again.
    void FollowPlayer(bool follow) override;
    void ShakePreset(int preset) override;
    // How long a boss's intro look may hold before the boss ends it (it always does sooner).
    static constexpr float kCinematicHoldSeconds = 600.0f;
    static constexpr float kCinematicEaseSeconds = 1.0f;

    // The rig's numeric boundaries, as the scene sets them.
    float boundLeft = -1e6f, boundRight = 1e6f, boundBottom = -1e6f, boundTop = 1e6f;
    bool useBoundaries = false;
    // How far past each side of the level or an arena the view may go, so that what lies at
    // its edge can sit under the on-screen controls while the player stays clear of them.
    float safeMarginLeft = 0.0f, safeMarginRight = 0.0f;
    // Zooming only changes a perspective camera's field of view; ours is orthographic.
    bool needZoom = false;
    float fieldOfView = 60.0f;

    // How quickly the boundaries close on the arena: the gap shrinks by e^-rate each second.
    float arenaGlideRate = 4.0f;

    static constexpr int kShotPreset = 0;
    static constexpr int kExplosionPreset = 1;
    // A slot after the bosses' presets, refilled for each blast.
    static constexpr int kBlastPreset = 8;
    static constexpr float kRocketBlastRadius = 1.1f;

private:
    struct Bounds {
        float left, right, bottom, top;
    };
    Bounds LevelBounds() const;
    bool arenaLocked_ = false;
    bool gliding_ = false;
    Bounds goal_{};
    Bounds now_{};
};

}  // namespace sv
