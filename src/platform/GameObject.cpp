/*
 * Keeps one node of the scene tree in step with its parent, its children and the world. Parent and
 * child links are changed together, on both sides. Changes of name, tag, order, parent or active
 * state are then reported to the world, after the new state is in place.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/World.h"

namespace sv {

GameObject::GameObject(World& world, std::uint64_t id, std::string name)
    : world_(world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " out of range on " + name_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    world_.TagsChanged();
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    world_.NamesChanged();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag flips, because the old effective state cannot be worked out afterwards.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    world_.OnActiveChanged(*this, was);
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The object is already out of the list here, so of three siblings index 5 is clamped to 2,
    // the last place.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
    world_.NamesChanged();  // a path's first match follows the children's order
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so an object cannot become its own parent either.
    // A null parent skips the walk and makes this a root.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("cannot parent " + name_ + " under its own child");
            return;
        }
    }
    Vec2 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    bool was = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    world_.NamesChanged();
    if (keepWorldPosition) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    // Moving an active object under an inactive parent changes its effective state though its own
    // switch stays as it was.
    if (was != activeInHierarchy()) world_.OnActiveChanged(*this, was);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        // For "A/B" the first round looks for "A" and leaves "B"; the next finds no slash, takes
        // the whole rest and ends the loop. An empty path returns this object.
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->children_) {
            if (!child->destroyPending_ && child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

ObjectHandle GameObject::handle() const { return ObjectHandle(&world_, id_); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner is set before the world hears of the component.
    ref.owner_ = this;
    components_.push_back(std::move(component));
    world_.OnComponentAttached(ref);
}

}  // namespace sv
