/*
 * Forwards reads and writes to whichever preference store is active at the moment of the call, so
 * no store pointer is held here that could go stale. The accessors share one lookup that tolerates
 * a missing store: reads then return the caller's fallback and writes do nothing.
 */
#include "core/StoreAccess.h"

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace sv {
namespace {

PreferenceStore* Store() {
    PreferenceStore* store = PreferenceStore::Active();
    // Static, so the warning is logged once per run, even if a store is set later and removed
    // again.
    static bool warned = false;
    if (!store && !warned) {
        warned = true;
        Log::Warning("no preference store is active; saved values read as their defaults");
    }
    return store;
}

}  // namespace

// Asks directly instead of through Store(), so that merely probing for a store does not use up the
// one warning.
bool StoreAccess::Available() { return PreferenceStore::Active() != nullptr; }

int StoreAccess::GetInt(std::string_view key, int fallback) {
    PreferenceStore* store = Store();
    return store ? store->GetInt(key, fallback) : fallback;
}

float StoreAccess::GetFloat(std::string_view key, float fallback) {
    PreferenceStore* store = Store();
    return store ? store->GetFloat(key, fallback) : fallback;
}

std::string StoreAccess::GetString(std::string_view key, std::string_view fallback) {
    PreferenceStore* store = Store();
    return store ? store->GetString(key, fallback) : std::string(fallback);
}

void StoreAccess::SetInt(std::string_view key, int value) {
    if (PreferenceStore* store = Store()) store->SetInt(key, value);
}

void StoreAccess::SetFloat(std::string_view key, float value) {
    if (PreferenceStore* store = Store()) store->SetFloat(key, value);
}

void StoreAccess::SetString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = Store()) store->SetString(key, value);
}

void StoreAccess::DeleteAll() {
    if (PreferenceStore* store = Store()) store->DeleteAll();
}

void StoreAccess::Flush() {
    if (PreferenceStore* store = Store()) store->Flush();
}

}  // namespace sv
