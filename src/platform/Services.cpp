/*
 * A table of service pointers found by type key, with one entry per key. Entries are plain
 * pointers that nothing here deletes, so a service must be removed before it dies.
 */
#include "platform/Services.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace sv {

// A feature first missed in play (the ad after a win) is noted without touching the heap.
Services::Services() { reportedAbsent_.reserve(64); }

void Services::Put(TypeKey key, void* service, ServiceLifetime lifetime) {
    for (Entry& e : entries_) {
        if (e.key == key) {
            e.service = service;
            e.lifetime = lifetime;
            return;
        }
    }
    entries_.push_back({key, service, lifetime});
}

// The pointer must match too, so a service that was already replaced cannot take its successor
// out.
void Services::Remove(TypeKey key, const void* service) {
    std::erase_if(entries_, [&](const Entry& e) { return e.key == key && e.service == service; });
}

void* Services::Lookup(TypeKey key) const {
    for (const Entry& e : entries_) {
        if (e.key == key) return e.service;
    }
    return nullptr;
}

void Services::NoteAbsent(TypeKey key, std::string_view name) {
    // Each key is logged once until Clear forgets it.
    if (std::find(reportedAbsent_.begin(), reportedAbsent_.end(), key) != reportedAbsent_.end()) return;
    reportedAbsent_.push_back(key);
    // A string_view need not end in a zero byte, so its length is passed along.
    Log::InfoFormat("services: no %.*s here, its calls do nothing", static_cast<int>(name.size()), name.data());
}

void Services::EndScene() {
    std::erase_if(entries_, [](const Entry& e) { return e.lifetime == ServiceLifetime::Scene; });
}

void Services::Clear() {
    entries_.clear();
    reportedAbsent_.clear();
}

}  // namespace sv
