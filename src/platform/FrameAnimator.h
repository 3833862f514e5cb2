#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PuppetRig.h"
#include "platform/Renderable.h"

namespace sv {

class Resources;

// One picture of a state. A frame with no shapes of its own shows the animator's base shapes,
// so a frame can be just a colour (a blinking light, a hurt flash).
struct FrameAnimatorFrame {
    std::vector<PuppetShape> shapes;
    Color color{};
    std::string event;  // fired when the frame comes up; empty fires nothing

    void Reflect(FieldVisitor& v);
};

struct FrameAnimatorState {
    std::string name;
    float frameRate = 10.0f;  // frames per second
    bool loop = true;
    std::vector<FrameAnimatorFrame> frames;

    void Reflect(FieldVisitor& v);
};

// Moves from `from` (empty or "*": from any other state) to `to` when every condition given
// holds: the trigger is set (and is then used up), the bool has `value`, the state has ended
// (`onEnd`: a non-looping state reached its end, or a looping one finished a pass this frame).
struct FrameAnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string boolName;
    bool value = true;
    bool onEnd = false;

    int fromIndex = -1;
    int toIndex = -1;

    void Reflect(FieldVisitor& v);
};

struct FrameAnimatorBool {
    std::string name;
    bool value = false;

    void Reflect(FieldVisitor& v);
};

// A frame animation controller: states of frames, their transitions and parameters. Files live
// under Resources/Rigs/ beside the puppets (see the README there).
struct FrameAnimatorData {
    std::vector<PuppetShape> shapes;  // the base picture
    std::string start;                // first state; the first listed when empty
    std::vector<FrameAnimatorState> states;
    std::vector<FrameAnimatorTransition> transitions;
    std::vector<FrameAnimatorBool> bools;
    std::vector<std::string> triggers;

    int startIndex = 0;

    void Reflect(FieldVisitor& v);
    int FindState(std::string_view name) const;
    // Checks names and numbers and resolves indices; the error names the field.
    std::optional<std::string> Prepare();

    static std::shared_ptr<const FrameAnimatorData> Parse(std::string_view text, std::string_view fileName,
                                                          std::string& error);
    // Rigs/<name>.json, read once per resources folder and then shared.
    static std::shared_ptr<const FrameAnimatorData> Shared(const Resources& resources, std::string_view name,
                                                           std::string& error);
};

// Plays frame states, follows transitions on triggers, bools and state ends, and draws the
// current frame with the object's transform. Triggers stay set until a transition uses them or
// ResetTrigger clears them; parameters the controller does not list are made on first use.
// Transitions are looked at once per frame, after time moves on, and at most one is taken.
class FrameAnimator : public Renderable {
public:
    using StateListener = std::function<void(const std::string& state)>;
    using FrameEventListener = std::function<void(const std::string& event, const std::string& state)>;

    std::string_view TypeName() const override { return "FrameAnimator"; }
    void Reflect(FieldVisitor& v) override;
    // The controller is loaded when the object wakes, or at Start when it was named after
    // AddComponent.
    void Preload() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void Draw(DrawContext& context) override;

    // Settings.
    std::string controller;  // resource name under Rigs/, e.g. "Frames/beacon"
    std::string startState;  // overrides the controller's start state when set
    float speed = 1.0f;
    Color tint{};
    bool flipX = false;
    bool flipY = false;
    bool unscaledTime = false;

    bool SetController(std::string_view name);
    bool SetController(std::string_view name, const Resources& resources);
    void SetController(std::shared_ptr<const FrameAnimatorData> data);
    const FrameAnimatorData* controllerData() const { return data_.get(); }

    // Enters the state from its first frame (also when it is the current one).
    bool Play(std::string_view state);
    const std::string& currentState() const;
    int currentFrame() const { return frame_; }
    float stateTime() const { return static_cast<float>(stateTime_); }
    // A non-looping state that has reached its end.
    bool stateFinished() const { return finished_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // End of a state: once for a non-looping state, at the end of each pass of a looping one.
    int AddStateEndListener(StateListener listener);
    int AddFrameEventListener(FrameEventListener listener);
    void RemoveListener(int id);

    // Moves the current state on by `seconds` (before `speed`) and takes a transition if one holds.
    void Advance(float seconds);

private:
    struct Parameter {
        std::string name;
        bool value = false;
        bool trigger = false;
    };
    struct Listener {
        int id = 0;
        StateListener onEnd;
        FrameEventListener onFrame;
        bool removed = false;
    };

    Parameter* FindParameter(std::string_view name, bool trigger);
    const Parameter* FindParameter(std::string_view name, bool trigger) const;
    Parameter& MakeParameter(std::string_view name, bool trigger);
    void Enter(int state);
    bool EmitEnd();
    bool EmitFrame(const std::string& event);
    void TakeTransition();
    void Compact();
    int AddListener(Listener listener);

    std::shared_ptr<const FrameAnimatorData> data_;
    bool controllerTried_ = false;
    std::vector<Parameter> parameters_;
    std::vector<Listener> listeners_;
    std::vector<Listener> pendingListeners_;  // added during a call; joined when it returns
    int nextListenerId_ = 1;
    int dispatchDepth_ = 0;

    int state_ = -1;
    int frame_ = 0;
    double stateTime_ = 0.0;
    std::int64_t lastFrameSeen_ = -1;  // frames counted from the state's start, loops included
    bool finished_ = false;
    bool passEnded_ = false;  // a looping state finished a pass in this frame
    std::uint32_t generation_ = 0;
};

}  // namespace sv
