#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

namespace sv {

class World;

// A scene object: name, tag, layer, an on/off switch, a transform, components and children.
// The world owns every object; parents refer to children by pointer.
class GameObject {
public:
    GameObject(World& world, std::uint64_t id, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    // Keeps the world position unless told otherwise.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    const std::vector<GameObject*>& children() const { return children_; }
    // Moves this object to `index` among its parent's children (clamped to the last place), for
    // lists that lay their children out in order.
    void SetSiblingIndex(std::size_t index);
    GameObject* FindChild(std::string_view name) const;  // direct child, or a "A/B" path

    World& world() const { return world_; }
    std::uint64_t id() const { return id_; }
    ObjectHandle handle() const;
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Attaches a component made elsewhere (templates make them by type name).
    Component& AddComponent(std::unique_ptr<Component> component) {
        Component& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Kept when a new scene loads.
    bool persistent() const { return persistent_; }

private:
    friend class World;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);

    World& world_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    // While a template is being built its objects get no lifecycle calls.
    bool underConstruction_ = false;
    bool listedLive_ = false;  // in the world's list of live objects
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sv
