/*
 * Loads frame animation controllers from JSON and plays them on game objects. Parse reads a record
 * and Prepare checks it and turns state names into indices; Shared keeps the result, so that
 * animators using the same file share one immutable copy. Each animator holds its own state, time,
 * parameters and listeners. Advance moves time on, reports the frames and state ends it passes to
 * listeners, then looks for a transition; Draw shows the frame this leaves current. Listeners may
 * change the state in the middle of a step, which generation_ detects.
 */
#include "platform/FrameAnimator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RecordJson.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace sv {
namespace {

// More frames than this in one step (an absurd speed) are skipped, not replayed one by one.
constexpr int kMaxFramesPerStep = 1000;

// currentState returns a reference, so its "no state" answer must be a string that outlives the
// call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

std::string Quoted(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}
// Builds the paths used in error texts: Index("states", 2) gives states[2].
std::string Index(std::string_view list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Lives for the whole process and drops no entries, so a controller file edited after its first
// successful load is not read again in the same run.
std::map<std::string, std::shared_ptr<const FrameAnimatorData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const FrameAnimatorData>, std::less<>> cache;
    return cache;
}

}  // namespace

// --- data ---

void FrameAnimatorFrame::Reflect(FieldVisitor& v) {
    v.Field("shapes", shapes);
    v.Field("color", color);
    v.Field("event", event);
}

void FrameAnimatorState::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("frameRate", frameRate);
    v.Field("loop", loop);
    v.Field("frames", frames);
}

void FrameAnimatorTransition::Reflect(FieldVisitor& v) {
    v.Field("from", from);
    v.Field("to", to);
    v.Field("trigger", trigger);
    v.Field("bool", boolName);
    v.Field("value", value);
    v.Field("onEnd", onEnd);
}

void FrameAnimatorBool::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("value", value);
}

void FrameAnimatorData::Reflect(FieldVisitor& v) {
    v.Field("shapes", shapes);
    v.Field("start", start);
    v.Field("states", states);
    v.Field("transitions", transitions);
    v.Field("bools", bools);
    v.Field("triggers", triggers);
}

// Returns the first match, or -1. Prepare relies on "first" to detect duplicate names.
int FrameAnimatorData::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Stops at the first problem and returns its description; nullopt means the data can be played.
// The state names are checked before anything is resolved against them.
std::optional<std::string> FrameAnimatorData::Prepare() {
    if (auto why = PreparePuppetShapes(shapes, "shapes")) return why;
    if (states.empty()) return std::string("states: an animator needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        FrameAnimatorState& s = states[i];
        std::string at = Index("states", i);
        if (s.name.empty()) return at + ".name: a state needs a name";
        // If states 0 and 2 are both called "idle", the lookup for index 2 returns 0, and the
        // second one is reported.
        if (FindState(s.name) != static_cast<int>(i)) return at + ".name: state " + Quoted(s.name) + " is defined twice";
        // Advance multiplies time by this rate, so zero would freeze the state on its first frame
        // and it would never end.
        if (!std::isfinite(s.frameRate) || s.frameRate <= 0.0f) return at + ".frameRate: must be above 0";
        for (std::size_t f = 0; f < s.frames.size(); ++f) {
            if (auto why = PreparePuppetShapes(s.frames[f].shapes, at + "." + Index("frames", f) + ".shapes")) return why;
        }
    }
    startIndex = 0;
    if (!start.empty()) {
        startIndex = FindState(start);
        if (startIndex < 0) return "start: unknown state " + Quoted(start);
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        FrameAnimatorTransition& t = transitions[i];
        std::string at = Index("transitions", i);
        // The -1 stays for an empty or "*" source, and TakeTransition reads it as "from any other
        // state".
        t.fromIndex = -1;
        if (!t.from.empty() && t.from != "*") {
            t.fromIndex = FindState(t.from);
            if (t.fromIndex < 0) return at + ".from: unknown state " + Quoted(t.from);
        }
        // An empty target fails here too, because states without a name were refused above.
        t.toIndex = FindState(t.to);
        if (t.toIndex < 0) return at + ".to: unknown state " + Quoted(t.to);
        // Without a condition the transition would hold on the first look, and its source state
        // would be left at once.
        if (t.trigger.empty() && t.boolName.empty() && !t.onEnd) {
            return at + ": a transition needs a trigger, a bool or onEnd";
        }
    }
    // Repeated names are accepted: SetController merges them into one parameter, and the last
    // listed value wins.
    for (std::size_t i = 0; i < bools.size(); ++i) {
        if (bools[i].name.empty()) return Index("bools", i) + ".name: a bool needs a name";
    }
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].empty()) return Index("triggers", i) + ": a trigger needs a name";
    }
    return std::nullopt;
}

// Returns null and fills error, prefixed with the file name, when reading or preparing fails; on
// success error is left untouched. The data becomes const only on return, after Prepare has
// written its indices.
std::shared_ptr<const FrameAnimatorData> FrameAnimatorData::Parse(std::string_view text, std::string_view fileName,
                                                                  std::string& error) {
    auto data = std::make_shared<FrameAnimatorData>();
    RecordJson::Options strict;
    strict.strict = true;
    if (auto why = RecordJson::Read(text, [&data](FieldVisitor& v) { data->Reflect(v); }, strict)) {
        error = std::string(fileName) + ": " + *why;
        return nullptr;
    }
    if (auto why = data->Prepare()) {
        error = std::string(fileName) + ": " + *why;
        return nullptr;
    }
    return data;
}

// The key joins folder and name, so equal names under two resource roots stay apart. Failures are
// not cached: a missing or broken file is tried again on the next call.
std::shared_ptr<const FrameAnimatorData> FrameAnimatorData::Shared(const Resources& resources, std::string_view name,
                                                                   std::string& error) {
    std::string key = resources.root() + "|" + std::string(name);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string file = "Rigs/" + std::string(name) + ".json";
    std::optional<std::string> text = resources.ReadText("Rigs/" + std::string(name));
    if (!text) {
        error = file + ": no such animator";
        return nullptr;
    }
    auto data = Parse(*text, file, error);
    if (data) cache.emplace(std::move(key), data);
    return data;
}

// --- component ---

void FrameAnimator::Reflect(FieldVisitor& v) {
    v.Field("controller", controller);
    v.Field("startState", startState);
    v.Field("speed", speed);
    v.Field("tint", tint);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("unscaledTime", unscaledTime);
    v.Field("sortingOrder", sortingOrder);
}

// The controller a pooled instance will use is read while the level loads.
void FrameAnimator::Preload() { Awake(); }

// The data_ check keeps a preloaded instance from loading twice. The name goes in as a copy
// because SetController assigns the controller field while working from a view of its argument.
void FrameAnimator::Awake() {
    if (!data_ && !controller.empty()) SetController(std::string(controller));
}

// Catches a controller named after Awake ran. If Awake already tried and failed, controllerTried_
// prevents a second attempt and a second error in the log.
void FrameAnimator::Start() {
    if (!data_ && !controller.empty() && !controllerTried_) SetController(std::string(controller));
}

void FrameAnimator::Update() {
    const GameTime& t = time();
    Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

bool FrameAnimator::SetController(std::string_view name) {
    controllerTried_ = true;
    Engine* engine = Engine::Of(world());
    if (!engine) {
        Log::Error("FrameAnimator on \"" + gameObject().name() + "\": no resources to load \"" + std::string(name) +
                   "\" from");
        return false;
    }
    return SetController(name, engine->resources());
}

// On failure the previous controller, its state and the controller field all stay as they were.
bool FrameAnimator::SetController(std::string_view name, const Resources& resources) {
    controllerTried_ = true;
    std::string error;
    auto data = FrameAnimatorData::Shared(resources, name, error);
    if (!data) {
        Log::Error(error);
        return false;
    }
    controller = std::string(name);
    SetController(std::move(data));
    return true;
}

// Starts afresh: old parameters, including triggers still set, are dropped, while listeners stay.
// Null data leaves state_ at -1, which makes Advance and Draw do nothing. generation_ changes
// before that early return, so a listener that removes the controller also ends the step in
// progress.
void FrameAnimator::SetController(std::shared_ptr<const FrameAnimatorData> data) {
    data_ = std::move(data);
    parameters_.clear();
    state_ = -1;
    ++generation_;
    if (!data_) return;
    for (const FrameAnimatorBool& b : data_->bools) MakeParameter(b.name, false).value = b.value;
    for (const std::string& t : data_->triggers) MakeParameter(t, true);
    int start = data_->startIndex;
    if (!startState.empty()) {
        int named = data_->FindState(startState);
        // An unknown startState is only warned about, and the controller's own start state is
        // used.
        if (named >= 0) start = named;
        else Log::Warning("FrameAnimator on \"" + gameObject().name() + "\": no state \"" + startState + "\"");
    }
    Enter(start);
}

// Setting lastFrameSeen_ to -1 makes frame 0 count as new, so its event fires in the next Advance
// and not here. The new generation tells a dispatch in progress that its state is gone, even if
// the same state was entered again.
void FrameAnimator::Enter(int state) {
    state_ = state;
    frame_ = 0;
    stateTime_ = 0.0;
    lastFrameSeen_ = -1;
    finished_ = false;
    ++generation_;
}

// Also fails when no controller is loaded. A failed call leaves the current state running.
bool FrameAnimator::Play(std::string_view state) {
    int index = data_ ? data_->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("FrameAnimator on \"" + gameObject().name() + "\": Play: no state \"" + std::string(state) + "\"");
        return false;
    }
    Enter(index);
    return true;
}

const std::string& FrameAnimator::currentState() const {
    return data_ && state_ >= 0 ? data_->states[static_cast<std::size_t>(state_)].name : Empty();
}

// --- parameters ---

FrameAnimator::Parameter* FrameAnimator::FindParameter(std::string_view name, bool trigger) {
    for (Parameter& p : parameters_) {
        // The kind is part of the key: a trigger and a bool may share a name without affecting
        // each other.
        if (p.trigger == trigger && p.name == name) return &p;
    }
    return nullptr;
}

const FrameAnimator::Parameter* FrameAnimator::FindParameter(std::string_view name, bool trigger) const {
    for (const Parameter& p : parameters_) {
        if (p.trigger == trigger && p.name == name) return &p;
    }
    return nullptr;
}

// The reference points into parameters_ and may dangle once another parameter is added, so use it
// at once.
FrameAnimator::Parameter& FrameAnimator::MakeParameter(std::string_view name, bool trigger) {
    if (Parameter* p = FindParameter(name, trigger)) return *p;
    parameters_.push_back(Parameter{std::string(name), false, trigger});
    return parameters_.back();
}

// Takes effect at the next transition check. Setting a trigger twice before it is used still
// allows one transition.
void FrameAnimator::SetTrigger(std::string_view name) { MakeParameter(name, true).value = true; }

void FrameAnimator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, true)) p->value = false;
}

bool FrameAnimator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = FindParameter(name, true);
    return p && p->value;
}

void FrameAnimator::SetBool(std::string_view name, bool value) { MakeParameter(name, false).value = value; }

bool FrameAnimator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(name, false);
    return p && p->value;
}

// --- listeners ---

int FrameAnimator::AddListener(Listener listener) {
    // Both listener kinds draw from this one counter, so RemoveListener needs no kind, just the
    // id.
    listener.id = nextListenerId_++;
    int id = listener.id;
    // The list being walked by a call in progress must not move under it.
    if (dispatchDepth_ > 0) pendingListeners_.push_back(std::move(listener));
    else listeners_.push_back(std::move(listener));
    return id;
}

int FrameAnimator::AddStateEndListener(StateListener listener) {
    Listener l;
    l.onEnd = std::move(listener);
    return AddListener(std::move(l));
}

int FrameAnimator::AddFrameEventListener(FrameEventListener listener) {
    Listener l;
    l.onFrame = std::move(listener);
    return AddListener(std::move(l));
}

// Marks the entry first, so a listener removed during a dispatch is not called again although it
// is still in the list. Pending entries are searched as well, for one added and removed within the
// same call. An unknown id has no effect.
void FrameAnimator::RemoveListener(int id) {
    for (Listener& l : listeners_) {
        if (l.id == id) l.removed = true;
    }
    for (Listener& l : pendingListeners_) {
        if (l.id == id) l.removed = true;
    }
    Compact();
}

void FrameAnimator::Compact() {
    // Dispatches can nest when a listener calls Advance. The inner one returns here with the depth
    // still at 1, and the outermost does the cleaning up.
    if (dispatchDepth_ > 0) return;
    std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    for (Listener& l : pendingListeners_) {
        if (!l.removed) listeners_.push_back(std::move(l));
    }
    pendingListeners_.clear();
}

// Returns false when a listener changed the state or controller; the caller must then stop,
// because its frame counters belong to the state that was left. Listeners not yet reached are
// skipped, since the state they would hear about is no longer current.
bool FrameAnimator::EmitEnd() {
    std::uint32_t generation = generation_;
    const std::string& name = currentState();
    ++dispatchDepth_;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (!listeners_[i].removed && listeners_[i].onEnd) listeners_[i].onEnd(name);
        if (generation_ != generation) break;  // a listener moved the animator to another state
    }
    --dispatchDepth_;
    Compact();
    return generation_ == generation;
}

bool FrameAnimator::EmitFrame(const std::string& event) {
    std::uint32_t generation = generation_;
    const std::string& name = currentState();
    ++dispatchDepth_;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (!listeners_[i].removed && listeners_[i].onFrame) listeners_[i].onFrame(event, name);
        if (generation_ != generation) break;
    }
    --dispatchDepth_;
    Compact();
    return generation_ == generation;
}

// --- time ---

void FrameAnimator::Advance(float seconds) {
    if (!data_ || state_ < 0) return;
    // A listener may swap the controller; what this step reads stays alive until it ends.
    std::shared_ptr<const FrameAnimatorData> keep = data_;
    const FrameAnimatorState& st = data_->states[static_cast<std::size_t>(state_)];
    passEnded_ = false;
    // Negative time or speed counts as zero, so animations do not run backwards.
    double dt = static_cast<double>(std::max(0.0f, seconds)) * std::max(0.0f, speed);
    if (!std::isfinite(dt)) dt = 0.0;
    auto n = static_cast<std::int64_t>(st.frames.size());
    if (n == 0) {
        // Nothing to show: the state is over as soon as it is entered.
        if (!finished_) {
            finished_ = true;
            if (!EmitEnd()) return;
        }
        // Checked on each later step too, so a frameless state can wait for a trigger or bool
        // after its single end call.
        TakeTransition();
        return;
    }
    // A finished state's clock stands still, so stateTime keeps the value it had at the end.
    if (!finished_) stateTime_ += dt;
    // At 10 frames per second, 0.25 seconds gives floor(2.5) = 2. Counting from the state's total
    // time avoids the drift of adding up per-step remainders.
    double reached = std::floor(stateTime_ * static_cast<double>(st.frameRate));
    // The cap lies below 2^53, where a double still holds whole numbers exactly and the conversion
    // to int64 cannot overflow.
    std::int64_t absolute = static_cast<std::int64_t>(std::min(reached, 9.0e15));
    // The value n, one past the last frame, stands for the end of a non-looping state.
    if (!st.loop) absolute = std::min(absolute, n);
    // With 4 seen and 5000 reached, this moves the mark to 4000, and frames 4001 to 5000 are still
    // replayed. Events and pass ends in the skipped part do not fire.
    if (absolute - lastFrameSeen_ > kMaxFramesPerStep) lastFrameSeen_ = absolute - kMaxFramesPerStep;
    // Visits each frame passed, so a long step does not lose events. In a loop of 4 frames with 2
    // seen and 5 reached, k = 3 shows frame 3, k = 4 ends the pass and shows frame 0, and k = 5
    // shows frame 1.
    for (std::int64_t k = lastFrameSeen_ + 1; k <= absolute; ++k) {
        lastFrameSeen_ = k;
        if (st.loop) {
            if (k > 0 && k % n == 0) {
                passEnded_ = true;
                if (!EmitEnd()) return;
            }
            frame_ = static_cast<int>(k % n);
        } else {
            // With 3 frames the end comes at k = 3, after the last picture has had its full time.
            // frame_ is not written, so frame 2 stays on show.
            if (k >= n) {
                finished_ = true;
                if (!EmitEnd()) return;
                break;
            }
            frame_ = static_cast<int>(k);
        }
        const std::string& event = st.frames[static_cast<std::size_t>(frame_)].event;
        if (!event.empty() && !EmitFrame(event)) return;
    }
    TakeTransition();
}

// List order is priority: the first transition whose conditions hold is taken. The caller gets
// here only if no listener moved the animator during the step.
void FrameAnimator::TakeTransition() {
    for (const FrameAnimatorTransition& t : data_->transitions) {
        // An any-state transition into the current state is skipped, or it would keep restarting
        // it. One that names its source may lead back to the same state.
        if (t.fromIndex >= 0 ? t.fromIndex != state_ : t.toIndex == state_) continue;
        Parameter* trigger = nullptr;
        if (!t.trigger.empty()) {
            trigger = FindParameter(t.trigger, true);
            if (!trigger || !trigger->value) continue;
        }
        // A bool that was never set reads as false, so a transition waiting for false accepts it.
        if (!t.boolName.empty() && GetBool(t.boolName) != t.value) continue;
        // finished_ lasts until another state is entered, whereas passEnded_ holds for one
        // Advance. A looping state therefore needs its other conditions met in the very step that
        // completes a pass.
        if (t.onEnd && !finished_ && !passEnded_) continue;
        // Used up only once the other conditions hold, so a trigger set early stays set while its
        // transition waits for the state to end.
        if (trigger) trigger->value = false;
        Enter(t.toIndex);
        return;
    }
}

// --- drawing ---

void FrameAnimator::Draw(DrawContext& context) {
    if (!data_ || state_ < 0) return;
    const FrameAnimatorState& st = data_->states[static_cast<std::size_t>(state_)];
    const std::vector<PuppetShape>* shapes = &data_->shapes;
    Color color{};
    if (!st.frames.empty()) {
        const FrameAnimatorFrame& f = st.frames[static_cast<std::size_t>(std::clamp<int>(frame_, 0, static_cast<int>(st.frames.size()) - 1))];
        // A state without frames also draws the base shapes, with the default colour.
        if (!f.shapes.empty()) shapes = &f.shapes;
        color = f.color;
    }
    if (shapes->empty()) return;
    // The rightmost factor applies first: the flip mirrors the shapes about the object's own
    // origin, then the object's transform places them in the world, then the camera maps them to
    // the canvas.
    Affine2D m = Affine2D::WorldToCanvas(context.cameraCenter, context.pixelsPerUnit, context.canvas.width(),
                                         context.canvas.height()) *
                 Affine2D::FromTransform(transform()) *
                 Affine2D::TRS({}, 0.0f, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    Color multiply{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    DrawPuppetShapes(*shapes, context.canvas, m, multiply);
}

}  // namespace sv
