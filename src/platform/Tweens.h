#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ease.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

class GameObject;
class Transform;
class World;

struct TweenOptions {
    Ease ease = Ease::OutQuad;
    float delay = 0.0f;
    bool realTime = false;
    std::string group;                 // named tween group, empty for none
    std::function<void()> onComplete;  // runs on reaching the end (or the start, backwards)
};

// Scale, move, fade and value tweens. A tween follows game time unless it is on real time
// (menus in a pause). Tweens given a group id stay after they finish so the group can be played,
// paused, restarted or played backwards by that id; others are dropped when done. A killed tween
// runs no callback, and a tween whose object is destroyed simply ends.
class Tweens {
public:
    using Id = std::uint64_t;

    using Options = TweenOptions;

    explicit Tweens(World& world);

    Id Move(GameObject& target, Vec2 to, float duration, Options options = {});
    Id MoveLocal(GameObject& target, Vec2 to, float duration, Options options = {});
    Id Scale(GameObject& target, Vec2 to, float duration, Options options = {});
    // A value tween: the setter receives from..to. Fades use this with the target's opacity.
    Id Value(float from, float to, float duration, std::function<void(float)> setter, Options options = {},
             GameObject* owner = nullptr);

    void Kill(Id id);
    void KillAll(const GameObject& target);
    bool IsActive(Id id) const;

    // Named groups.
    void Play(std::string_view group);
    void Pause(std::string_view group);
    void Restart(std::string_view group);
    void PlayBackwards(std::string_view group);

    // Advances every tween; the engine calls it once a frame.
    void Tick(float gameDelta, float realDelta);

private:
    struct Tween {
        Id id = 0;
        ObjectHandle owner;
        bool hasOwner = false;
        std::function<void(float)> apply;  // eased progress 0..1 (may overshoot)
        std::function<void()> capture;     // takes the start value when the tween first runs
        // Moves and scales keep their ends here instead of in callbacks, so starting one (a
        // moving stone's next leg) allocates nothing.
        Vec2 (*getVector)(const Transform&) = nullptr;
        void (*setVector)(Transform&, Vec2) = nullptr;
        Vec2 from{};
        Vec2 to{};
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;  // seconds into the tween, after the delay
        float waited = 0.0f;
        Options options;
        bool started = false;
        bool paused = false;
        bool backwards = false;
        bool finished = false;
        bool killed = false;
    };

    Id Add(Tween tween);
    static void Capture(Tween& t);
    static void Apply(Tween& t, float k);
    Id VectorTween(GameObject& target, Vec2 to, float duration, Options options, Vec2 (*get)(const Transform&),
                   void (*set)(Transform&, Vec2));
    Tween* Find(Id id);

    World& world_;
    std::vector<Tween> tweens_;
    std::vector<Tween> incoming_;  // made during a tick; joined after it
    bool ticking_ = false;
    Id nextId_ = 1;
};

}  // namespace sv
