/*
 * Keeps instances of templates for reuse, grouped by pool name and template name together. Spawn
 * takes a switched-off instance or grows the pool, and Despawn switches it off again; being free
 * is nothing more than being inactive, so no separate free list has to be kept in step. ownerOf_
 * leads from an instance id back to its pool's key, which is how Despawn tells pooled objects from
 * others. Configuring is optional, because a pool comes into being with default limits when first
 * asked for.
 */
#include "platform/Pools.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RecordJson.h"
#include "platform/Resources.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"

namespace sv {
namespace {

// The separator keeps pairs apart that would otherwise run together, such as "ab" + "c" and "a" +
// "bc". LookupKey must build exactly the same form, as keys stored from here are looked up in the
// same map.
std::string Key(std::string_view pool, std::string_view templateName) {
    std::string key(pool);
    key += '\x1f';
    key += templateName;
    return key;
}

}  // namespace

Pools::Pools(World& world, TemplateLibrary& templates) : world_(world), templates_(templates) {}

// The returned reference is to the shared buffer, so the next call overwrites it.
const std::string& Pools::LookupKey(std::string_view pool, std::string_view templateName) const {
    lookupKey_.assign(pool);
    lookupKey_ += '\x1f';
    lookupKey_ += templateName;
    return lookupKey_;
}

// A missing pool is created here. The returned reference survives later insertions, since an
// unordered_map does not move its elements when it grows.
Pools::TemplatePool& Pools::Get(std::string_view pool, std::string_view templateName) {
    const std::string& key = LookupKey(pool, templateName);
    auto it = pools_.find(key);
    if (it == pools_.end()) {
        TemplatePool tp;
        tp.pool = std::string(pool);
        tp.templateName = std::string(templateName);
        it = pools_.emplace(key, std::move(tp)).first;
    }
    return it->second;
}

void Pools::Configure(const std::vector<Config>& configs) {
    for (const Config& c : configs) {
        TemplatePool& tp = Get(c.pool, c.templateName);
        tp.growBy = c.growBy < 1 ? 1 : c.growBy;
        tp.maxSize = c.maxSize < 1 ? 1 : c.maxSize;
        // Counts what the pool already holds, so configuring again only tops it up. A preload of
        // 10 with a maxSize of 4 stops at 4, and a failed Grow ends the loop instead of retrying
        // forever.
        while (static_cast<int>(tp.entries.size()) < c.preload && static_cast<int>(tp.entries.size()) < tp.maxSize) {
            if (!Grow(tp)) break;
        }
    }
}

namespace {

struct PoolEntryRecord {
    std::string pool;
    std::string templateName;
    int preload = 0;
    int growBy = 1;
    int maxSize = 4096;
    void Reflect(FieldVisitor& v) {
        v.Field("pool", pool);
        v.Field("template", templateName);
        v.Field("preload", preload);
        v.Field("growBy", growBy);
        v.Field("maxSize", maxSize);
    }
};

struct PoolFileRecord {
    std::vector<PoolEntryRecord> pools;
    void Reflect(FieldVisitor& v) { v.Field("pools", pools); }
};

}  // namespace

bool Pools::ConfigureFromJson(std::string_view text, std::string& error) {
    PoolFileRecord file;
    RecordJson::Options strict;
    strict.strict = true;
    if (auto problem = RecordJson::Read(text, [&file](FieldVisitor& v) { file.Reflect(v); }, strict)) {
        error = "pool configuration: " + *problem;
        return false;
    }
    std::vector<Config> configs;
    // All entries are checked before Configure runs, so a bad one leaves the pools as they were.
    for (const PoolEntryRecord& r : file.pools) {
        if (r.pool.empty() || r.templateName.empty()) {
            error = "pool configuration: every entry needs a pool and a template";
            return false;
        }
        // Filled by position: the order must match the fields of Config.
        configs.push_back({r.pool, r.templateName, r.preload, r.growBy, r.maxSize});
    }
    Configure(configs);
    return true;
}

// Stops at the first problem. Entry numbers in the message count from zero.
std::optional<std::string> Pools::CheckShippedFiles(const Resources& resources) {
    RecordJson::Options options;
    options.strict = true;
    for (const std::string& path : resources.List("Pools")) {
        const std::string file = path + ".json";
        auto text = resources.ReadText(path);
        if (!text) return file + " cannot be read";
        PoolFileRecord record;
        if (auto problem = RecordJson::Read(*text, [&record](FieldVisitor& v) { record.Reflect(v); }, options)) {
            return file + ": " + *problem;
        }
        for (std::size_t i = 0; i < record.pools.size(); ++i) {
            const PoolEntryRecord& entry = record.pools[i];
            const std::string where = file + ": pools[" + std::to_string(i) + "]";
            if (entry.pool.empty() || entry.templateName.empty()) return where + ": needs a pool and a template";
            std::string error;
            if (!templates_.Has(entry.templateName, error)) return where + " (pool " + entry.pool + "): " + error;
        }
    }
    return std::nullopt;
}

// Adds one instance without looking at maxSize; callers check the limit themselves. When the
// template cannot be instantiated it returns null and records no entry.
GameObject* Pools::Grow(TemplatePool& tp) {
    // Instances sit under one holder per pool so the scene stays tidy and they die with it.
    if (!tp.holder || !world_.Resolve(tp.holder->id())) {
        tp.holder = &world_.CreateObject("Pool " + tp.pool);
        tp.entries.clear();
    }
    GameObject* instance = templates_.Instantiate(tp.templateName, {}, 0.0f, tp.holder, false);
    if (!instance) return nullptr;
    world_.Preload(*instance);
    tp.entries.push_back({instance->handle()});
    // Stored in the form pools_ is keyed by, so Despawn can find the pool from the id alone.
    ownerOf_[instance->id()] = Key(tp.pool, tp.templateName);
    return instance;
}

void Pools::Reserve(std::string_view pool, std::string_view templateName, int count) {
    TemplatePool& tp = Get(pool, templateName);
    // Entries of destroyed instances go first, so that the size compared with count covers live
    // ones only.
    std::erase_if(tp.entries, [](const Entry& e) { return !e.object.Get(); });
    while (static_cast<int>(tp.entries.size()) < std::min(count, tp.maxSize)) {
        if (!Grow(tp)) break;
    }
}

GameObject* Pools::Spawn(std::string_view pool, std::string_view templateName, Vec2 position, float rotation,
                         GameObject* parent) {
    TemplatePool& tp = Get(pool, templateName);
    GameObject* chosen = nullptr;
    // Takes the first free entry, so earlier instances are reused before later ones.
    for (Entry& e : tp.entries) {
        GameObject* o = e.object.Get();
        // A free instance is any switched-off one, however it was switched off.
        if (o && !o->activeSelf()) {
            chosen = o;
            break;
        }
    }
    if (!chosen) {
        if (static_cast<int>(tp.entries.size()) >= tp.maxSize) {
            Log::Error("pool " + tp.pool + " is full for " + tp.templateName);
            return nullptr;
        }
        // Drop entries whose instances were destroyed by someone else.
        std::erase_if(tp.entries, [](const Entry& e) { return !e.object.Get(); });
        // Only the first new instance is handed out; the others wait for later spawns. With growBy
        // 4, 10 entries and a maxSize of 12, two are made. If a later one fails, the first is
        // still used.
        for (int i = 0; i < tp.growBy && static_cast<int>(tp.entries.size()) < tp.maxSize; ++i) {
            GameObject* made = Grow(tp);
            if (!made) break;
            if (!chosen) chosen = made;
        }
        if (!chosen) return nullptr;
    }
    // A reused instance may still hang under the parent of its previous spawn, so the parent is
    // settled on every spawn.
    GameObject* holder = parent ? parent : tp.holder;
    if (chosen->parent() != holder) chosen->SetParent(holder, false);
    chosen->transform().SetPosition(position);
    chosen->transform().SetRotation(rotation);
    // Switched on last, so that OnEnable finds the instance already under its parent and in its
    // new place.
    chosen->SetActive(true);
    return chosen;
}

void Pools::Despawn(GameObject& instance) {
    auto owner = ownerOf_.find(instance.id());
    // No pool made this object, so there is nowhere to return it to.
    if (owner == ownerOf_.end()) {
        world_.Destroy(instance);
        return;
    }
    auto it = pools_.find(owner->second);
    if (it == pools_.end()) return;
    instance.SetActive(false);
    // Back under the holder, so it no longer hangs on the parent that was passed to Spawn.
    if (instance.parent() != it->second.holder) instance.SetParent(it->second.holder, false);
}

// Follows the active flag, so an instance switched off by other code counts as despawned too.
bool Pools::IsSpawned(const GameObject& instance) const { return Owns(instance) && instance.activeSelf(); }

bool Pools::Owns(const GameObject& instance) const { return ownerOf_.contains(instance.id()); }

// One pool name can cover several templates, hence the walk over the whole map. Instances are only
// switched off and keep their parent; Spawn moves them when they are next used.
void Pools::DespawnAll(std::string_view pool) {
    for (auto& [key, tp] : pools_) {
        if (!pool.empty() && tp.pool != pool) continue;
        for (Entry& e : tp.entries) {
            if (GameObject* o = e.object.Get()) o->SetActive(false);
        }
    }
}

// Destroys no instance. Afterwards the old ones count as unowned, so passing one to Despawn
// destroys it.
void Pools::Clear() {
    pools_.clear();
    ownerOf_.clear();
}

// Looks up without creating, so asking about an unknown pool gives 0 and leaves the map unchanged.
// Entries whose instance is gone count neither here nor in CountSpawned.
int Pools::CountFree(std::string_view pool, std::string_view templateName) const {
    auto it = pools_.find(LookupKey(pool, templateName));
    if (it == pools_.end()) return 0;
    int n = 0;
    for (const Entry& e : it->second.entries) {
        const GameObject* o = e.object.Get();
        n += (o && !o->activeSelf()) ? 1 : 0;
    }
    return n;
}

int Pools::CountSpawned(std::string_view pool, std::string_view templateName) const {
    auto it = pools_.find(LookupKey(pool, templateName));
    if (it == pools_.end()) return 0;
    int n = 0;
    for (const Entry& e : it->second.entries) {
        const GameObject* o = e.object.Get();
        n += (o && o->activeSelf()) ? 1 : 0;
    }
    return n;
}

}  // namespace sv
