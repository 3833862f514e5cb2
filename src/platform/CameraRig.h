#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Ease.h"
#include "platform/Random.h"
#include "platform/Renderable.h"

namespace sv {

class Camera2D;

// Drives the camera on its object: follows weighted targets inside numeric boundaries, plays
// cinematic sequences of targets, shakes by preset and fades the screen in and out. It runs in
// LateUpdate, after everything it follows has moved.
class CameraRig : public Renderable {
public:
    struct Target {
        ObjectHandle object;
        float horizontalInfluence = 1.0f;
        float verticalInfluence = 1.0f;
        Vec2 offset{};
    };
    struct CinematicStep {
        ObjectHandle object;   // looked at, when set
        Vec2 position{};       // looked at otherwise
        float easeInDuration = 1.0f;
        float holdDuration = 1.0f;
        float orthographicSize = 0.0f;  // 0 keeps the current zoom
        Ease ease = Ease::InOutQuad;
    };
    struct ShakePreset {
        Vec2 amplitude{0.1f, 0.1f};  // world units
        float duration = 0.2f;
        float frequency = 30.0f;     // new offsets per second
    };

    std::string_view TypeName() const override { return "CameraRig"; }
    bool IsUI() const override { return true; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;
    void Draw(DrawContext& context) override;

    // Following.
    void AddTarget(GameObject& object, float horizontal = 1.0f, float vertical = 1.0f, Vec2 offset = {});
    void RemoveTarget(const GameObject& object);
    void RemoveAllTargets() { targets_.clear(); }
    const std::vector<Target>& targets() const { return targets_; }
    void CenterOnTargets();  // jump there at once, no smoothing

    // Boundaries keep the whole view inside [left, right] x [bottom, top].
    void SetBoundaries(float left, float right, float bottom, float top);
    void SetUseBoundaries(bool use) { useBoundaries = use; }

    // Cinematics: the steps play in order, then the camera eases back to its targets.
    void PlayCinematic(std::vector<CinematicStep> steps, std::function<void()> onFinished = {});
    void StopCinematic();
    bool IsPlayingCinematic() const { return cinematicIndex_ >= 0; }

    // Shakes by preset index; a missing preset logs a line and does nothing.
    void Shake(int presetIndex);
    void SetShakePreset(int index, ShakePreset preset);
    bool IsShaking() const { return shakeLeft_ > 0.0f; }

    // Transitions: the entry fades in from black, the exit fades out to black; both on real time.
    void PlayEntry(float seconds, std::function<void()> onEnd = {});
    void PlayExit(float seconds, std::function<void()> onEnd = {});
    float fadeAlpha() const { return fadeAlpha_; }

    // The visible area's half extents in world units.
    Vec2 HalfExtents() const;

    // Settings.
    float smoothTime = 0.15f;  // seconds for the follow to close most of the gap
    bool useBoundaries = false;
    float boundLeft = -1e6f, boundRight = 1e6f, boundBottom = -1e6f, boundTop = 1e6f;
    Vec2 followOffset{};
    std::vector<ShakePreset> shakePresets;
    Color fadeColor{0.0f, 0.0f, 0.0f, 1.0f};

private:
    Vec2 FollowPoint() const;
    Vec2 Clamp(Vec2 center) const;
    Camera2D* camera() const;

    std::vector<Target> targets_;
    Vec2 followPosition_{};
    bool followPositionValid_ = false;

    std::vector<CinematicStep> cinematic_;
    std::function<void()> cinematicFinished_;
    int cinematicIndex_ = -1;
    float cinematicTime_ = 0.0f;
    Vec2 cinematicFrom_{};
    float cinematicFromSize_ = 5.0f;
    float baseSize_ = 5.0f;
    bool returning_ = false;

    int shakePreset_ = -1;
    float shakeLeft_ = 0.0f;
    float shakeTick_ = 0.0f;
    Vec2 shakeOffset_{};
    Vec2 lastShake_{};
    Random shakeRandom_{0x5EED};  // its own stream: shakes must not change gameplay chance

    float fadeAlpha_ = 0.0f;
    float fadeFrom_ = 0.0f, fadeTo_ = 0.0f, fadeDuration_ = 0.0f, fadeTime_ = 0.0f;
    bool fading_ = false;
    std::function<void()> fadeEnd_;
};

}  // namespace sv
