#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "core/EventID.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class World;

// The game's publish/subscribe bus. Listeners register a callback for an event; posting calls
// every callback of that event, first registered first. One live dispatcher per run: a later
// one removes its own object.
class EventDispatcher : public Component {
public:
    using Callback = std::function<void(Component* sender, const std::any& param)>;
    // Names one registration; registering the same function twice gives two tokens, and the
    // function is then called twice.
    using ListenerToken = std::uint64_t;

    EventDispatcher() = default;
    // A world torn down without destroying its objects one by one still must not leave the
    // static pointing at a dispatcher that is gone.
    ~EventDispatcher() override;

    std::string_view TypeName() const override { return "EventDispatcher"; }
    void Awake() override;
    void OnDestroy() override;

    // The live dispatcher, or nothing.
    static EventDispatcher* Current() { return s_instance; }
    // The live dispatcher; without one, a new empty object "Singleton - EventDispatcher" is
    // made in the world to carry it.
    static EventDispatcher& Instance(World& world);

    // A listener tied to a receiving component stops being called once that component's
    // object is destroyed. Without a receiver, the callback lives until removed.
    ListenerToken RegisterListener(EventID id, Callback callback, const Component* receiver = nullptr);
    // Calls the event's callbacks in order. A callback whose receiver is gone, or that throws,
    // is removed with one log line; the others are still called.
    void PostEvent(EventID id, Component* sender = nullptr, const std::any& param = {});
    void RemoveListener(EventID id, ListenerToken token);
    // Removes every callback whose receiver is gone; events left without callbacks disappear.
    void RemoveRedundancies();
    void ClearAllListener();

    // How many callbacks the event has now (0 when it has none).
    std::size_t ListenerCount(EventID id) const;
    bool HasEvent(EventID id) const { return ListenerCount(id) != 0; }

    // Room for this many listeners of the event and for posts of them, made while a level loads
    // so its first post and its enemies' registrations allocate nothing in play. An event keeps
    // its room when its last listener goes.
    void Reserve(EventID id, std::size_t listeners);

private:
    struct Listener {
        ListenerToken token = 0;
        Callback callback;
        ComponentHandle receiver;
        bool hasReceiver = false;
    };
    bool Dead(const Listener& listener) const;
    void Drop(EventID id, ListenerToken token);

    static inline EventDispatcher* s_instance = nullptr;
    std::map<EventID, std::vector<Listener>> _listenersDict;
    // The tokens each running post calls, nested posts above the one that made them.
    std::vector<ListenerToken> posting_;
    ListenerToken nextToken_ = 1;
};

}  // namespace sv
