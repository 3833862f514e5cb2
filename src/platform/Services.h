#pragma once
#include <string_view>
#include <vector>

namespace sv {

// How long a registered service stays: for the whole program (the managers of the first
// scene), or until the scene that registered it is unloaded.
enum class ServiceLifetime { Program, Scene };

// The game's managers and outside services, found by the interface they implement. A lower
// folder owns an interface, a higher one implements it and registers itself; callers ask by
// the interface type and never see the implementation.
//
// An interface is a plain class with a `static constexpr std::string_view kServiceName` and
// virtual operations whose own bodies are what happens while nobody implements it (usually
// nothing). `Get` hands out that do-nothing instance when the service is absent, so a call into
// a feature that is not built yet, or not in this scene, is safe; the first such call per
// interface writes one log line.
class Services {
public:
    Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // A later registration of the same interface replaces the earlier one.
    template <class I>
    void Register(I& service, ServiceLifetime lifetime = ServiceLifetime::Scene) {
        Put(Key<I>(), &service, lifetime);
    }
    // Removes `service` if it is still the one registered for I (a newer one is left alone).
    template <class I>
    void Unregister(const I& service) {
        Remove(Key<I>(), &service);
    }
    template <class I>
    I* Find() const {
        return static_cast<I*>(Lookup(Key<I>()));
    }
    // The registered service, or I's do-nothing instance.
    template <class I>
    I& Get() {
        if (I* found = Find<I>()) return *found;
        NoteAbsent(Key<I>(), I::kServiceName);
        static I absent;
        return absent;
    }

    // The scene is gone: every scene-lifetime service with it.
    void EndScene();
    // Everything, program services too (a test's fresh start).
    void Clear();

private:
    using TypeKey = const void*;
    template <class I>
    static TypeKey Key() {
        static const char key = 0;
        return &key;
    }
    struct Entry {
        TypeKey key;
        void* service;
        ServiceLifetime lifetime;
    };

    void Put(TypeKey key, void* service, ServiceLifetime lifetime);
    void Remove(TypeKey key, const void* service);
    void* Lookup(TypeKey key) const;
    void NoteAbsent(TypeKey key, std::string_view name);

    std::vector<Entry> entries_;
    std::vector<TypeKey> reportedAbsent_;
};

}  // namespace sv
