/*
 * Maps names to callbacks so that buttons can trigger scene code. Registrations pass through Put,
 * which keeps one entry per name, while queries and calls find theirs through Lookup. Entries
 * leave by name and owner, by owner alone, with the scene, or all together.
 */
#include "platform/UIOperations.h"

#include <algorithm>

#include "platform/Log.h"

namespace sv {

void UIOperations::Put(Entry entry) {
    for (Entry& e : entries_) {
        if (e.name == entry.name) {
            // Owner and lifetime are replaced too, so the previous owner can no longer remove this
            // name.
            e = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

void UIOperations::Register(std::string_view name, std::function<void()> action, const void* owner,
                            ServiceLifetime lifetime) {
    // The wrapper drops the integer, which lets both kinds of operation share one callback type.
    Put({std::string(name), [action = std::move(action)](int) { if (action) action(); }, false, owner, lifetime});
}

void UIOperations::RegisterWithArgument(std::string_view name, std::function<void(int)> action, const void* owner,
                                        ServiceLifetime lifetime) {
    Put({std::string(name), std::move(action), true, owner, lifetime});
}

void UIOperations::Unregister(std::string_view name, const void* owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name && e.owner == owner; });
}

void UIOperations::UnregisterAll(const void* owner) {
    // A null owner matches every entry registered without one.
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

const UIOperations::Entry* UIOperations::Lookup(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool UIOperations::Has(std::string_view name) const { return Lookup(name) != nullptr; }

bool UIOperations::TakesArgument(std::string_view name) const {
    const Entry* e = Lookup(name);
    return e && e->takesArgument;
}

bool UIOperations::Call(std::string_view name, int argument) {
    const Entry* e = Lookup(name);
    if (!e) {
        if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
            reported_.emplace_back(name);
            Log::Warning("ui: no operation \"" + std::string(name) + "\" in this scene, the button does nothing");
        }
        return false;
    }
    // The operation may register or drop others (a panel closing itself); run a copy.
    std::function<void(int)> action = e->action;
    // An empty callback still counts as found, so the result is true.
    if (action) action(argument);
    return true;
}

void UIOperations::EndScene() {
    // Names already warned about stay in reported_ across scenes; Clear is what forgets them.
    std::erase_if(entries_, [](const Entry& e) { return e.lifetime == ServiceLifetime::Scene; });
}

void UIOperations::Clear() {
    entries_.clear();
    reported_.clear();
}

}  // namespace sv
