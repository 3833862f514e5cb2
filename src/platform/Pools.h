#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

class GameObject;
class Resources;
class TemplateLibrary;
class World;

// Named pools of template instances ("ObjectPool", "EnemyPool", ...). Spawning activates a free
// instance (its OnEnable runs again on each reuse); despawning switches it off and hands it back.
class Pools {
public:
    struct Config {
        std::string pool;
        std::string templateName;
        int preload = 0;     // instances made when the pool is set up
        int growBy = 1;      // instances added when none is free
        int maxSize = 4096;  // a pool never grows past this
    };

    Pools(World& world, TemplateLibrary& templates);

    // Makes the preloaded instances of each configured template.
    void Configure(const std::vector<Config>& configs);
    // Reads configuration from JSON text: {"pools":[{"pool","template","preload","growBy","maxSize"}]}.
    bool ConfigureFromJson(std::string_view text, std::string& error);
    // Why the pool files under Pools/ cannot be used as shipped (unreadable, an entry without a
    // pool or a template, a template that is missing or does not read), naming file, entry and
    // template; nothing when all is well. Builds no instance.
    std::optional<std::string> CheckShippedFiles(const Resources& resources);

    // Makes instances until the pool holds `count` of the template (free or not), within its
    // maximum: for what a level will take from it, made while the level loads.
    void Reserve(std::string_view pool, std::string_view templateName, int count);
    // The activated instance, or null when the template is unknown or the pool is full.
    GameObject* Spawn(std::string_view pool, std::string_view templateName, Vec2 position, float rotation = 0.0f,
                      GameObject* parent = nullptr);
    // Switches the instance off, which makes it free again; an object from no pool is destroyed.
    void Despawn(GameObject& instance);
    bool IsSpawned(const GameObject& instance) const;
    bool Owns(const GameObject& instance) const;
    // Despawns every instance of a pool, or of all pools.
    void DespawnAll(std::string_view pool = {});
    // Forgets everything (instances die with their scene).
    void Clear();

    int CountFree(std::string_view pool, std::string_view templateName) const;
    int CountSpawned(std::string_view pool, std::string_view templateName) const;

private:
    struct Entry {
        ObjectHandle object;
    };
    struct TemplatePool {
        std::string pool;
        std::string templateName;
        int growBy = 1;
        int maxSize = 4096;
        std::vector<Entry> entries;
        GameObject* holder = nullptr;
    };

    TemplatePool& Get(std::string_view pool, std::string_view templateName);
    // The map key of a pool and template, written into a buffer kept for it: a spawn in combat
    // looks its pool up without allocating.
    const std::string& LookupKey(std::string_view pool, std::string_view templateName) const;
    GameObject* Grow(TemplatePool& tp);

    World& world_;
    TemplateLibrary& templates_;
    std::unordered_map<std::string, TemplatePool> pools_;  // key: pool + '\x1f' + template
    std::unordered_map<std::uint64_t, std::string> ownerOf_;  // instance id -> key
    mutable std::string lookupKey_;
};

}  // namespace sv
