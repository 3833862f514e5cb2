#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Message.h"
#include "platform/Services.h"

namespace sv {

class Engine;

// Every live scene object, their lifecycle and updates, messages, delayed calls and routines.
// One world lives for the whole program; loading a scene destroys its non-persistent objects.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Destruction takes effect at the end of the frame (or after the delay, in game seconds).
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    // Gets the not yet awoken components of an object and its children ready for their first
    // activation (`Component::Preload`); what has been awoken already is left alone.
    void Preload(GameObject& object);
    // The same for every object of the scene, once a level has loaded, with room made for the
    // routines its play will start (ReserveRoutines).
    void PreloadAll();
    // Keeps `count` routines' bookkeeping (and frames of every kept size) ready, so the routines
    // play starts (a wave's turns, a hit's blink) allocate nothing.
    void ReserveRoutines(std::size_t count);
    // Destroys every object not kept across loads (a scene change), at once.
    void DestroySceneObjects();
    // Carries out destruction requested so far without waiting for the frame end.
    void FlushDestroys() { ProcessDestroys(false); }

    // Active objects only, as a player's scene would be searched. "A/B" paths walk children.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    // Every object with the tag, in object order, whatever its state (callers check it):
    // remembered per tag until a tag changes or any object or component is made or removed, so
    // what looks for the enemies every frame neither walks the scene nor allocates.
    const std::vector<GameObject*>& ObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : FirstComponentsOfType<T>()) {
            const GameObject& o = c->gameObject();
            if (!o.destroyPending_ && o.activeInHierarchy()) return static_cast<T*>(c);
        }
        return nullptr;
    }
    // Each object's first component of type T (what GetComponent<T> gives), in object order,
    // whatever the objects' state. Remembered per type until any object or component is made or
    // removed, so per-frame lookups of a scene's camera or sticks stay cheap.
    template <class T>
    const std::vector<Component*>& FirstComponentsOfType() const {
        return FirstComponents(TypeSlot<T>(), [](const GameObject& o) -> Component* { return o.GetComponent<T>(); });
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // The objects active in the hierarchy, in object order (those being destroyed included until
    // they go), kept as they switch on and off, so a pass over what is live skips the pooled
    // objects waiting switched off. liveObjectEdits() changes with every change of the list, so
    // a walk that switches objects on or off can find its place again.
    const std::vector<GameObject*>& liveObjects() const { return liveObjects_; }
    std::uint64_t liveObjectEdits() const { return liveObjectEdits_; }

    GameObject* Resolve(std::uint64_t objectId) const;
    // Which world this is, never shared with another made in the same program run.
    std::uint64_t serial() const { return serial_; }
    // Changes whenever an object or component is made or finally removed, so a list of them
    // built at one value holds only live pointers, in object order, while the value stays.
    std::uint64_t contentsVersion() const { return contentsVersion_; }
    // Changes whenever an object or component is finally removed (only then are pointers to
    // them left dangling).
    std::uint64_t removals() const { return removals_; }
    Component* ResolveComponent(std::uint64_t componentId) const;

    // Synchronous delivery to every component of the target that answers the name with that
    // argument kind. Returns how many answered.
    int SendMessage(GameObject& target, std::string_view name, MessageArg arg = {}, bool required = true);
    // Names answered by any component class the program has used; others are refused.
    void RegisterMessageTable(const MessageTable& table);
    bool IsKnownMessage(std::string_view name) const;

    // One logic frame: Starts, fixed steps, Update, delayed calls and routines, LateUpdate,
    // then end-of-frame destruction.
    void Step();
    const GameTime& time() const { return time_; }
    float timeScale() const { return time_.timeScale; }
    void SetTimeScale(float scale);

    // The game's managers and outside services by interface (see Services.h).
    Services& services() { return services_; }

    // Engine services (input, pools, scenes, ...) for components that need them.
    Engine* engine() const { return engine_; }
    void SetEngine(Engine* engine) { engine_ = engine; }

    // Hooks run inside the fixed step after FixedUpdate (physics) and at frame end.
    using Hook = std::function<void()>;
    void AddFixedStepHook(Hook hook) { fixedHooks_.push_back(std::move(hook)); }
    void AddFrameEndHook(Hook hook) { frameEndHooks_.push_back(std::move(hook)); }

    // Visibility as the camera reports it.
    void SetVisible(GameObject& object, bool visible);

    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

    // Templates build objects with lifecycle held back, then bring them to life at once.
    void BeginConstruction(GameObject& root);
    void FinishConstruction(GameObject& root);

    // --- used by GameObject and Component ---
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
    void OnComponentEnabledChanged(Component& component);
    void ScheduleInvoke(Component& component, std::string_view operation, double delay, double rate, bool repeating);
    void CancelInvokes(const Component& component, std::string_view operation, bool all);
    bool HasInvoke(const Component& component, std::string_view operation) const;
    void StartRoutine(Component& component, std::string_view name, Routine routine);
    void StopRoutines(const Component& component, std::string_view name, bool all);
    bool HasRoutine(const Component& component, std::string_view name) const;

private:
    // Due at scheduledAt + delay + fired * rate of game time: counted from the schedule, not
    // from frame to frame, so a call never runs early and a repeated one keeps its beat.
    struct PendingInvoke {
        ComponentHandle target;
        std::string_view operation;  // points into the class's message table
        double scheduledAt = 0.0;
        double delay = 0.0;
        double rate = 0.0;
        std::uint64_t fired = 0;
        bool repeating = false;
        bool cancelled = false;
    };
    struct RunningRoutine {
        ComponentHandle owner;
        std::uint64_t objectId = 0;
        std::string name;
        Routine routine;
        bool stopped = false;
    };
    struct PendingDestroy {
        ObjectHandle object;
        double remaining = 0.0;
    };

    // The frame phases walk lists of the components that have started and were live (on,
    // enabled, not being destroyed) when listed, in the order they were made (ids rise with
    // it), so switched-off pooled objects cost nothing a frame and replays keep their order.
    // A component is listed again whenever it may have come to life; one that stopped is still
    // checked at each call and leaves the lists at the next frame's start.
    enum Phase : std::uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kPhaseCount };
    void RunPhase(Phase phase);
    void ListLive(Component& c);
    // Follows a subtree that came to life or stopped: the live objects and the phase lists.
    void LiveChanged(GameObject& root, bool nowLive);
    void DropFromPhases(bool (*gone)(const Component&, std::uint8_t bit));
    void PhasesMayShrink() { phasesStale_ = true; }
    std::array<std::vector<Component*>, kPhaseCount> phases_;
    // Counts insertions into and removals from the phase lists, so a walk knows to find its place again.
    std::uint64_t phaseEdits_ = 0;
    bool phasesStale_ = false;
    std::vector<GameObject*> liveObjects_;
    std::uint64_t liveObjectEdits_ = 0;

    void Awaken(GameObject& object);
    void PreloadComponents(GameObject& object);
    void EnableComponents(GameObject& object);
    void DisableComponents(GameObject& object);
    void RunStarts();
    void RunInvokes();
    void RunRoutines();
    // Ends the stopped routines (their frames go at once), keeping their order for the rest.
    void ReleaseStoppedRoutines();
    void ProcessDestroys(bool countDelays = true);
    void DestroyNow(GameObject& object);
    void StopObjectSchedules(const GameObject& object);
    GameObject* FindIn(std::string_view path, bool includeInactive) const;
    struct TypeCache {
        std::vector<Component*> components;
        std::uint64_t contentsVersion = 0;
    };
    static std::size_t NextTypeSlot() {
        static std::size_t next = 0;
        return next++;
    }
    template <class T>
    static std::size_t TypeSlot() {
        static const std::size_t slot = NextTypeSlot();
        return slot;
    }
    const std::vector<Component*>& FirstComponents(std::size_t slot, Component* (*first)(const GameObject&)) const;
    GameObject* FindFirst(std::string_view path, bool includeInactive) const;
    // Renames and re-parenting can change which object a name or path finds first.
    void NamesChanged() { ++namesVersion_; }
    void TagsChanged() { ++tagsVersion_; }
    friend class GameObject;

    Engine* engine_ = nullptr;
    Services services_;
    GameTime time_;
    double fixedAccumulator_ = 0.0;
    std::uint64_t nextId_ = 1;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::uint64_t, GameObject*> objectById_;
    std::unordered_map<std::uint64_t, Component*> componentById_;
    std::vector<Component*> updateOrder_;
    std::vector<Component*> pendingStart_;
    bool startsListed_ = false;
    void WaitForStart(Component& c) {
        pendingStart_.push_back(&c);
        startsListed_ = true;
    }
    std::vector<PendingInvoke> invokes_;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    // Ended routines' bookkeeping, kept for the next start.
    std::vector<std::unique_ptr<RunningRoutine>> spareRoutines_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::unordered_set<std::string_view> knownMessages_;
    std::unordered_set<const MessageTable*> registeredTables_;
    std::vector<Hook> fixedHooks_;
    std::vector<Hook> frameEndHooks_;
    bool inRoutineTick_ = false;

    // What each name or path found last, whether active or not, so code that looks the same
    // HUD part up every frame does not walk every object. Objects are only ever appended, so an
    // earlier find stays the first match until names or parents change or it is destroyed.
    struct FoundName {
        std::uint64_t objectId = 0;
        std::uint64_t namesVersion = 0;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A name first looked up in play (a HUD part when a way starts) is kept without touching the
    // heap: the cache's nodes and keys come from an arena made with the world, reused as
    // entries go; only a scene with far more names than any of ours spills over to the heap.
    static constexpr std::size_t kNameArenaBytes = 64 * 1024;
    std::unique_ptr<std::byte[]> nameArenaBytes_{new std::byte[kNameArenaBytes]};
    std::pmr::monotonic_buffer_resource nameArena_{nameArenaBytes_.get(), kNameArenaBytes};
    std::pmr::unsynchronized_pool_resource namePool_{&nameArena_};
    mutable std::pmr::unordered_map<std::pmr::string, FoundName, NameHash, std::equal_to<>> foundIncludingInactive_{
        &namePool_};
    std::uint64_t namesVersion_ = 0;
    std::vector<GameObject*> dueDestroys_;
    mutable std::vector<TypeCache> typeCaches_;
    struct TagCache {
        std::vector<GameObject*> objects;
        std::uint64_t contentsVersion = 0;
        std::uint64_t tagsVersion = 0;
    };
    mutable std::unordered_map<std::string, TagCache, NameHash, std::equal_to<>> tagCaches_;
    std::uint64_t tagsVersion_ = 0;
    // Starts at 1, so a list that has never been built is out of date.
    std::uint64_t contentsVersion_ = 1;
    std::uint64_t removals_ = 0;
    void Removed() {
        ++contentsVersion_;
        ++removals_;
    }
    std::uint64_t serial_;
};

}  // namespace sv
