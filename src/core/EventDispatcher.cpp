/*
 * Delivers events to registered callbacks through a map from event to a list in registration
 * order. Each registration is known by its token, and a post works from a copy of the tokens,
 * looking each one up again just before its call, so callbacks can change the lists meanwhile.
 * Dead or throwing listeners are dropped along the way. One static pointer names the live
 * dispatcher, set by Awake or Instance and cleared only by the object it names.
 */
#include "core/EventDispatcher.h"

#include <exception>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {

EventDispatcher::~EventDispatcher() {
    if (s_instance == this) s_instance = nullptr;
}

void EventDispatcher::Awake() {
    if (s_instance && s_instance != this) {
        // The newcomer does not take over the pointer, so its own teardown fails the comparison in
        // OnDestroy and the destructor and leaves the live dispatcher in place.
        world().Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void EventDispatcher::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

EventDispatcher& EventDispatcher::Instance(World& world) {
    if (!s_instance) {
        GameObject& carrier = world.CreateObject("Singleton - EventDispatcher");
        EventDispatcher& dispatcher = carrier.AddComponent<EventDispatcher>();
        // Also set here so that the return below is valid whether or not Awake has already run.
        s_instance = &dispatcher;
    }
    return *s_instance;
}

EventDispatcher::ListenerToken EventDispatcher::RegisterListener(EventID id, Callback callback,
                                                                 const Component* receiver) {
    Listener listener;
    // Tokens count up and are not reused, so a callback registered during a post is not in that
    // post's copy and waits for the next one.
    listener.token = nextToken_++;
    listener.callback = std::move(callback);
    if (receiver) {
        listener.receiver = receiver->handle();
        listener.hasReceiver = true;
    }
    _listenersDict[id].push_back(std::move(listener));
    return _listenersDict[id].back().token;
}

// An empty callback counts as dead too, as calling it would throw. An object merely marked for
// destruction is already treated as gone.
bool EventDispatcher::Dead(const Listener& listener) const {
    if (!listener.callback) return true;
    if (!listener.hasReceiver) return false;
    Component* receiver = listener.receiver.Get();
    return !receiver || receiver->gameObject().destroyPending();
}

void EventDispatcher::Drop(EventID id, ListenerToken token) {
    auto it = _listenersDict.find(id);
    if (it == _listenersDict.end()) return;
    auto& list = it->second;
    for (auto l = list.begin(); l != list.end(); ++l) {
        if (l->token == token) {
            list.erase(l);
            break;
        }
    }
}

void EventDispatcher::PostEvent(EventID id, Component* sender, const std::any& param) {
    auto it = _listenersDict.find(id);
    if (it == _listenersDict.end()) return;
    // Callbacks may register or remove listeners while the post runs; the post calls the ones
    // that were there when it began and are still there when their turn comes. Its tokens lie
    // on a stack a nested post adds to and takes back, read by index as it may grow.
    const std::size_t first = posting_.size();
    // With three listeners an outer post holds indices 0 to 2; a nested post of the same event
    // takes 3 to 5 and cuts the stack back to 3 when it ends.
    for (const Listener& l : it->second) posting_.push_back(l.token);
    const std::size_t end = posting_.size();
    struct Unwind {
        std::vector<ListenerToken>& stack;
        std::size_t to;
        ~Unwind() { stack.resize(to); }
    } unwind{posting_, first};

    for (std::size_t k = first; k < end; ++k) {
        const ListenerToken token = posting_[k];
        auto current = _listenersDict.find(id);
        if (current == _listenersDict.end()) return;
        const Listener* found = nullptr;
        for (const Listener& l : current->second) {
            if (l.token == token) {
                found = &l;
                break;
            }
        }
        if (!found) continue;
        if (Dead(*found)) {
            Drop(id, token);
            Log::Warning(std::string("dropped a listener of ") + std::string(EventIDName(id)) +
                         " whose object is gone");
            continue;
        }
        Callback callback = found->callback;  // the list may change under the call
        try {
            callback(sender, param);
        } catch (const std::exception& e) {
            // Removal goes by token, since the call may have reallocated the list and left found
            // dangling.
            Drop(id, token);
            Log::Warning(std::string("dropped a failing listener of ") + std::string(EventIDName(id)) + ": " +
                         e.what());
        } catch (...) {
            Drop(id, token);
            Log::Warning(std::string("dropped a failing listener of ") + std::string(EventIDName(id)));
        }
    }
}

void EventDispatcher::RemoveListener(EventID id, ListenerToken token) { Drop(id, token); }

void EventDispatcher::RemoveRedundancies() {
    for (auto it = _listenersDict.begin(); it != _listenersDict.end();) {
        auto& list = it->second;
        // Backwards, so an erase shifts only entries already checked.
        for (std::size_t i = list.size(); i-- > 0;) {
            if (Dead(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // An emptied list stays in the map with its capacity, and ListenerCount reports 0 for it.
        it = std::next(it);
    }
}

void EventDispatcher::ClearAllListener() {
    for (auto& [id, list] : _listenersDict) list.clear();
}

void EventDispatcher::Reserve(EventID id, std::size_t listeners) {
    _listenersDict[id].reserve(listeners);
    // A post of every listener, and one nested in it.
    posting_.reserve(2 * listeners);
}

std::size_t EventDispatcher::ListenerCount(EventID id) const {
    auto it = _listenersDict.find(id);
    return it == _listenersDict.end() ? 0 : it->second.size();
}

}  // namespace sv
