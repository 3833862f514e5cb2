/*
 * Works out each frame where the camera stands, then adds the shake and moves the fade on.
 * LateUpdate takes its base position from one of three sources: a running cinematic, the smoothed
 * follow of the targets, or the camera's own place when there are none. The transform holds the
 * shaken position between frames, so code here that reads it subtracts shakeOffset_ first to get
 * the steady one. Calls that start a cinematic, shake or fade set state that later LateUpdates
 * play out; Draw paints the fade.
 */
#include "platform/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"

namespace sv {

namespace {

struct ShakeRecord {
    Vec2 amplitude{0.1f, 0.1f};
    float duration = 0.2f;
    float frequency = 30.0f;
    void Reflect(FieldVisitor& v) {
        v.Field("amplitude", amplitude);
        v.Field("duration", duration);
        v.Field("frequency", frequency);
    }
};

float AspectOf(const World& world) {
    if (Engine* e = Engine::Of(world)) {
        const RenderCanvas& c = e->renderer().canvas();
        return static_cast<float>(c.width()) / static_cast<float>(std::max(1, c.height()));
    }
    return 16.0f / 9.0f;
}

}  // namespace

void CameraRig::Reflect(FieldVisitor& v) {
    v.Field("smoothTime", smoothTime);
    v.Field("useBoundaries", useBoundaries);
    v.Field("boundLeft", boundLeft);
    v.Field("boundRight", boundRight);
    v.Field("boundBottom", boundBottom);
    v.Field("boundTop", boundTop);
    v.Field("followOffset", followOffset);
    v.Field("fadeColor", fadeColor);
    // Presets are data: shot (0), explosion (1), boss (3) and whatever a designer adds.
    std::vector<ShakeRecord> records;
    if (!v.IsReading()) {
        for (const ShakePreset& p : shakePresets) records.push_back({p.amplitude, p.duration, p.frequency});
    }
    v.Field("shakePresets", records);
    // An empty list leaves the presets as they were, so data without any does not wipe them.
    if (v.IsReading() && !records.empty()) {
        shakePresets.clear();
        for (const ShakeRecord& r : records) shakePresets.push_back({r.amplitude, r.duration, r.frequency});
    }
    sortingOrder = 1 << 20;  // the fade covers everything
}

void CameraRig::Awake() {
    if (shakePresets.empty()) {
        shakePresets = {{{0.05f, 0.05f}, 0.10f, 40.0f},
                        {{0.25f, 0.25f}, 0.35f, 30.0f},
                        {{0.15f, 0.15f}, 0.60f, 25.0f},
                        {{0.40f, 0.40f}, 1.00f, 25.0f}};
    }
    sortingOrder = 1 << 20;
    // The zoom that cinematics return to. It is taken here only, so a later change to the camera's
    // size does not alter it.
    if (Camera2D* cam = camera()) baseSize_ = cam->orthographicSize;
}

Camera2D* CameraRig::camera() const { return gameObject().GetComponent<Camera2D>(); }

Vec2 CameraRig::HalfExtents() const {
    Camera2D* cam = camera();
    float h = cam ? cam->orthographicSize : 5.0f;
    return {h * AspectOf(world()), h};
}

void CameraRig::AddTarget(GameObject& object, float horizontal, float vertical, Vec2 offset) {
    RemoveTarget(object);
    targets_.push_back({object.handle(), horizontal, vertical, offset});
}

void CameraRig::RemoveTarget(const GameObject& object) {
    std::erase_if(targets_, [&object](const Target& t) { return t.object.id() == object.id(); });
}

void CameraRig::SetBoundaries(float left, float right, float bottom, float top) {
    boundLeft = left;
    boundRight = right;
    boundBottom = bottom;
    boundTop = top;
    useBoundaries = true;
}

// Averages the live targets on each axis by influence: x 0 with weight 1 and x 10 with weight 3
// give 7.5. Handles that no longer resolve are skipped.
Vec2 CameraRig::FollowPoint() const {
    Vec2 current = transform().position() - shakeOffset_;
    float wx = 0.0f, wy = 0.0f, sx = 0.0f, sy = 0.0f;
    for (const Target& t : targets_) {
        GameObject* o = t.object.Get();
        if (!o) continue;
        Vec2 p = o->transform().position() + t.offset;
        sx += p.x * t.horizontalInfluence;
        wx += t.horizontalInfluence;
        sy += p.y * t.verticalInfluence;
        wy += t.verticalInfluence;
    }
    // An axis no target pulls on stays where it is.
    Vec2 point{wx > 0.0f ? sx / wx : current.x, wy > 0.0f ? sy / wy : current.y};
    return point + followOffset;
}

// Moves the limits inward by half the view, since the centre is what is clamped: bounds of -20 to
// 20 with a half width of 8 leave -12 to 12. The middle case also keeps lo from exceeding hi,
// which std::clamp requires.
Vec2 CameraRig::Clamp(Vec2 c) const {
    if (!useBoundaries) return c;
    Vec2 half = HalfExtents();
    auto clampAxis = [](float v, float lo, float hi) {
        // A view wider than the bounds sits in their middle.
        if (hi - lo <= 0.0f) return (lo + hi) * 0.5f;
        return std::clamp(v, lo, hi);
    };
    return {clampAxis(c.x, boundLeft + half.x, boundRight - half.x), clampAxis(c.y, boundBottom + half.y, boundTop - half.y)};
}

void CameraRig::CenterOnTargets() {
    followPosition_ = Clamp(FollowPoint());
    followPositionValid_ = true;
    transform().SetPosition(followPosition_);
}

// With no steps it reports the end at once. Starting over a running cinematic replaces its steps
// and its callback, which is then not called.
void CameraRig::PlayCinematic(std::vector<CinematicStep> steps, std::function<void()> onFinished) {
    if (steps.empty()) {
        if (onFinished) onFinished();
        return;
    }
    cinematic_ = std::move(steps);
    cinematicFinished_ = std::move(onFinished);
    cinematicIndex_ = 0;
    cinematicTime_ = 0.0f;
    returning_ = false;
    cinematicFrom_ = transform().position() - shakeOffset_;
    if (Camera2D* cam = camera()) cinematicFromSize_ = cam->orthographicSize;
}

// Cuts off without calling the finish callback and puts the zoom back in one step.
void CameraRig::StopCinematic() {
    cinematicIndex_ = -1;
    cinematic_.clear();
    returning_ = false;
    if (Camera2D* cam = camera()) cam->orthographicSize = baseSize_;
}

void CameraRig::SetShakePreset(int index, ShakePreset preset) {
    if (index < 0) return;
    // Gaps are filled with presets of zero duration, which Shake treats as missing: index 6 on a
    // list of 4 leaves 4 and 5 blank.
    if (static_cast<std::size_t>(index) >= shakePresets.size()) shakePresets.resize(static_cast<std::size_t>(index) + 1, {{0, 0}, 0, 1});
    shakePresets[static_cast<std::size_t>(index)] = preset;
}

void CameraRig::Shake(int presetIndex) {
    if (presetIndex < 0 || static_cast<std::size_t>(presetIndex) >= shakePresets.size() ||
        shakePresets[static_cast<std::size_t>(presetIndex)].duration <= 0.0f) {
        Log::Info("camera shake preset " + std::to_string(presetIndex) + " is missing");
        return;
    }
    // A weaker shake never cuts a stronger one short.
    if (IsShaking() && shakePreset_ >= 0 &&
        shakePresets[static_cast<std::size_t>(shakePreset_)].amplitude.LengthSquared() >
            shakePresets[static_cast<std::size_t>(presetIndex)].amplitude.LengthSquared()) {
        return;
    }
    // Equal or greater strength restarts the shake; the tick at 0 makes the next LateUpdate pick
    // an offset straight away.
    shakePreset_ = presetIndex;
    shakeLeft_ = shakePresets[static_cast<std::size_t>(presetIndex)].duration;
    shakeTick_ = 0.0f;
}

void CameraRig::PlayEntry(float seconds, std::function<void()> onEnd) {
    fadeFrom_ = 1.0f;
    fadeTo_ = 0.0f;
    fadeDuration_ = std::max(0.0f, seconds);
    fadeTime_ = 0.0f;
    fading_ = true;
    // Set at once so a Draw before the next LateUpdate is already covered.
    fadeAlpha_ = 1.0f;
    fadeEnd_ = std::move(onEnd);
}

void CameraRig::PlayExit(float seconds, std::function<void()> onEnd) {
    // Starts from the present alpha, so an exit during an entry does not jump.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = 1.0f;
    fadeDuration_ = std::max(0.0f, seconds);
    fadeTime_ = 0.0f;
    fading_ = true;
    fadeEnd_ = std::move(onEnd);
}

void CameraRig::LateUpdate() {
    float dt = time().deltaTime;
    Camera2D* cam = camera();
    Vec2 base = transform().position() - shakeOffset_;

    if (cinematicIndex_ >= 0) {
        cinematicTime_ += dt;
        if (!returning_) {
            const CinematicStep& step = cinematic_[static_cast<std::size_t>(cinematicIndex_)];
            GameObject* o = step.object.Get();
            // Read anew each frame, so a moving object is tracked through the hold as well;
            // without a live object the step's position counts.
            Vec2 goal = Clamp(o ? o->transform().position() : step.position);
            float k = step.easeInDuration > 0.0f ? std::min(1.0f, cinematicTime_ / step.easeInDuration) : 1.0f;
            float e = ApplyEase(step.ease, k);
            base = cinematicFrom_ + (goal - cinematicFrom_) * e;
            if (cam && step.orthographicSize > 0.0f)
                cam->orthographicSize = cinematicFromSize_ + (step.orthographicSize - cinematicFromSize_) * e;
            if (cinematicTime_ >= step.easeInDuration + step.holdDuration) {
                // The next step eases from where this one ended. Past the last step the index
                // equals the size, so returning_ must keep the step lookup from running while
                // IsPlayingCinematic stays true.
                cinematicFrom_ = base;
                if (cam) cinematicFromSize_ = cam->orthographicSize;
                cinematicTime_ = 0.0f;
                if (++cinematicIndex_ >= static_cast<int>(cinematic_.size())) returning_ = true;
            }
        } else {
            // Ease back to the followed point over the last step's ease time.
            float back = cinematic_.back().easeInDuration;
            float k = back > 0.0f ? std::min(1.0f, cinematicTime_ / back) : 1.0f;
            float e = ApplyEase(Ease::InOutQuad, k);
            Vec2 goal = Clamp(FollowPoint());
            base = cinematicFrom_ + (goal - cinematicFrom_) * e;
            if (cam) cam->orthographicSize = cinematicFromSize_ + (baseSize_ - cinematicFromSize_) * e;
            if (k >= 1.0f) {
                cinematicIndex_ = -1;
                cinematic_.clear();
                returning_ = false;
                // Hands the spot to the follow so it takes over without a jump. The callback is
                // moved out and called last because it may start another cinematic.
                followPosition_ = base;
                followPositionValid_ = true;
                auto finished = std::move(cinematicFinished_);
                cinematicFinished_ = nullptr;
                if (finished) finished();
            }
        }
    } else if (!targets_.empty()) {
        Vec2 goal = Clamp(FollowPoint());
        if (!followPositionValid_) {
            followPosition_ = goal;
            followPositionValid_ = true;
        }
        // Exponential smoothing: the same feel at any frame rate.
        float k = smoothTime > 0.0f ? 1.0f - std::exp(-dt * 3.0f / smoothTime) : 1.0f;
        // After smoothTime seconds e^-3 of the gap to a still goal is left, about 5 percent: with
        // 0.15 that takes nine frames at 60 a second.
        followPosition_ = followPosition_ + (goal - followPosition_) * k;
        base = Clamp(followPosition_);
    } else {
        base = Clamp(base);
    }

    shakeOffset_ = {};
    if (shakeLeft_ > 0.0f && shakePreset_ >= 0) {
        const ShakePreset& p = shakePresets[static_cast<std::size_t>(shakePreset_)];
        shakeLeft_ -= dt;
        shakeTick_ -= dt;
        if (shakeTick_ <= 0.0f) {
            // An offset is held until the next tick, about two frames at frequency 30 and 60
            // frames a second. Its size fades with the time left: an amplitude of 0.15, half over,
            // reaches at most 0.075 per axis.
            shakeTick_ = 1.0f / std::max(1.0f, p.frequency);
            float fade = p.duration > 0.0f ? std::max(0.0f, shakeLeft_ / p.duration) : 0.0f;
            lastShake_ = {shakeRandom_.Range(-1.0f, 1.0f) * p.amplitude.x * fade,
                          shakeRandom_.Range(-1.0f, 1.0f) * p.amplitude.y * fade};
        }
        shakeOffset_ = shakeLeft_ > 0.0f ? lastShake_ : Vec2{};
    }
    transform().SetPosition(base + shakeOffset_);

    // Unscaled time lets a fade run on while game time is stopped. The callback is taken out
    // first, as it may begin the next fade.
    if (fading_) {
        fadeTime_ += time().unscaledDeltaTime;
        float k = fadeDuration_ > 0.0f ? std::min(1.0f, fadeTime_ / fadeDuration_) : 1.0f;
        fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * k;
        if (k >= 1.0f) {
            fading_ = false;
            auto end = std::move(fadeEnd_);
            fadeEnd_ = nullptr;
            if (end) end();
        }
    }
}

void CameraRig::Draw(DrawContext& context) {
    if (fadeAlpha_ <= 0.0f) return;
    Color c = fadeColor;
    // Multiplied with the colour's own alpha, so a half-clear fadeColor leaves the scene showing
    // even at full fade.
    c.a *= fadeAlpha_;
    context.canvas.FillRect(0.0f, 0.0f, static_cast<float>(context.canvas.width()),
                            static_cast<float>(context.canvas.height()), c);
}

}  // namespace sv
