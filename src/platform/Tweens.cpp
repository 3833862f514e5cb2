/*
 * Runs timed changes of object transforms and plain values. A starting call builds a Tween and
 * hands it to Add; Tick then waits out its delay, captures the start value, advances its time and
 * applies the eased progress. Finishing and killing only set flags: entries are erased at the end
 * of Tick, and tweens added meanwhile join after that, so the list keeps its size and order while
 * it is walked.
 */
#include "platform/Tweens.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

// Room for a busy screen's tweens up front, so a tween started in play (a stone's next leg, a
// panel sliding in) does not grow the lists.
constexpr std::size_t kTweenRoom = 64;
constexpr std::size_t kIncomingRoom = 16;

Tweens::Tweens(World& world) : world_(world) {
    tweens_.reserve(kTweenRoom);
    incoming_.reserve(kIncomingRoom);
}

Tweens::Id Tweens::Add(Tween tween) {
    tween.id = nextId_++;
    tween.delay = std::max(0.0f, tween.options.delay);
    Id id = tween.id;
    // Growing tweens_ during a tick could move its elements and leave Tick's reference dangling.
    if (ticking_) incoming_.push_back(std::move(tween));
    else tweens_.push_back(std::move(tween));
    return id;
}

// The callers' lambdas capture nothing, so they convert to plain function pointers. The start
// value stays unset here until Capture reads it from the target.
Tweens::Id Tweens::VectorTween(GameObject& target, Vec2 to, float duration, Options options, Vec2 (*get)(const Transform&),
                               void (*set)(Transform&, Vec2)) {
    Tween t;
    t.owner = target.handle();
    t.hasOwner = true;
    t.duration = duration;
    t.options = std::move(options);
    t.getVector = get;
    t.setVector = set;
    t.to = to;
    return Add(std::move(t));
}

void Tweens::Capture(Tween& t) {
    if (t.getVector) {
        if (GameObject* o = t.owner.Get()) t.from = t.getVector(o->transform());
    } else if (t.capture) {
        t.capture();
    }
}

void Tweens::Apply(Tween& t, float k) {
    if (t.setVector) {
        // k is 0 at from and 1 at to: from 2 to 6 with k 0.5 gives 4.
        if (GameObject* o = t.owner.Get()) t.setVector(o->transform(), t.from + (t.to - t.from) * k);
    } else if (t.apply) {
        t.apply(k);
    }
}

Tweens::Id Tweens::Move(GameObject& target, Vec2 to, float duration, Options options) {
    return VectorTween(
        target, to, duration, std::move(options), [](const Transform& t) { return t.position(); },
        [](Transform& t, Vec2 v) { t.SetPosition(v); });
}

Tweens::Id Tweens::MoveLocal(GameObject& target, Vec2 to, float duration, Options options) {
    return VectorTween(
        target, to, duration, std::move(options), [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec2 v) { t.SetLocalPosition(v); });
}

Tweens::Id Tweens::Scale(GameObject& target, Vec2 to, float duration, Options options) {
    return VectorTween(
        target, to, duration, std::move(options), [](const Transform& t) { return t.localScale(); },
        [](Transform& t, Vec2 v) { t.SetLocalScale(v); });
}

Tweens::Id Tweens::Value(float from, float to, float duration, std::function<void(float)> setter, Options options,
                         GameObject* owner) {
    Tween t;
    if (owner) {
        t.owner = owner->handle();
        t.hasOwner = true;
    }
    t.duration = duration;
    t.options = std::move(options);
    t.apply = [from, to, setter = std::move(setter)](float k) { setter(from + (to - from) * k); };
    return Add(std::move(t));
}

Tweens::Tween* Tweens::Find(Id id) {
    for (Tween& t : tweens_) {
        if (t.id == id) return &t;
    }
    for (Tween& t : incoming_) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

void Tweens::Kill(Id id) {
    // Only marks the tween, so a callback can kill one without disturbing the loop in Tick.
    if (Tween* t = Find(id)) t->killed = true;
}

void Tweens::KillAll(const GameObject& target) {
    for (Tween& t : tweens_) {
        if (t.hasOwner && t.owner.id() == target.id()) t.killed = true;
    }
    for (Tween& t : incoming_) {
        if (t.hasOwner && t.owner.id() == target.id()) t.killed = true;
    }
}

// A tween still waiting out its delay counts as active; a paused one does not, nor does an id
// found in neither list.
bool Tweens::IsActive(Id id) const {
    for (const auto* list : {&tweens_, &incoming_}) {
        for (const Tween& t : *list) {
            if (t.id == id) return !t.killed && !t.finished && !t.paused;
        }
    }
    return false;
}

void Tweens::Play(std::string_view group) {
    for (Tween& t : tweens_) {
        if (t.options.group != group || t.killed) continue;
        t.paused = false;
        if (t.finished && !t.backwards) continue;  // already at its end
        // A tween that had run back to its start wakes here and runs forward from 0.
        t.finished = false;
        t.backwards = false;
    }
}

void Tweens::Pause(std::string_view group) {
    for (Tween& t : tweens_) {
        if (t.options.group == group) t.paused = true;
    }
}

void Tweens::Restart(std::string_view group) {
    for (Tween& t : tweens_) {
        if (t.options.group != group || t.killed) continue;
        t.paused = false;
        t.finished = false;
        t.backwards = false;
        t.elapsed = 0.0f;
        t.waited = 0.0f;
        // Shows the start value at once, as the delay is waited out again before the next step.
        // The value captured on the first run is reused; a tween that has not started has none
        // yet.
        if (t.started) Apply(t, ApplyEase(t.options.ease, 0.0f));
    }
}

void Tweens::PlayBackwards(std::string_view group) {
    for (Tween& t : tweens_) {
        // Without a captured start there is nothing to run back to.
        if (t.options.group != group || t.killed || !t.started) continue;
        t.paused = false;
        t.backwards = true;
        t.finished = false;
    }
}

void Tweens::Tick(float gameDelta, float realDelta) {
    ticking_ = true;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.killed || t.finished || t.paused) continue;
        if (t.hasOwner && !t.owner.Get()) {
            t.killed = true;
            continue;
        }
        float dt = t.options.realTime ? realDelta : gameDelta;
        if (!t.backwards && t.waited < t.delay) {
            t.waited += dt;
            if (t.waited < t.delay) continue;
            // Only the time past the delay moves the tween: with delay 0.5, waited 0.48 and a step
            // of 0.05, about 0.03 carries over.
            dt = t.waited - t.delay;
        }
        if (!t.started) {
            t.started = true;
            // Taken after the delay, so the tween begins from where the target is now, not from
            // where it was when the tween was made.
            Capture(t);
        }
        t.elapsed += t.backwards ? -dt : dt;
        bool done = false;
        // A duration of zero completes in a single step, and the progress below must not divide by
        // it.
        if (t.duration <= 0.0f) {
            t.elapsed = t.backwards ? 0.0f : t.duration;
            done = true;
        } else if (!t.backwards && t.elapsed >= t.duration) {
            t.elapsed = t.duration;
            done = true;
        } else if (t.backwards && t.elapsed <= 0.0f) {
            t.elapsed = 0.0f;
            done = true;
        }
        float progress = t.duration > 0.0f ? t.elapsed / t.duration : (t.backwards ? 0.0f : 1.0f);
        Apply(t, ApplyEase(t.options.ease, progress));
        if (done) {
            // Set before the callback runs, so a callback that restarts this tween's group clears
            // the flag and the tween goes on.
            t.finished = true;
            // The callback may start new tweens; they join after this tick, so the list holds
            // still. It is lent out for the call and put back, not copied: a copy of a callback
            // that carries much allocates.
            if (t.options.onComplete) {
                std::function<void()> callback;
                callback.swap(t.options.onComplete);
                callback();
                tweens_[i].options.onComplete.swap(callback);
            }
        }
    }
    ticking_ = false;
    std::erase_if(tweens_, [](const Tween& t) { return t.killed || (t.finished && t.options.group.empty()); });
    // Joined after the erase, these take their first step in the next Tick.
    for (Tween& t : incoming_) tweens_.push_back(std::move(t));
    incoming_.clear();
}

}  // namespace sv
