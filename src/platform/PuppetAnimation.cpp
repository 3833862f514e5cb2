/*
 * Plays animation clips on numbered tracks and draws the rig in the resulting pose. Advance turns
 * elapsed time into a step for each track; AdvanceTrack splits it where a queued clip takes over,
 * PlayRange splits it at loop ends, and FireEvents reports the event keys passed. ComputePose then
 * layers the tracks over the rest pose into the bone matrices that Draw and the bone queries read.
 * Listeners may replace clips or the rig from inside a call, so the stepping code compares
 * generation counters after calling out and stops when they changed.
 */
#include "platform/PuppetAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace sv {
namespace {

// A frame at an absurd time scale could pass millions of loops; past this many passes in one
// step the rest are skipped rather than freezing the game.
constexpr long kMaxPassesPerStep = 1000;

// Gives the getters that return a reference something to refer to when there is no name.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

template <class Key>
auto SampleKeys(const std::vector<Key>& keys, double time) -> decltype(Key::value) {
    // Keys must be non-empty and sorted by time; the callers check for empty. Times outside the
    // keys hold the first or last value, which also guarantees that the search below finds a key
    // on both sides. The earlier key's kind shapes the span: from 10 at 0 s to 30 at 2 s, an
    // unstepped, uneased sample at 0.5 s has u = 0.25 and gives 15.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](double t, const Key& k) { return t < static_cast<double>(k.time); });
    const Key& k1 = *next;
    const Key& k0 = *(next - 1);
    if (k0.kind == PuppetCurve::Stepped) return k0.value;
    float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;
    float u = static_cast<float>((time - static_cast<double>(k0.time)) / static_cast<double>(span));
    if (k0.kind == PuppetCurve::Eased) u = ApplyEase(k0.ease, u);
    return k0.value + (k1.value - k0.value) * u;
}

// Where the playhead stands within the clip for posing.
double ClipTime(const PuppetClip& clip, bool loop, double time) {
    // At 2.5 s in a 1 s clip, a loop poses at 0.5 and a single play holds its end at 1.0. A loop
    // exactly at its duration shows the start again.
    double d = clip.duration;
    if (d <= 0.0) return 0.0;
    if (loop) return std::fmod(time, d);
    return std::min(time, d);
}

}  // namespace

void PuppetAnimation::Reflect(FieldVisitor& v) {
    v.Field("rig", rig);
    v.Field("animation", animation);
    v.Field("loop", loop);
    v.Field("timeScale", timeScale);
    v.Field("flipX", flipX);
    v.Field("tint", tint);
    v.Field("opacity", opacity);
    v.Field("unscaledTime", unscaledTime);
    ReflectSorting(v);
}

void PuppetAnimation::Preload() { ApplySettings(); }

void PuppetAnimation::Awake() { ApplySettings(); }

void PuppetAnimation::Start() { ApplySettings(); }

// Turns the rig and animation fields into a loaded rig and a playing clip. Preload, Awake and
// Start all call it, so repeating it must do no harm: a rig is loaded only while none is set, and
// the clip starts only while track 0 is empty, which leaves alone a clip that code has already
// started.
void PuppetAnimation::ApplySettings() {
    if (!rig_ && !rig.empty() && !settingsTried_) {
        // One try: a missing rig is reported once, not every frame.
        settingsTried_ = true;
        // The copy keeps the name's view off the field that SetRig overwrites.
        SetRig(std::string(rig));
    }
    if (rig_ && !animation.empty() && CurrentAnimation(0).empty()) SetAnimation(0, animation, loop);
}

void PuppetAnimation::Update() {
    const GameTime& t = time();
    Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

std::string PuppetAnimation::Describe() const {
    return "PuppetAnimation on \"" + gameObject().name() + "\" (rig \"" + rig + "\")";
}

// --- rigs ---

bool PuppetAnimation::SetRig(std::string_view name) {
    Engine* engine = Engine::Of(world());
    if (!engine) {
        Log::Error("PuppetAnimation on \"" + gameObject().name() + "\": no resources to load rig \"" +
                   std::string(name) + "\" from");
        return false;
    }
    return SetRig(name, engine->resources());
}

bool PuppetAnimation::SetRig(std::string_view name, const Resources& resources) {
    std::string error;
    // The new rig is loaded before anything changes, so a failure leaves the old rig, its name and
    // its tracks playing.
    auto data = PuppetRig::Shared(resources, name, error);
    if (!data) {
        Log::Error(error);
        return false;
    }
    rig = std::string(name);
    SetRig(std::move(data));
    return true;
}

void PuppetAnimation::SetRig(std::shared_ptr<const PuppetRig> data) {
    // Tracks hold raw pointers to clips inside the rig, so a swap has to empty them all. Their
    // time scales and the listeners stay. Raising rigGeneration_ tells an Advance in progress to
    // stop stepping. A null rig is accepted and leaves nothing to pose or draw.
    rig_ = std::move(data);
    ++rigGeneration_;
    // Track references must survive listeners adding tracks mid-frame, so the tracks never move.
    tracks_.reserve(kMaxTracks);
    for (Track& t : tracks_) {
        t.current = {};
        t.queue.clear();
        t.time = t.wait = 0.0;
        t.completed = false;
        ++t.generation;
    }
    std::size_t bones = rig_ ? rig_->bones.size() : 0;
    std::size_t slots = rig_ ? rig_->slots.size() : 0;
    // These arrays are indexed by the rig's bone and slot numbers, so they must be resized with
    // it. slotAttachment_ holds the picture chosen for each slot, slotShown_ the one the current
    // pose shows; -1 means none.
    local_.assign(bones, BonePose{});
    skeleton_.assign(bones, Affine2D{});
    slotAttachment_.assign(slots, -1);
    slotShown_.assign(slots, -1);
    for (std::size_t i = 0; i < slots; ++i) slotAttachment_[i] = rig_->slots[i].attachmentIndex;
    poseDirty_ = true;
}

// --- tracks ---

PuppetAnimation::Track* PuppetAnimation::TrackAt(int track, bool create, const char* action) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Warning(Describe() + ": " + action + " on track " + std::to_string(track) + ", which is outside 0.." +
                     std::to_string(kMaxTracks - 1));
        return nullptr;
    }
    // Creating a track also creates the idle ones below it: asking for track 3 first makes 0 to 3.
    // Without create, a valid track that does not exist yet gives null with no warning.
    if (static_cast<std::size_t>(track) >= tracks_.size()) {
        if (!create) return nullptr;
        // Tracks can be made before a rig is set, by SetTrackTimeScale for example, so the
        // capacity is secured here as well.
        tracks_.reserve(kMaxTracks);
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    return &tracks_[static_cast<std::size_t>(track)];
}

const PuppetAnimation::Track* PuppetAnimation::FindTrack(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return &tracks_[static_cast<std::size_t>(track)];
}

const PuppetClip* PuppetAnimation::FindClip(std::string_view name, const char* action) const {
    if (!rig_) {
        Log::Warning(Describe() + ": " + action + " \"" + std::string(name) + "\" without a rig");
        return nullptr;
    }
    const PuppetClip* clip = rig_->FindAnimation(name);
    if (!clip) Log::Warning(Describe() + ": " + action + ": no animation \"" + std::string(name) + "\"");
    return clip;
}

// Puts an entry at the start of an existing track. The raised generation is how a PlayRange or
// FireEvents still on the call stack learns that its clip was replaced. The queue is left alone,
// because AdvanceTrack begins queued entries through here, and the Start call is left to the
// caller, because a waiting clip has not started yet.
void PuppetAnimation::Begin(int track, const Entry& entry) {
    Track& t = tracks_[static_cast<std::size_t>(track)];
    t.current = entry;
    t.time = 0.0;
    t.wait = 0.0;
    t.completed = false;
    ++t.generation;
    poseDirty_ = true;
}

// Replaces whatever the track plays and drops its queue; the clip already playing starts over if
// it is named again. Name and track are checked first, so a failed call leaves the playing clip as
// it was. Start listeners run before this returns and may already have put another clip in place.
bool PuppetAnimation::SetAnimation(int track, std::string_view name, bool loopIt) {
    const PuppetClip* clip = FindClip(name, "SetAnimation");
    if (!clip) return false;
    if (!TrackAt(track, true, "SetAnimation")) return false;
    tracks_[static_cast<std::size_t>(track)].queue.clear();
    Begin(track, Entry{clip, loopIt, 0.0});
    EmitTrack(ListenerKind::Start, track);
    return true;
}

bool PuppetAnimation::AddAnimation(int track, std::string_view name, bool loopIt, float delay) {
    const PuppetClip* clip = FindClip(name, "AddAnimation");
    if (!clip) return false;
    Track* t = TrackAt(track, true, "AddAnimation");
    if (!t) return false;
    if (!std::isfinite(delay)) delay = 0.0f;
    // On an idle track the delay is a wait before the clip begins, and a negative one counts as 0.
    // With a wait left, AdvanceTrack makes the Start call when it runs out.
    if (!t->current.clip) {
        Begin(track, Entry{clip, loopIt, 0.0});
        t->wait = std::max(0.0, static_cast<double>(delay));
        if (t->wait <= 0.0) EmitTrack(ListenerKind::Start, track);
        return true;
    }
    // startAt is measured on the clock of the entry before it. A looping 2 s clip at 5 s ends its
    // pass at 6, so a delay of 0.5 hands over at 6.5 and -0.5 at 5.5. Behind another queued entry
    // the clock counts from 0, since each entry starts there. A single play already past its end
    // hands over at the next step.
    const Entry& last = t->queue.empty() ? t->current : t->queue.back();
    double lastTime = t->queue.empty() ? t->time : 0.0;
    double d = last.clip->duration;
    double end;
    if (last.loop && d > 0.0) end = d * (std::floor(lastTime / d) + 1.0);
    else end = std::max(d, lastTime);
    t->queue.push_back(Entry{clip, loopIt, std::max(0.0, end + delay)});
    return true;
}

// Makes room in advance, so that later AddAnimation calls up to this many entries need not
// allocate.
void PuppetAnimation::ReserveQueue(int track, std::size_t entries) {
    if (Track* t = TrackAt(track, true, "ReserveQueue")) t->queue.reserve(entries);
}

// Stops the track without a Complete call. Bones it moved fall back to the rest pose or to other
// tracks when the pose is next computed; its time scale is kept.
void PuppetAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<std::size_t>(track)];
    t.current = {};
    t.queue.clear();
    t.time = t.wait = 0.0;
    t.completed = false;
    ++t.generation;
    poseDirty_ = true;
}

void PuppetAnimation::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

const std::string& PuppetAnimation::CurrentAnimation(int track) const {
    const Track* t = FindTrack(track);
    return t && t->current.clip ? t->current.clip->name : Empty();
}

bool PuppetAnimation::IsLooping(int track) const {
    const Track* t = FindTrack(track);
    return t && t->current.clip && t->current.loop;
}

// Counts on through loop passes and past the end of a finished clip, so it can exceed the clip's
// duration. It stays at 0 while a delayed clip waits.
double PuppetAnimation::TrackTime(int track) const {
    const Track* t = FindTrack(track);
    return t ? t->time : 0.0;
}

// A looping clip with a duration above zero does not become complete, although its Complete
// listeners are called at the end of a pass.
bool PuppetAnimation::IsComplete(int track) const {
    const Track* t = FindTrack(track);
    return t && t->current.clip && t->completed;
}

std::size_t PuppetAnimation::QueuedCount(int track) const {
    const Track* t = FindTrack(track);
    return t ? t->queue.size() : 0;
}

// Creates the track if needed, so the speed can be set before the first clip. The value is stored
// as given; Advance treats a negative one as 0.
void PuppetAnimation::SetTrackTimeScale(int track, float scale) {
    if (Track* t = TrackAt(track, true, "SetTrackTimeScale")) t->timeScale = scale;
}

float PuppetAnimation::TrackTimeScale(int track) const {
    const Track* t = FindTrack(track);
    return t ? t->timeScale : 1.0f;
}

// The flip is built into the root of the bone matrices, so the pose must be marked stale.
// Assigning the field directly shows only once something else recomputes the pose.
void PuppetAnimation::SetFlipX(bool flip) {
    if (flip == flipX) return;
    flipX = flip;
    poseDirty_ = true;
}

// --- slots ---

bool PuppetAnimation::AttachToSlot(std::string_view slot, std::string_view attachment) {
    int s = rig_ ? rig_->FindSlot(slot) : -1;
    if (s < 0) {
        Log::Warning(Describe() + ": AttachToSlot: no slot \"" + std::string(slot) + "\"");
        return false;
    }
    // An empty attachment name keeps -1 and so clears the slot. An unknown name returns early and
    // leaves the slot unchanged.
    int picture = -1;
    if (!attachment.empty()) {
        picture = rig_->FindPicture(attachment);
        if (picture < 0) {
            Log::Warning(Describe() + ": AttachToSlot: no picture \"" + std::string(attachment) + "\" for slot \"" +
                         std::string(slot) + "\"");
            return false;
        }
    }
    // This is the slot's base picture; a playing clip with keys for the slot still overrides it in
    // ComputePose.
    slotAttachment_[static_cast<std::size_t>(s)] = picture;
    poseDirty_ = true;
    return true;
}

// Returns the base picture from the rig or AttachToSlot, whatever the clips show; ShownAttachment
// below gives the picture after the clips have had their say.
const std::string& PuppetAnimation::SlotAttachment(std::string_view slot) const {
    int s = rig_ ? rig_->FindSlot(slot) : -1;
    if (s < 0) return Empty();
    int p = slotAttachment_[static_cast<std::size_t>(s)];
    return p < 0 ? Empty() : rig_->pictures[static_cast<std::size_t>(p)].name;
}

const std::string& PuppetAnimation::ShownAttachment(std::string_view slot) const {
    int s = rig_ ? rig_->FindSlot(slot) : -1;
    if (s < 0) return Empty();
    EnsurePose();
    int p = slotShown_[static_cast<std::size_t>(s)];
    return p < 0 ? Empty() : rig_->pictures[static_cast<std::size_t>(p)].name;
}

// --- listeners ---

int PuppetAnimation::AddListener(Listener listener) {
    listener.id = nextListenerId_++;
    int id = listener.id;
    // Growing listeners_ during a dispatch could move the very function that is running, so new
    // listeners wait in a second list. Their id works for RemoveListener meanwhile.
    if (dispatchDepth_ > 0) {
        pendingListeners_.push_back(std::move(listener));
        listenersDirty_ = true;
    } else {
        listeners_.push_back(std::move(listener));
    }
    return id;
}

// Leaves the event name empty, which EmitEvent takes as a match for every event.
int PuppetAnimation::AddEventListener(EventListener listener) {
    Listener l;
    l.kind = ListenerKind::Event;
    l.onEvent = std::move(listener);
    return AddListener(std::move(l));
}

int PuppetAnimation::AddEventListener(std::string event, EventListener listener) {
    Listener l;
    l.kind = ListenerKind::Event;
    l.event = std::move(event);
    l.onEvent = std::move(listener);
    return AddListener(std::move(l));
}

// A negative track hears completions on all tracks; EmitTrack filters only on 0 and above.
int PuppetAnimation::AddCompleteListener(TrackListener listener, int track) {
    Listener l;
    l.kind = ListenerKind::Complete;
    l.track = track;
    l.onTrack = std::move(listener);
    return AddListener(std::move(l));
}

int PuppetAnimation::AddStartListener(TrackListener listener, int track) {
    Listener l;
    l.kind = ListenerKind::Start;
    l.track = track;
    l.onTrack = std::move(listener);
    return AddListener(std::move(l));
}

// Only marks the listener, in whichever list holds it. The mark counts at once, even for a
// dispatch under way that has not reached it yet. An unknown id changes nothing.
void PuppetAnimation::RemoveListener(int id) {
    for (Listener& l : listeners_) {
        if (l.id == id) l.removed = true;
    }
    for (Listener& l : pendingListeners_) {
        if (l.id == id) l.removed = true;
    }
    listenersDirty_ = true;
    CompactListeners();
}

void PuppetAnimation::ClearListeners() {
    for (Listener& l : listeners_) l.removed = true;
    for (Listener& l : pendingListeners_) l.removed = true;
    listenersDirty_ = true;
    CompactListeners();
}

void PuppetAnimation::CompactListeners() {
    // A listener removed while others are being called stays in place until the calls are over.
    if (dispatchDepth_ > 0 || !listenersDirty_) return;
    // Pending listeners go to the end, which keeps the order of registration. One added and
    // removed within the same dispatch is dropped without being called.
    std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    for (Listener& l : pendingListeners_) {
        if (!l.removed) listeners_.push_back(std::move(l));
    }
    pendingListeners_.clear();
    listenersDirty_ = false;
}

void PuppetAnimation::EmitEvent(int track, const PuppetEventKey& key) {
    // Read before the first call, since a listener may replace the track's clip. The remaining
    // listeners still hear this event with the old clip's name; FireEvents then skips the keys
    // after it.
    const PuppetClip* clip = tracks_[static_cast<std::size_t>(track)].current.clip;
    PuppetEvent info{key, clip->name, track};
    ++dispatchDepth_;
    // Listeners added during the call hear the next event, not this one.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        Listener& l = listeners_[i];
        if (l.removed || l.kind != ListenerKind::Event) continue;
        if (!l.event.empty() && l.event != key.name) continue;
        EventListener& fn = l.onEvent;
        if (fn) fn(key.name, info);
    }
    --dispatchDepth_;
    CompactListeners();
}

void PuppetAnimation::EmitTrack(ListenerKind kind, int track) {
    const PuppetClip* clip = tracks_[static_cast<std::size_t>(track)].current.clip;
    if (!clip) return;
    const std::string& name = clip->name;
    // Calls nest when a listener starts another clip. The depth count puts off compaction until
    // the outermost dispatch ends, so indexes and references in the outer loops stay good.
    ++dispatchDepth_;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        Listener& l = listeners_[i];
        if (l.removed || l.kind != kind) continue;
        if (l.track >= 0 && l.track != track) continue;
        if (l.onTrack) l.onTrack(track, name);
    }
    --dispatchDepth_;
    CompactListeners();
}

// --- time ---

bool PuppetAnimation::Aborted(int track, std::uint32_t generation, std::uint32_t rigGeneration) const {
    // Callers copy both counters before they call out. Begin, ClearTrack and SetRig raise them, so
    // a difference means that the clip being stepped is no longer current.
    return rigGeneration_ != rigGeneration || tracks_[static_cast<std::size_t>(track)].generation != generation;
}

void PuppetAnimation::Advance(float seconds) {
    if (!rig_) return;
    // A listener may swap the rig; the clips being played stay alive until this step ends.
    std::shared_ptr<const PuppetRig> keep = rig_;
    // Negative times and scales count as 0, so clips do not run backwards; a product that is not
    // finite skips the step.
    double skeletonDelta = static_cast<double>(std::max(0.0f, seconds)) * std::max(0.0f, timeScale);
    if (!std::isfinite(skeletonDelta)) skeletonDelta = 0.0;
    std::uint32_t rigGeneration = rigGeneration_;
    // The size is read again on each turn, so a higher track that a listener starts during this
    // step is advanced in it too, while a lower one waits for the next. After a rig swap the loop
    // stops, and the pose below is computed for the new rig.
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        double delta = skeletonDelta * std::max(0.0f, tracks_[i].timeScale);
        if (!std::isfinite(delta)) delta = 0.0;
        AdvanceTrack(static_cast<int>(i), delta);
        if (rigGeneration_ != rigGeneration) break;
    }
    ComputePose();
}

// Recomputes even when nothing is marked stale, which picks up fields that were assigned directly.
void PuppetAnimation::UpdatePose() { ComputePose(); }

void PuppetAnimation::AdvanceTrack(int track, double delta) {
    Track& t = tracks_[static_cast<std::size_t>(track)];
    if (!t.current.clip) return;
    std::uint32_t rigGeneration = rigGeneration_;
    if (t.wait > 0.0) {
        // Time left over from the wait goes to the clip: a wait of 0.1 with a step of 0.25 plays
        // its first 0.15. The pose is stale because ComputePose skips waiting tracks.
        t.wait -= delta;
        if (t.wait > 0.0) return;
        delta = -t.wait;
        t.wait = 0.0;
        poseDirty_ = true;
        std::uint32_t generation = t.generation;
        EmitTrack(ListenerKind::Start, track);
        if (Aborted(track, generation, rigGeneration)) return;
    }
    // Each turn either finishes the step or hands over to the next queued entry.
    for (int handovers = 0; handovers < 1000; ++handovers) {
        // At 0.9 with a step of 0.3 and a handover at 1.0, the old clip plays to 1.0 and the new
        // one receives the remaining 0.2. The limit on turns ends a step in which listeners keep
        // queueing zero-length clips.
        double from = t.time;
        double to = from + delta;
        if (!t.queue.empty() && to >= t.queue.front().startAt) {
            // A start time already passed, as a negative delay can give, switches at the current
            // time instead of playing backwards.
            double switchAt = std::max(from, t.queue.front().startAt);
            if (!PlayRange(track, from, switchAt)) return;
            Entry next = t.queue.front();
            t.queue.erase(t.queue.begin());
            Begin(track, next);
            // Taken after Begin, which has just raised it; an older copy would look like an abort.
            std::uint32_t generation = t.generation;
            EmitTrack(ListenerKind::Start, track);
            if (Aborted(track, generation, rigGeneration)) return;
            delta = to - switchAt;
            continue;
        }
        PlayRange(track, from, to);
        return;
    }
}

// Plays the current entry from one track time to another: events, loop passes, completion.
// False when a listener replaced the entry (or the rig) on the way.
bool PuppetAnimation::PlayRange(int track, double from, double to) {
    Track& t = tracks_[static_cast<std::size_t>(track)];
    const PuppetClip& clip = *t.current.clip;
    std::uint32_t generation = t.generation;
    std::uint32_t rigGeneration = rigGeneration_;
    // Set before any listener runs, so TrackTime read in a callback gives the end of this stretch,
    // not the time of the event.
    t.time = to;
    if (to > from) poseDirty_ = true;
    double d = clip.duration;

    if (d <= 0.0) {
        // A zero-length clip is a single instant: its events and completion happen once.
        if (t.completed || to <= from) return true;
        t.completed = true;
        if (!FireEvents(track, 0.0, 0.0, true)) return false;
        EmitTrack(ListenerKind::Complete, track);
        return !Aborted(track, generation, rigGeneration);
    }

    if (!t.current.loop) {
        if (t.completed) return true;
        // The end is left out here: a key exactly at it fires at the start of the next step, and
        // so only once. The final stretch below includes the end, because no later step would
        // reach a key placed at the clip's duration.
        if (to < d) return FireEvents(track, from, to, false);
        if (!FireEvents(track, from, d, true)) return false;
        t.completed = true;
        EmitTrack(ListenerKind::Complete, track);
        return !Aborted(track, generation, rigGeneration);
    }

    // A step can cross several loop ends. With a 1 s clip, going from 0.8 to 3.3 gives p0 = 0 and
    // p1 = 3: the tail 0.8 to 1, two whole passes, then 0 to 0.3, with three Complete calls.
    double p0 = std::floor(from / d);
    double p1 = std::floor(to / d);
    double local0 = from - p0 * d;
    double local1 = to - p1 * d;
    if (p1 <= p0) return FireEvents(track, local0, local1, false);
    if (!FireEvents(track, local0, d, true)) return false;
    EmitTrack(ListenerKind::Complete, track);
    if (Aborted(track, generation, rigGeneration)) return false;
    // The limit is applied before the cast, since a huge double would not fit in a long.
    long whole = static_cast<long>(std::min(p1 - p0 - 1.0, static_cast<double>(kMaxPassesPerStep)));
    for (long k = 0; k < whole; ++k) {
        if (!FireEvents(track, 0.0, d, true)) return false;
        EmitTrack(ListenerKind::Complete, track);
        if (Aborted(track, generation, rigGeneration)) return false;
    }
    return FireEvents(track, 0.0, local1, false);
}

bool PuppetAnimation::FireEvents(int track, double from, double to, bool includeEnd) {
    const Track& t = tracks_[static_cast<std::size_t>(track)];
    const PuppetClip& clip = *t.current.clip;
    std::uint32_t generation = t.generation;
    std::uint32_t rigGeneration = rigGeneration_;
    // Relies on events sorted by time, since the first key past the end stops the search. Keys
    // exactly at from are included.
    for (const PuppetEventKey& key : clip.events) {
        double at = key.time;
        if (at < from) continue;
        if (includeEnd ? at > to : at >= to) break;
        EmitEvent(track, key);
        if (Aborted(track, generation, rigGeneration)) return false;
    }
    return true;
}

// --- pose ---

void PuppetAnimation::EnsurePose() const {
    if (poseDirty_) ComputePose();
}

void PuppetAnimation::ComputePose() const {
    // Works from a const method because the pose is a cache of the tracks and slots. It starts
    // from the rest pose each time, so nothing remains of a clip that was cleared or replaced.
    poseDirty_ = false;
    if (!rig_) return;
    const PuppetRig& r = *rig_;
    for (std::size_t i = 0; i < r.bones.size(); ++i) {
        const PuppetBone& b = r.bones[i];
        local_[i] = {b.angle, b.position, b.scale};
    }
    std::copy(slotAttachment_.begin(), slotAttachment_.end(), slotShown_.begin());

    // Tracks are layered, not blended: a higher track replaces the angle, offset, scale or slot
    // picture that it has keys for and leaves the others to the tracks below.
    for (const Track& t : tracks_) {
        const PuppetClip* clip = t.current.clip;
        if (!clip || t.wait > 0.0) continue;
        double at = ClipTime(*clip, t.current.loop, t.time);
        for (const PuppetBoneTimeline& line : clip->bones) {
            const PuppetBone& rest = r.bones[static_cast<std::size_t>(line.boneIndex)];
            BonePose& p = local_[static_cast<std::size_t>(line.boneIndex)];
            // Keys are relative to the rest pose: angles and offsets are added, scales multiplied,
            // so a rest scale of 2 with a key of 0.5 gives 1.
            if (!line.angle.empty()) p.angle = rest.angle + SampleKeys(line.angle, at);
            if (!line.offset.empty()) p.offset = rest.position + SampleKeys(line.offset, at);
            if (!line.scale.empty()) {
                Vec2 s = SampleKeys(line.scale, at);
                p.scale = {rest.scale.x * s.x, rest.scale.y * s.y};
            }
        }
        for (const PuppetSlotTimeline& line : clip->slots) {
            // Before its first key a timeline leaves the slot as lower tracks or AttachToSlot set
            // it. This check also ensures that a key exists before next. Slot keys switch without
            // interpolation.
            if (line.keys.empty() || at < line.keys.front().time) continue;
            auto next = std::upper_bound(line.keys.begin(), line.keys.end(), at,
                                         [](double x, const PuppetSlotKey& k) { return x < static_cast<double>(k.time); });
            slotShown_[static_cast<std::size_t>(line.slotIndex)] = (next - 1)->attachmentIndex;
        }
    }

    Affine2D root = Affine2D::TRS({}, 0.0f, {flipX ? -1.0f : 1.0f, 1.0f});
    // boneOrder has to list parents before their children, as each bone multiplies onto its
    // parent's finished matrix. Bones without a parent hang from root, so the flip mirrors the
    // whole skeleton.
    for (int index : r.boneOrder) {
        const PuppetBone& b = r.bones[static_cast<std::size_t>(index)];
        const BonePose& p = local_[static_cast<std::size_t>(index)];
        const Affine2D& parent = b.parentIndex >= 0 ? skeleton_[static_cast<std::size_t>(b.parentIndex)] : root;
        skeleton_[static_cast<std::size_t>(index)] = parent * Affine2D::TRS(p.offset, p.angle, p.scale);
    }
}

Affine2D PuppetAnimation::ObjectMatrix() const {
    return Affine2D::FromTransform(transform());
}

int PuppetAnimation::BoneIndex(std::string_view bone) const { return rig_ ? rig_->FindBone(bone) : -1; }

// Returns a pointer into the pose cache: its contents change with the next pose, and a rig swap
// rebuilds the array, so it should not be kept. Null means no rig or no such bone, which the world
// queries below turn into zero.
const Affine2D* PuppetAnimation::BoneSkeletonMatrix(int boneIndex) const {
    if (!rig_ || boneIndex < 0 || static_cast<std::size_t>(boneIndex) >= skeleton_.size()) return nullptr;
    EnsurePose();
    return &skeleton_[static_cast<std::size_t>(boneIndex)];
}

Vec2 PuppetAnimation::BoneWorldPosition(std::string_view bone) const {
    const Affine2D* m = BoneSkeletonMatrix(BoneIndex(bone));
    return m ? (ObjectMatrix() * *m).Apply({}) : Vec2{};
}

Vec2 PuppetAnimation::BoneTipWorldPosition(std::string_view bone) const {
    int index = BoneIndex(bone);
    const Affine2D* m = BoneSkeletonMatrix(index);
    if (!m) return {};
    // A bone extends along its own x axis, so its tip is the point (length, 0) carried into the
    // world.
    return (ObjectMatrix() * *m).Apply({rig_->bones[static_cast<std::size_t>(index)].length, 0.0f});
}

float PuppetAnimation::BoneWorldRotation(std::string_view bone) const {
    const Affine2D* m = BoneSkeletonMatrix(BoneIndex(bone));
    return m ? (ObjectMatrix() * *m).RotationDegrees() : 0.0f;
}

// --- drawing ---

void PuppetAnimation::Draw(DrawContext& context) {
    if (!rig_) return;
    EnsurePose();
    // Opacity is clamped but tint alpha is not; a product of 0 or less skips the drawing
    // altogether.
    float alpha = tint.a * std::clamp(opacity, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    Affine2D toScreen = Affine2D::WorldToCanvas(context.cameraCenter, context.pixelsPerUnit, context.canvas.width(),
                                                context.canvas.height());
    // Applied from right to left: the object's transform, then nudge, then the camera. The nudge
    // is therefore in world units and does not turn or scale with the object.
    Affine2D object = toScreen * Affine2D::TRS(nudge, 0.0f, {1.0f, 1.0f}) * ObjectMatrix();
    Color multiply{tint.r, tint.g, tint.b, alpha};
    const PuppetRig& r = *rig_;
    // Bone shapes and slot pictures share one ordered list, so a picture can lie between two
    // bones. A slot places its picture relative to its bone, and one without a picture is skipped.
    for (const PuppetRig::DrawItem& item : r.drawOrder) {
        if (item.slot) {
            const PuppetSlot& slot = r.slots[static_cast<std::size_t>(item.index)];
            int picture = slotShown_[static_cast<std::size_t>(item.index)];
            if (picture < 0) continue;
            Affine2D m = object * skeleton_[static_cast<std::size_t>(slot.boneIndex)] *
                         Affine2D::TRS(slot.position, slot.angle, {1.0f, 1.0f});
            DrawPuppetShapes(r.pictures[static_cast<std::size_t>(picture)].shapes, context.canvas, m, multiply, flash);
        } else {
            Affine2D m = object * skeleton_[static_cast<std::size_t>(item.index)];
            DrawPuppetShapes(r.bones[static_cast<std::size_t>(item.index)].shapes, context.canvas, m, multiply, flash);
        }
    }
}

}  // namespace sv
