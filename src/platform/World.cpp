/*
 * Keeps the objects and components of one world, runs their lifecycle and moves its time forward
 * in fixed steps. Objects and components draw ids from one rising counter, and the live and phase
 * lists stay sorted by id, so calls follow creation order. Step starts waiting components, runs
 * the fixed and update phases, then delayed calls, routines and the late phase, and ends with
 * destruction. Destroying an object at once only marks it; callbacks and freeing come later in
 * ProcessDestroys. Version counters tell the cached lookups when to rebuild.
 */
#include "platform/World.h"

#include <algorithm>

#include "platform/Log.h"

namespace sv {
namespace {

// Room a level's play is given for routines ahead of need: more than level 1's fights keep
// running at once, names as long as the game's, and a few frames of every kept size.
constexpr std::size_t kRoutinesReady = 64;
constexpr std::size_t kInvokesReady = 128;
constexpr std::size_t kRoutineNameRoom = 32;
constexpr int kRoutineFramesReady = 4;

// Lifecycle runs only for objects that are on and not inside a template still being built.
bool Live(const GameObject& object) {
    // Walks up through the parents, so one switched-off ancestor takes the whole branch out.
    // underConstruction_ is not read here; callers that care test it themselves.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) return false;
    }
    return true;
}

template <class F>
void ForSubtree(GameObject& root, F&& f) {
    // Children may be re-parented by callbacks, so each level walks a copy of its children. The
    // copies share one stack that keeps its room: switching a pooled bullet on allocates nothing.
    // Room for a whole dialog's tree from the first walk on, as a level's first victory shows one.
    static thread_local std::vector<GameObject*> stack = [] {
        std::vector<GameObject*> room;
        room.reserve(1024);
        return room;
    }();
    // The root goes first and its children are copied afterwards, so children that f adds to it
    // are visited too.
    f(root);
    // Positions are kept as indexes because deeper calls push onto the same stack and may move its
    // storage. With two children at 0 and 1, the first child's own children land from 2 on and are
    // trimmed off again before index 1 is read.
    const std::size_t begin = stack.size();
    stack.insert(stack.end(), root.children().begin(), root.children().end());
    const std::size_t end = stack.size();
    for (std::size_t i = begin; i < end; ++i) ForSubtree(*stack[i], f);
    stack.resize(begin);
}

}  // namespace

World::World() {
    static std::uint64_t worldsMade = 0;
    // Counting up before the assignment gives the first world serial 1, and later worlds don't
    // repeat a number.
    serial_ = ++worldsMade;
}

World::~World() {
    // Routines hold frames that may refer to components; end them first.
    routines_.clear();
    spareRoutines_.clear();
    // children_ holds plain pointers to objects owned by objects_, so they are emptied before any
    // object is deleted.
    for (auto& o : objects_) o->children_.clear();
    objects_.clear();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, nextId_++, std::move(name));
    GameObject& ref = *object;
    objectById_[ref.id_] = &ref;
    ++contentsVersion_;
    objects_.push_back(std::move(object));
    if (parent) {
        // The parent is set before Live is asked below, so an object made under a switched-off
        // parent starts unlisted.
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        // A new child can change which object a path leads to. A new root can't displace a cached
        // hit, since it comes last in object order, and misses are not cached.
        NamesChanged();
    }
    if (Live(ref)) {
        // The newest object: its place in object order is the end.
        liveObjects_.push_back(&ref);
        ref.listedLive_ = true;
        ++liveObjectEdits_;
    }
    return ref;
}

void World::Destroy(GameObject& object, float delay) {
    if (object.destroyPending_) return;
    if (delay > 0.0f) {
        // A delayed object is queued but not marked: it keeps running and can still be found until
        // its time is up.
        destroyQueue_.push_back({object.handle(), delay});
        return;
    }
    // Marking the whole subtree now makes Resolve return null for it and the phases skip it,
    // though OnDisable and OnDestroy wait for ProcessDestroys.
    ForSubtree(object, [](GameObject& o) {
        o.destroyPending_ = true;
        for (auto& c : o.components_) c->destroyPending_ = true;
    });
    destroyQueue_.push_back({object.handle(), 0.0});
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    // The flag also keeps a second call from queuing the same pointer twice.
    component.destroyPending_ = true;
    componentDestroyQueue_.push_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the topmost parent because DestroySceneObjects looks at persistent_ on
    // roots alone.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->persistent_ = true;
}

void World::PreloadComponents(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_ || c.preloaded_ || c.destroyPending_) continue;
        // Set before the call, so a Preload that leads back here does not run a second time. The
        // loop goes by index because it may also add components.
        c.preloaded_ = true;
        c.Preload();
    }
}

void World::Preload(GameObject& object) {
    PreloadComponents(object);
    for (std::size_t i = 0; i < object.children_.size(); ++i) Preload(*object.children_[i]);
}

void World::PreloadAll() {
    // By index, in case getting one ready makes another object.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->destroyPending_) PreloadComponents(*objects_[i]);
    }
    ReserveRoutines(kRoutinesReady);
    // Delayed calls too: effects and pickups schedule theirs as they are switched on in play.
    invokes_.reserve(invokes_.size() + kInvokesReady);
}

void World::ReserveRoutines(std::size_t count) {
    routines_.reserve(routines_.size() + count);
    // Sized so that every running routine could stop at once and move to the spares without
    // growing the list. With 10 running and a count of 64, routines_ has room for at least 74, and
    // the spares get at least that many places beyond those they hold.
    spareRoutines_.reserve(spareRoutines_.size() + routines_.capacity());
    while (spareRoutines_.size() < count) {
        auto spare = std::make_unique<RunningRoutine>();
        spare->name.reserve(kRoutineNameRoom);
        // A spare counts as stopped until StartRoutine takes it and clears the flag.
        spare->stopped = true;
        spareRoutines_.push_back(std::move(spare));
    }
    RoutineFrames::Reserve(kRoutineFramesReady);
}

void World::DestroySceneObjects() {
    for (auto& o : objects_) {
        // Roots are enough, as destroying one takes its children along. Destroy marks and queues
        // without touching objects_, so the loop stays valid.
        if (!o->parent_ && !o->persistent_ && !o->destroyPending_) Destroy(*o);
    }
}

GameObject* World::FindIn(std::string_view path, bool includeInactive) const {
    // Only searches that include inactive objects are cached, because their answer does not depend
    // on what is switched on at the moment.
    auto cached = includeInactive ? foundIncludingInactive_.find(path) : foundIncludingInactive_.end();
    if (cached != foundIncludingInactive_.end() && cached->second.namesVersion == namesVersion_) {
        // A hit whose object has since been destroyed resolves to null and falls through to a
        // fresh search.
        if (GameObject* o = Resolve(cached->second.objectId)) return o;
    }
    GameObject* found = FindFirst(path, includeInactive);
    if (found && includeInactive) {
        const FoundName entry{found->id_, namesVersion_};
        // The iterator is still good, as FindFirst does not touch the map, so a stale entry is
        // overwritten in place.
        if (cached != foundIncludingInactive_.end()) cached->second = entry;
        else foundIncludingInactive_.emplace(path, entry);
    }
    return found;
}

const std::vector<Component*>& World::FirstComponents(std::size_t slot,
                                                     Component* (*first)(const GameObject&)) const {
    if (slot >= typeCaches_.size()) typeCaches_.resize(slot + 1);
    TypeCache& cache = typeCaches_[slot];
    // The caller gets the cache itself, not a copy. Once the contents change, the next call for
    // this slot rebuilds the list, so don't hold the reference across that.
    if (cache.contentsVersion == contentsVersion_) return cache.components;
    cache.components.clear();
    for (const auto& o : objects_) {
        if (Component* c = first(*o)) cache.components.push_back(c);
    }
    cache.contentsVersion = contentsVersion_;
    return cache.components;
}

GameObject* World::FindFirst(std::string_view path, bool includeInactive) const {
    std::size_t slash = path.find('/');
    // "Menu/Play" splits into "Menu", looked for among all objects and not just roots, and "Play",
    // handed to FindChild. Without a slash the whole path is the first name.
    std::string_view first = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyPending_ || o->name_ != first) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        GameObject* found = o.get();
        if (slash != std::string_view::npos) {
            found = o->FindChild(path.substr(slash + 1));
            // A match lacking the wanted child does not end the search: a later object of the same
            // name may have it.
            if (!found || (!includeInactive && !found->activeInHierarchy())) continue;
        }
        return found;
    }
    return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const { return FindIn(nameOrPath, false); }
GameObject* World::FindIncludingInactive(std::string_view nameOrPath) const { return FindIn(nameOrPath, true); }

const std::vector<GameObject*>& World::ObjectsWithTag(std::string_view tag) const {
    auto it = tagCaches_.find(tag);
    if (it == tagCaches_.end()) it = tagCaches_.emplace(std::string(tag), TagCache{}).first;
    TagCache& cache = it->second;
    // Two versions are compared because the list goes stale both when objects come or go and when
    // a tag changes. Inactive and dying objects stay in it, so callers must filter them out as
    // FindWithTag does.
    if (cache.contentsVersion == contentsVersion_ && cache.tagsVersion == tagsVersion_) return cache.objects;
    cache.objects.clear();
    for (const auto& o : objects_) {
        if (o->tag_ == tag) cache.objects.push_back(o.get());
    }
    cache.contentsVersion = contentsVersion_;
    cache.tagsVersion = tagsVersion_;
    return cache.objects;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* o : ObjectsWithTag(tag)) {
        if (!o->destroyPending_ && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : ObjectsWithTag(tag)) {
        if (!o->destroyPending_ && o->activeInHierarchy()) out.push_back(o);
    }
    return out;
}

GameObject* World::Resolve(std::uint64_t objectId) const {
    auto it = objectById_.find(objectId);
    // An object marked for destruction counts as gone here, even though it stays in the map until
    // DestroyNow removes it.
    if (it == objectById_.end() || it->second->destroyPending_) return nullptr;
    return it->second;
}

Component* World::ResolveComponent(std::uint64_t componentId) const {
    auto it = componentById_.find(componentId);
    if (it == componentById_.end() || it->second->destroyPending_) return nullptr;
    return it->second;
}

// ---------------------------------------------------------------- messages

void World::RegisterMessageTable(const MessageTable& table) {
    // Tables are remembered by address, so the names of one shared by many components are added
    // once.
    if (!registeredTables_.insert(&table).second) return;
    for (const MessageEntry& e : table.Entries()) knownMessages_.insert(e.name);
}

bool World::IsKnownMessage(std::string_view name) const { return knownMessages_.contains(name); }

// Returns how many components handled the message. Disabled components are asked too, since
// enabled_ is not checked; required affects only the log.
int World::SendMessage(GameObject& target, std::string_view name, MessageArg arg, bool required) {
    if (!IsKnownMessage(name)) {
        Log::Error("unknown message \"" + std::string(name) + "\" to " + target.name() + " dropped");
        return 0;
    }
    if (target.destroyPending_ || !Live(target)) return 0;
    int answered = 0;
    // The size is read again each round, so a component added by a handler hears the message as
    // well.
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        // A receiver that switched its object off ends delivery: inactive objects hear nothing.
        if (!Live(target)) break;
        Component& c = *target.components_[i];
        if (c.destroyPending_) continue;
        // The argument kind must match along with the name, so a handler of the same name for
        // another kind does not answer.
        if (const MessageEntry* e = c.Messages().Find(name, arg.kind)) {
            e->handler(c, arg);
            ++answered;
        }
    }
    if (answered == 0 && required) {
        Log::Error("SendMessage " + std::string(name) + " (" + ArgKindName(arg.kind) + ") has no receiver on " +
                   target.name());
    }
    return answered;
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAttached(Component& c) {
    c.id_ = nextId_++;
    componentById_[c.id_] = &c;
    ++contentsVersion_;
    // Ids only rise, so adding at the end keeps this list in id order.
    updateOrder_.push_back(&c);
    RegisterMessageTable(c.Messages());
    GameObject& o = *c.owner_;
    // Waking is put off here: FinishConstruction does it for a template, and EnableComponents does
    // it when the object is switched on.
    if (o.underConstruction_ || !Live(o)) return;
    c.awoken_ = true;
    c.Awake();
    // Everything is asked again because Awake may have disabled or destroyed the component,
    // switched the object off, or already caused its OnEnable.
    if (c.enabled_ && !c.destroyPending_ && Live(o) && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        c.OnEnable();
    }
    // Even a disabled component is listed; RunStarts passes over it until it is enabled.
    if (!c.started_) WaitForStart(c);
}

void World::Awaken(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
    }
}

void World::EnableComponents(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // An OnEnable may switch the object off halfway through; the components after it then wait
        // for the next time it goes on.
        if (!Live(object)) return;
        Component& c = *object.components_[i];
        // Components of an object that was off when they were attached get their Awake here, the
        // first time it is switched on.
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.enabledNotified_ && !c.destroyPending_ && Live(object)) {
            c.enabledNotified_ = true;
            c.OnEnable();
            if (!c.started_) WaitForStart(c);
        }
    }
}

void World::DisableComponents(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // enabledNotified_ pairs the calls: OnDisable goes only to a component that had OnEnable.
        // It is cleared first, so a nested switch-off does not call OnDisable twice.
        if (c.enabledNotified_) {
            c.enabledNotified_ = false;
            c.OnDisable();
        }
    }
}

// wasActive must be what Live gave before the change; comparing it with the present state tells
// whether anything really switched.
void World::OnActiveChanged(GameObject& object, bool wasActive) {
    // The phases call by state alone, whatever is being built, so their lists follow it first.
    if (Live(object) != wasActive) LiveChanged(object, !wasActive);
    if (object.underConstruction_) return;
    for (const GameObject* o = object.parent_; o; o = o->parent_) {
        if (o->underConstruction_) return;
    }
    bool nowActive = Live(object);
    if (wasActive == nowActive) return;
    if (nowActive) {
        ForSubtree(object, [this](GameObject& o) {
            // Switching a parent on does not wake children that are off themselves, so each one is
            // tested.
            if (o.activeInHierarchy()) EnableComponents(o);
        });
    } else {
        ForSubtree(object, [this](GameObject& o) {
            DisableComponents(o);
            StopObjectSchedules(o);
        });
    }
}

void World::OnComponentEnabledChanged(Component& c) {
    // Has an effect only once the component has started; before that, RunStarts lists it after
    // Start. On the other side, RunPhase checks enabled_ before each call, so a disabled component
    // left in a list is skipped.
    if (c.enabled_) ListLive(c);
    else PhasesMayShrink();
    GameObject& o = *c.owner_;
    // If the object is off, enabled_ alone records the wish, and EnableComponents acts on it when
    // the object comes on.
    if (o.underConstruction_ || !Live(o) || !c.awoken_) return;
    if (c.enabled_ && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        c.OnEnable();
        if (!c.started_) WaitForStart(c);
    } else if (!c.enabled_ && c.enabledNotified_) {
        c.enabledNotified_ = false;
        c.OnDisable();
    }
}

void World::BeginConstruction(GameObject& root) { root.underConstruction_ = true; }

void World::FinishConstruction(GameObject& root) {
    root.underConstruction_ = false;
    // A template finished while switched off gets no callbacks now; OnActiveChanged brings them
    // when it is switched on.
    if (!Live(root)) return;
    // Awake runs through the whole subtree before the first OnEnable, so an OnEnable can rely on
    // its relatives being awake.
    ForSubtree(root, [this](GameObject& o) { Awaken(o); });
    ForSubtree(root, [this](GameObject& o) {
        if (o.activeInHierarchy()) EnableComponents(o);
    });
}

void World::SetVisible(GameObject& object, bool visible) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Neither enabled_ nor awoken_ is tested, so disabled components hear about visibility
        // too.
        if (c.destroyPending_) continue;
        if (visible) c.OnBecameVisible();
        else c.OnBecameInvisible();
    }
}

void World::NotifyApplicationPause(bool paused) {
    // By index, as a callback may attach components and grow the list; those are then reached in
    // the same walk.
    for (std::size_t i = 0; i < updateOrder_.size(); ++i) {
        Component* c = updateOrder_[i];
        if (!c->destroyPending_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void World::NotifyApplicationQuit() {
    for (std::size_t i = 0; i < updateOrder_.size(); ++i) {
        Component* c = updateOrder_[i];
        if (!c->destroyPending_ && c->isActiveAndEnabled()) c->OnApplicationQuit();
    }
}

// At scale 0 the update phases still run with a deltaTime of 0, while the fixed phase, delayed
// calls and scaled waits stand still and unscaled time goes on.
void World::SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }

// ---------------------------------------------------------------- frame

void World::RunStarts() {
    // A waiting component becomes ready only by being enabled or woken, which lists it again:
    // with nothing listed since the last pass, none can start.
    if (!startsListed_) return;
    // Cleared before the loop, so a component listed by some Start raises it again for the next
    // pass.
    startsListed_ = false;
    // Start may add components that need their own Start; take them in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->started_ || c->destroyPending_ || !c->enabled_ || !Live(*c->owner_)) continue;
        c->started_ = true;
        c->Start();
        // ListLive refuses components that have not started, so this is where a new one joins the
        // phases. It checks the state again in case Start disabled it.
        ListLive(*c);
    }
    // Components that were skipped (disabled again) keep waiting.
    std::erase_if(pendingStart_, [](Component* c) { return c->started_ || c->destroyPending_; });
}

void World::Step() {
    time_.unscaledDeltaTime = static_cast<float>(GameTime::kStep);
    time_.deltaTime = static_cast<float>(GameTime::kStep * time_.timeScale);
    time_.unscaledTime += GameTime::kStep;
    time_.time += GameTime::kStep * time_.timeScale;
    ++time_.frameCount;

    // Components that went out of use are dropped here, between frames, so that switching one off
    // during a phase need not edit the lists.
    if (phasesStale_) {
        phasesStale_ = false;
        DropFromPhases([](const Component& c, std::uint8_t bit) {
            return !c.started_ || c.destroyPending_ || !c.enabled_ || (c.unusedPhases_ & bit) || !Live(*c.owner_);
        });
    }
    // Starts come before the fixed phase and again before the update phase, so what the fixed
    // phase adds has started by its first Update.
    RunStarts();
    fixedAccumulator_ += GameTime::kStep * time_.timeScale;
    // Scaled time is saved up and spent in whole steps: scale 1 gives one fixed pass a frame, 0.5
    // one every second frame, 2 two a frame. The 1e-9 keeps a sum that rounding left just short
    // from slipping a frame.
    while (fixedAccumulator_ >= GameTime::kStep - 1e-9) {
        fixedAccumulator_ -= GameTime::kStep;
        RunPhase(kFixedUpdate);
        for (std::size_t i = 0; i < fixedHooks_.size(); ++i) fixedHooks_[i]();
    }
    RunStarts();
    RunPhase(kUpdate);
    RunInvokes();
    RunRoutines();
    RunPhase(kLateUpdate);
    for (std::size_t i = 0; i < frameEndHooks_.size(); ++i) frameEndHooks_[i]();
    // Comes last, so objects destroyed during the frame keep their memory until its phases and
    // hooks are done.
    ProcessDestroys();
}

// ---------------------------------------------------------------- phase lists

void World::ListLive(Component& c) {
    if (!c.started_ || c.destroyPending_ || !c.enabled_ || !Live(*c.owner_)) return;
    for (std::uint8_t p = 0; p < kPhaseCount; ++p) {
        const auto bit = static_cast<std::uint8_t>(1u << p);
        // Skips phases the component is already listed for, which keeps duplicates out, and those
        // it does not use. Phase 2, for example, has bit 4.
        if ((c.listedPhases_ | c.unusedPhases_) & bit) continue;
        std::vector<Component*>& list = phases_[p];
        // Inserts in id order: with 3, 7 and 9 listed, id 8 goes in before 9.
        auto at = std::lower_bound(list.begin(), list.end(), c.id_,
                                   [](const Component* x, std::uint64_t id) { return x->id_ < id; });
        list.insert(at, &c);
        c.listedPhases_ |= bit;
        // Tells a RunPhase in progress that its index may no longer point at the same component.
        ++phaseEdits_;
    }
}

void World::LiveChanged(GameObject& root, bool nowLive) {
    if (!nowLive) PhasesMayShrink();
    ForSubtree(root, [this, nowLive](GameObject& o) {
        const bool live = nowLive && o.activeInHierarchy();
        // listedLive_ mirrors membership in liveObjects_. The erase below relies on it, since
        // lower_bound would otherwise point at some other object or the end.
        if (live != o.listedLive_) {
            auto at = std::lower_bound(liveObjects_.begin(), liveObjects_.end(), o.id_,
                                       [](const GameObject* x, std::uint64_t id) { return x->id_ < id; });
            if (live) liveObjects_.insert(at, &o);
            else liveObjects_.erase(at);
            o.listedLive_ = live;
            ++liveObjectEdits_;
        }
        // Leaves only this object's turn; ForSubtree still goes on to its children.
        if (!live) return;
        for (auto& c : o.components_) {
            if (c->started_) ListLive(*c);
        }
    });
}

void World::DropFromPhases(bool (*gone)(const Component&, std::uint8_t bit)) {
    for (std::uint8_t p = 0; p < kPhaseCount; ++p) {
        const auto bit = static_cast<std::uint8_t>(1u << p);
        const std::size_t dropped = std::erase_if(phases_[p], [gone, bit](Component* c) {
            if (!gone(*c, bit)) return false;
            // With its bit cleared, the component can be listed again by ListLive if it comes
            // back.
            c->listedPhases_ &= static_cast<std::uint8_t>(~bit);
            return true;
        });
        if (dropped > 0) ++phaseEdits_;
    }
}

void World::RunPhase(Phase phase) {
    static constexpr void (Component::*kCalls[kPhaseCount])() = {&Component::FixedUpdate, &Component::Update,
                                                                 &Component::LateUpdate};
    const auto bit = static_cast<std::uint8_t>(1u << phase);
    std::vector<Component*>& list = phases_[phase];
    std::uint64_t edits = phaseEdits_;
    for (std::size_t i = 0; i < list.size();) {
        Component* c = list[i];
        // Kept apart because the call may take the component out of the list, and its id still
        // marks the place to go on from.
        const std::uint64_t id = c->id_;
        // The list may hold components that went out of use since the last pruning, so the state
        // is checked at the moment of the call.
        if (c->started_ && !c->destroyPending_ && c->enabled_ && !(c->unusedPhases_ & bit) && Live(*c->owner_)) {
            (c->*kCalls[phase])();
        }
        if (edits == phaseEdits_) {
            // The call itself may have set this bit, in which case the component can leave the
            // list at the next pruning.
            if (c->unusedPhases_ & bit) PhasesMayShrink();
            ++i;
            continue;
        }
        // Something was listed or removed by the call: go on after the one just called, so those
        // made live further on still run this phase and those before it wait, as in one walk.
        edits = phaseEdits_;
        // With ids 2, 5 and 9 listed, suppose 5 adds 3 and 7. The list is now 2, 3, 5, 7, 9 and
        // the walk goes on at 7, while 3 waits for the next pass.
        i = static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), id,
                                                      [](std::uint64_t v, const Component* x) { return v < x->id_; }) -
                                     list.begin());
    }
}

// ---------------------------------------------------------------- delayed calls

void World::ScheduleInvoke(Component& c, std::string_view operation, double delay, double rate, bool repeating) {
    // Looked up now, so a wrong name is reported where it was scheduled. The name stored is the
    // table's own, not the caller's argument.
    const MessageEntry* entry = c.Messages().Find(operation, ArgKind::None);
    if (!entry) {
        Log::Error(std::string(c.TypeName()) + " has no operation \"" + std::string(operation) + "\" to invoke");
        return;
    }
    if (repeating && rate <= 0.0) rate = GameTime::kStep;  // a zero rate would spin forever in one frame
    invokes_.push_back({c.handle(), entry->name, time_.time, delay, rate, 0, repeating, false});
}

void World::CancelInvokes(const Component& c, std::string_view operation, bool all) {
    for (PendingInvoke& inv : invokes_) {
        // Only marked, because this may be called from a handler while RunInvokes walks the list;
        // RunInvokes erases it afterwards.
        if (inv.target.id() == c.id_ && (all || inv.operation == operation)) inv.cancelled = true;
    }
}

bool World::HasInvoke(const Component& c, std::string_view operation) const {
    for (const PendingInvoke& inv : invokes_) {
        if (!inv.cancelled && inv.target.id() == c.id_ && (operation.empty() || inv.operation == operation)) return true;
    }
    return false;
}

void World::RunInvokes() {
    // Calls scheduled by a handler land past this count and wait for the next frame, even with a
    // delay of 0.
    std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        PendingInvoke& inv = invokes_[i];
        if (inv.cancelled) continue;
        // Delays and periods arrive as floats (0.1f is a little over a tenth): a call meant for
        // a frame must not slip to the next by that rounding, which stays far below a frame.
        const double wait = inv.delay + static_cast<double>(inv.fired) * inv.rate;
        // 0.1f widened to double is about 0.10000000149; the factor brings it to about
        // 0.09999999149, so it is due at a tenth.
        if (time_.time - inv.scheduledAt < wait * (1.0 - 1e-7) - 1e-9) continue;
        Component* c = inv.target.Get();
        if (!c) {
            inv.cancelled = true;
            continue;
        }
        // All bookkeeping on inv ends before the handler runs, as a handler that schedules
        // something may grow invokes_ and leave the reference dangling. A single call is already
        // marked done, so HasInvoke no longer reports it and the handler can schedule it anew.
        std::string_view op = inv.operation;
        if (inv.repeating) ++inv.fired;
        else inv.cancelled = true;
        if (const MessageEntry* e = c->Messages().Find(op, ArgKind::None)) e->handler(*c, MessageArg{});
    }
    std::erase_if(invokes_, [](const PendingInvoke& inv) { return inv.cancelled; });
}

// ---------------------------------------------------------------- routines

void World::StartRoutine(Component& c, std::string_view name, Routine routine) {
    if (!routine.Valid()) return;
    // The component's own enabled_ is not asked: a disabled one may start a routine as long as its
    // object is live.
    if (c.destroyPending_ || !Live(*c.owner_)) {
        Log::Warning("routine " + std::string(name) + " not started: " + c.owner_->name() + " is inactive");
        return;
    }
    std::unique_ptr<RunningRoutine> running;
    if (spareRoutines_.empty()) {
        running = std::make_unique<RunningRoutine>();
        running->name.reserve(kRoutineNameRoom);
    } else {
        running = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
        running->stopped = false;
    }
    running->owner = c.handle();
    running->objectId = c.owner_->id_;
    running->name.assign(name);
    running->routine = std::move(routine);
    // Refers to the heap object, not to the list's slot, so it survives routines_ growing during
    // the first tick. Being listed before that tick lets the routine be found and stopped by name
    // from inside it.
    RunningRoutine& ref = *running;
    routines_.push_back(std::move(running));
    // A routine runs at once up to its first wait, as the caller expects.
    if (!ref.routine.Tick(0.0, 0.0, true)) ref.stopped = true;
}

void World::StopRoutines(const Component& c, std::string_view name, bool all) {
    for (auto& r : routines_) {
        if (!r->stopped && r->owner.id() == c.id_ && (all || r->name == name)) {
            r->stopped = true;
            // Frames are released by the sweep so a routine may stop itself while it runs.
        }
    }
}

bool World::HasRoutine(const Component& c, std::string_view name) const {
    for (const auto& r : routines_) {
        if (!r->stopped && r->owner.id() == c.id_ && (name.empty() || r->name == name)) return true;
    }
    return false;
}

void World::StopObjectSchedules(const GameObject& object) {
    for (auto& r : routines_) {
        // Matched by object, so the routines of all its components end together.
        if (r->objectId == object.id_) r->stopped = true;
    }
    // Pending calls end too: a pooled object switched off must not act when it is reused.
    for (PendingInvoke& inv : invokes_) {
        Component* c = inv.target.Get();
        // Calls whose target no longer resolves are dropped along the way.
        if (!c || c->owner_ == &object) inv.cancelled = true;
    }
}

void World::RunRoutines() {
    // A nested call returns at once, so no routine is ticked again from inside another's tick.
    if (inRoutineTick_) return;
    inRoutineTick_ = true;
    // A routine started during this loop already ran to its first wait in StartRoutine, so its
    // next tick is left for the following frame.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine* r = routines_[i].get();
        if (r->stopped) continue;
        if (!r->owner.Get()) {
            r->stopped = true;
            continue;
        }
        if (!r->routine.Tick(time_.deltaTime, time_.unscaledDeltaTime, false)) r->stopped = true;
    }
    inRoutineTick_ = false;
    ReleaseStoppedRoutines();
}

void World::ReleaseStoppedRoutines() {
    const std::size_t firstSpare = spareRoutines_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->stopped) {
            spareRoutines_.push_back(std::move(routines_[i]));
        } else {
            // Survivors slide down in order: of three with the middle one stopped, the third moves
            // to slot 1 and resize cuts the list to two. The test avoids moving a pointer onto
            // itself.
            if (kept != i) routines_[kept] = std::move(routines_[i]);
            ++kept;
        }
    }
    routines_.resize(kept);
    // The frames end only once the list holds still, as erasing them did.
    for (std::size_t i = firstSpare; i < spareRoutines_.size(); ++i) spareRoutines_[i]->routine.Reset();
}

// ---------------------------------------------------------------- destruction

void World::ProcessDestroys(bool countDelays) {
    // Delayed destroys count down on game time. The list is the world's own, so a kill does not
    // allocate; taken out while in use in case a destruction's OnDestroy comes back here.
    std::vector<GameObject*> due;
    due.swap(dueDestroys_);
    due.clear();
    // Hands the buffer back on each way out, the early return included, so its room is there for
    // the next call.
    struct GiveBack {
        std::vector<GameObject*>& list;
        std::vector<GameObject*>& kept;
        ~GiveBack() { kept.swap(list); }
    } giveBack{due, dueDestroys_};
    for (PendingDestroy& d : destroyQueue_) {
        // Immediate entries hold 0 and are not counted down. A delay of 0.05 with a deltaTime of
        // 0.02 goes 0.03, 0.01, -0.01 and falls due on the third pass. Without countDelays, only
        // entries already due are taken.
        if (countDelays && d.remaining > 0.0) d.remaining -= time_.deltaTime;
        if (d.remaining <= 1e-9) {
            // The object may have gone earlier, say with its parent; its entry is then just
            // discarded.
            if (GameObject* o = objectById_.contains(d.object.id()) ? objectById_[d.object.id()] : nullptr) {
                due.push_back(o);
            }
            d.remaining = -1.0;
        }
    }
    std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return d.remaining < 0.0; });

    bool anyComponents = !componentDestroyQueue_.empty();
    if (due.empty() && !anyComponents) return;

    for (GameObject* o : due) {
        // Delayed objects were not marked when queued. Marking all that are due before any
        // callback keeps an OnDestroy from resolving another object that dies in the same pass.
        ForSubtree(*o, [](GameObject& x) {
            x.destroyPending_ = true;
            for (auto& c : x.components_) c->destroyPending_ = true;
        });
    }
    for (GameObject* o : due) DestroyNow(*o);

    for (Component* c : componentDestroyQueue_) {
        GameObject& owner = *c->owner_;
        if (owner.destroyPending_) continue;  // went with its object
        if (c->enabledNotified_) {
            c->enabledNotified_ = false;
            c->OnDisable();
        }
        // A component that was never woken gets no OnDestroy.
        if (c->awoken_) c->OnDestroy();
        for (auto& r : routines_) {
            if (r->owner.id() == c->id_) r->stopped = true;
        }
        componentById_.erase(c->id_);
        Removed();
    }

    // These lists hold plain pointers, so the dying must leave them before the components and
    // objects are deleted below.
    std::erase_if(updateOrder_, [](Component* c) { return c->destroyPending_; });
    DropFromPhases([](const Component& c, std::uint8_t) { return c.destroyPending_; });
    if (std::erase_if(liveObjects_, [](const GameObject* o) { return o->destroyPending_; }) > 0) ++liveObjectEdits_;
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyPending_; });
    // While RunRoutines is walking the list it must not shrink; its own sweep follows the walk.
    if (!inRoutineTick_) ReleaseStoppedRoutines();
    for (Component* c : componentDestroyQueue_) {
        GameObject& owner = *c->owner_;
        if (owner.destroyPending_) continue;
        std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Lists built while the dying still stood (by their own OnDestroy, say) end here too.
    if (!componentDestroyQueue_.empty()) Removed();
    componentDestroyQueue_.clear();
    if (std::erase_if(objects_, [this](const std::unique_ptr<GameObject>& o) {
            // An object destroyed by a callback during this pass is marked but still in
            // objectById_. It stays until its own queue entry has been through DestroyNow.
            return o->destroyPending_ && !objectById_.contains(o->id_);
        }) > 0) {
        Removed();
    }
}

void World::DestroyNow(GameObject& root) {
    // An object queued twice, or already taken with its parent, is skipped, so its callbacks don't
    // repeat.
    if (!objectById_.contains(root.id_)) return;
    bool live = Live(root);
    // OnDisable goes through the whole subtree before the first OnDestroy. If the root was not
    // live, OnDisable is not sent from here.
    ForSubtree(root, [&](GameObject& o) {
        if (live && o.activeInHierarchy()) DisableComponents(o);
    });
    ForSubtree(root, [&](GameObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.awoken_) c.OnDestroy();
        }
        StopObjectSchedules(o);
    });
    // Only the tie to the surviving parent is cut; links inside the subtree stay, as the last walk
    // needs them.
    if (root.parent_) std::erase(root.parent_->children_, &root);
    root.parent_ = nullptr;
    ForSubtree(root, [&](GameObject& o) {
        for (auto& c : o.components_) componentById_.erase(c->id_);
        // Leaving this map is what lets ProcessDestroys free the object, so it comes after the
        // callbacks.
        objectById_.erase(o.id_);
        Removed();
    });
}

}  // namespace sv
