#pragma once
#include <cstdint>

namespace sv {

class World;
class GameObject;
class Component;

// Weak references: an id that is never reused, resolved through the world. A handle to a
// destroyed object resolves to null instead of dangling.
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(World* world, std::uint64_t id) : world_(world), id_(id) {}
    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    std::uint64_t id() const { return id_; }
    bool operator==(const ObjectHandle&) const = default;

private:
    World* world_ = nullptr;
    std::uint64_t id_ = 0;
};

class ComponentHandle {
public:
    ComponentHandle() = default;
    ComponentHandle(World* world, std::uint64_t id) : world_(world), id_(id) {}
    Component* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    std::uint64_t id() const { return id_; }
    bool operator==(const ComponentHandle&) const = default;

private:
    World* world_ = nullptr;
    std::uint64_t id_ = 0;
};

// A typed weak reference to a component.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(ComponentHandle h) : handle_(h) {}
    T* Get() const { return static_cast<T*>(handle_.Get()); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    ComponentHandle handle_;
};

}  // namespace sv
