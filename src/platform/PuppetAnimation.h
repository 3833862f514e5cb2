#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PuppetRig.h"
#include "platform/Renderable.h"

namespace sv {

class Resources;

// What an animation event listener is told, beside the event's name. The references live for
// the call only.
struct PuppetEvent {
    const PuppetEventKey& key;  // name, time and the optional int / float / string payload
    const std::string& animation;
    int track;
};

// Plays a puppet rig on numbered tracks and draws it with the object's transform.
//
// Tracks: track 0 is the base; a higher track overrides, for the bone channels (angle, offset,
// scale) and slots its animation keys, whatever the tracks below set. Channels no track keys
// keep the rig's rest pose.
//
// Queue: SetAnimation replaces what a track plays and drops its queue. AddAnimation queues after
// the last entry: the new entry starts when that entry ends plus `delay` seconds of track time
// (a looping entry ends at the end of the pass it is in when the new one is queued; an entry
// already past its end counts as ending now). On an empty track the entry starts after `delay`
// seconds from now. A negative delay starts it that much before the end. The switch happens at
// the exact moment within a frame, and the time left over in that frame plays the new entry.
//
// Time: game seconds (or real seconds with `unscaledTime`) times `timeScale` times the track's
// time scale. Time scales below 0 count as 0: puppets do not play backwards.
//
// Events and completion: an event fires once each time the playhead passes its time, however
// large the step (a frame that jumps over three loops fires it three times, in order). An event
// at time 0 fires as the pass begins; one at the very end fires as it ends. Completion fires at
// the end of each pass of a looping entry and once when a non-looping entry reaches its end,
// which then holds its last pose and stays the track's current animation until replaced.
// Listeners may set or queue animations from inside a call; the rest of that frame's events for
// the replaced entry are dropped.
class PuppetAnimation : public Renderable {
public:
    static constexpr int kMaxTracks = 16;

    using EventListener = std::function<void(const std::string& event, const PuppetEvent& info)>;
    using TrackListener = std::function<void(int track, const std::string& animation)>;

    std::string_view TypeName() const override { return "PuppetAnimation"; }
    void Reflect(FieldVisitor& v) override;
    // The settings are read when the object wakes, and again at Start for a puppet built in code
    // whose settings were filled in after AddComponent.
    // A puppet built switched off (on a closed dialog) reads its rig before it is first shown.
    void Preload() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void Draw(DrawContext& context) override;

    // Settings.
    std::string rig;               // resource name under Rigs/, e.g. "Demo/hero"
    std::string animation;         // played on track 0 when the object wakes; empty plays nothing
    bool loop = true;
    float timeScale = 1.0f;        // the whole skeleton; 0 freezes it
    bool flipX = false;            // mirrors the puppet about its origin
    Color tint{};
    // How far toward pure white the drawing goes after the tint, 0..1: a hit's flash. Not saved
    // with the object; it is a look of the moment.
    float flash = 0.0f;
    // Drawn this far from its place, in world units, the body and its colliders staying where
    // they are: a hit's kick, seen and never felt.
    Vec2 nudge{};
    float opacity = 1.0f;
    bool unscaledTime = false;     // keep playing while the game is paused (menus, dialogs)

    // Rigs. Loading by name uses the engine's resources; the rig is shared with every other
    // puppet of the same name. Changing the rig clears every track.
    bool SetRig(std::string_view name);
    bool SetRig(std::string_view name, const Resources& resources);
    void SetRig(std::shared_ptr<const PuppetRig> data);
    const PuppetRig* rigData() const { return rig_.get(); }

    // Animations. False (with a log line) for an unknown name or a track outside 0..15.
    bool SetAnimation(int track, std::string_view name, bool loop);
    bool AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Room on a track for this many queued entries, for an owner that queues in play.
    void ReserveQueue(int track, std::size_t entries);
    void ClearTrack(int track);
    void ClearTracks();
    // The name the track plays (also while its start waits out a delay); empty when idle.
    const std::string& CurrentAnimation(int track) const;
    bool IsLooping(int track) const;
    // Seconds into the current entry, in track time; grows past the end of a looping entry.
    double TrackTime(int track) const;
    // A non-looping entry that has reached its end.
    bool IsComplete(int track) const;
    std::size_t QueuedCount(int track) const;
    void SetTrackTimeScale(int track, float scale);
    float TrackTimeScale(int track) const;

    void SetFlipX(bool flip);

    // Shows a picture of the rig in a slot; an empty name empties it. Animations that key the
    // slot override this while they play.
    bool AttachToSlot(std::string_view slot, std::string_view attachment);
    // The picture code put in the slot (or the rig's rest picture); empty when none.
    const std::string& SlotAttachment(std::string_view slot) const;
    // What the slot shows in the current pose, animations included.
    const std::string& ShownAttachment(std::string_view slot) const;

    // Listeners; each returns an id for RemoveListener. A named event listener hears only that
    // event. Track listeners with track -1 hear every track.
    int AddEventListener(EventListener listener);
    int AddEventListener(std::string event, EventListener listener);
    int AddCompleteListener(TrackListener listener, int track = -1);
    int AddStartListener(TrackListener listener, int track = -1);
    void RemoveListener(int id);
    void ClearListeners();

    // Moves every track on by `seconds` of skeleton time (before the time scales), firing what
    // is passed, then poses the bones. Update calls it with the frame time.
    void Advance(float seconds);
    // Rest pose plus whatever the tracks key now.
    void UpdatePose();

    // Bone placement in the current pose, in world units; -1 / zero for an unknown bone.
    int BoneIndex(std::string_view bone) const;
    Vec2 BoneWorldPosition(std::string_view bone) const;
    // The world point at the bone's length along it (a hand, a muzzle).
    Vec2 BoneTipWorldPosition(std::string_view bone) const;
    float BoneWorldRotation(std::string_view bone) const;
    // The bone's map into the object's space (mirroring included).
    const Affine2D* BoneSkeletonMatrix(int boneIndex) const;

private:
    struct Entry {
        const PuppetClip* clip = nullptr;
        bool loop = false;
        double startAt = 0.0;  // in the previous entry's track time
    };
    struct Track {
        Entry current;
        double time = 0.0;
        double wait = 0.0;       // an empty track's first entry waits this long to start
        bool completed = false;  // a non-looping entry has passed its end
        float timeScale = 1.0f;
        std::uint32_t generation = 0;
        std::vector<Entry> queue;
    };
    struct BonePose {
        float angle = 0.0f;
        Vec2 offset{};
        Vec2 scale{1.0f, 1.0f};
    };
    enum class ListenerKind : unsigned char { Event, Complete, Start };
    struct Listener {
        int id = 0;
        ListenerKind kind = ListenerKind::Event;
        int track = -1;
        std::string event;
        EventListener onEvent;
        TrackListener onTrack;
        bool removed = false;
    };

    Track* TrackAt(int track, bool create, const char* action);
    const Track* FindTrack(int track) const;
    const PuppetClip* FindClip(std::string_view name, const char* action) const;
    void Begin(int track, const Entry& entry);
    void AdvanceTrack(int track, double delta);
    bool PlayRange(int track, double from, double to);
    bool FireEvents(int track, double from, double to, bool includeEnd);
    bool Aborted(int track, std::uint32_t generation, std::uint32_t rigGeneration) const;
    void EmitEvent(int track, const PuppetEventKey& key);
    void EmitTrack(ListenerKind kind, int track);
    int AddListener(Listener listener);
    void CompactListeners();
    Affine2D ObjectMatrix() const;
    void EnsurePose() const;
    void ComputePose() const;
    std::string Describe() const;
    void ApplySettings();

    std::shared_ptr<const PuppetRig> rig_;
    bool settingsTried_ = false;
    std::uint32_t rigGeneration_ = 0;
    std::vector<Track> tracks_;
    std::vector<int> slotAttachment_;
    std::vector<Listener> listeners_;
    // Listeners added while others are being called wait here, so the list being walked (and
    // the function being run) never moves under the call.
    std::vector<Listener> pendingListeners_;
    int nextListenerId_ = 1;
    int dispatchDepth_ = 0;
    bool listenersDirty_ = false;

    // The pose is worked out on demand, so a query or a draw right after SetAnimation is current.
    mutable bool poseDirty_ = true;
    mutable std::vector<BonePose> local_;
    mutable std::vector<Affine2D> skeleton_;
    mutable std::vector<int> slotShown_;
};

}  // namespace sv
