/*
 * Turns a Tiled map into a live level by running one short-lived LevelBuilder over it. The map's
 * properties are read first, because the skin needs the chapter and the camera's bottom; then
 * tiles and objects are built, dressed, linked into the level's progress and checked together.
 * Fail keeps the message in error_ and returns false, and the first false stops the chain.
 * LevelInfo fills up along the way and reaches the caller only on success.
 */
#include "level/LevelFile.h"

#include <algorithm>
#include <cmath>

#include "core/LevelLayers.h"
#include "core/MapText.h"
#include "level/LevelBuilder.h"
#include "level/LevelSkin.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {
namespace {

using Property = TiledMap::Property;
using PType = TiledMap::Property::Type;

// ReadMapProperties refuses names outside this list. Its error text spells the same names out by
// hand, so a new property has to be added in both places.
constexpr std::string_view kMapProperties[] = {"scene",     "music",         "cameraLeft", "cameraRight",
                                               "cameraBottom", "cameraTop", "pixelsPerUnit", "chapter"};

}  // namespace

// progress_ is handed this builder while construction is still going on: the members declared
// before it are ready by then, but skin_ and chapter_ are not.
LevelBuilder::LevelBuilder(Engine& engine, const TiledMap& map)
    : engine_(engine), world_(engine.world()), map_(map), progress_(*this) {}

// Defined here because the header only forward-declares LevelSkin, and destroying the unique_ptr
// needs the complete type.
LevelBuilder::~LevelBuilder() = default;

bool LevelBuilder::Run(LevelInfo& info) {
    info.file = map_.fileName;
    LevelLayers::Register(engine_.physics());
    if (!ReadMapProperties(info)) return false;

    // Everything is built under switched-off parents, so nothing wakes, collides or draws
    // until the whole file has been accepted, and a rejected file leaves nothing behind.
    GameObject& root = world_.CreateObject("Level");
    root.SetActive(false);
    GameObject& holder = world_.CreateObject("LevelTemplates");
    holder.SetActive(false);
    root_ = &root;
    holder_ = &holder;
    info.root = root.handle();

    // The order matters: shapes register with skin_ while objects are built, so DressLevel has to
    // follow BuildObjects. It returns nothing, hence the comma with true. LinkProgress needs the
    // finished object list.
    bool ok = BuildLayers() && BuildObjects(info) && (DressLevel(), true) &&
              progress_.LinkProgress(info.objects, info.cameraBottom, info.cameraTop, info) && CheckWhole(info);
    if (!ok) {
        world_.Destroy(root);
        world_.Destroy(holder);
        info.root = {};
        return false;
    }
    root.SetActive(true);
    // The templated objects leave the switched-off holder before it is destroyed below.
    for (GameObject* object : templated_) {
        world_.BeginConstruction(*object);
        object->SetParent(nullptr, true);
        world_.FinishConstruction(*object);
    }
    world_.Destroy(holder);
    // Stones begin only now, so a rejected file never sets one in motion.
    StartStones();
    progress_.MakeElevatorTweens();
    return true;
}

// ---- failures
bool LevelBuilder::Fail(std::string message) {
    // Line breaks become spaces to keep the promise of a one-line error. The constant false lets
    // callers write return Fail(...).
    for (char& c : message) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    error_ = map_.fileName + ": " + message;
    return false;
}

// ---- map properties
bool LevelBuilder::ReadMapProperties(LevelInfo& info) {
    // Unknown names are looked for before missing ones, so a misspelt "musik" is reported as
    // unknown, with a suggestion, rather than as a missing "music".
    for (const Property& p : map_.properties) {
        if (std::find(std::begin(kMapProperties), std::end(kMapProperties), p.name) == std::end(kMapProperties)) {
            std::vector<std::string> known(std::begin(kMapProperties), std::end(kMapProperties));
            return Fail("map property " + MapText::Quoted(p.name) + " is not one levels use" + MapText::Suggest(p.name, known) +
                        "; levels read scene, music, cameraLeft, cameraRight, cameraBottom, cameraTop, "
                        "pixelsPerUnit and chapter");
        }
    }
    auto required = [&](std::string_view name) -> const Property* {
        const Property* p = map_.FindProperty(name);
        if (!p) Fail("map property " + MapText::Quoted(name) + " is missing");
        return p;
    };
    const Property* scene = required("scene");
    if (!scene) return false;
    // Only one of the two fields is set; the other keeps its default, -1 or empty. Index 0 is
    // valid.
    if (scene->type == PType::Int && scene->integer >= 0 && scene->integer <= 100000) {
        info.sceneIndex = static_cast<int>(scene->integer);
    } else if (scene->type == PType::String && !scene->text.empty()) {
        info.sceneName = scene->text;
    } else {
        return Fail("map property \"scene\" must be a build index (an int from 0) or a scene name (a string)");
    }

    const Property* music = required("music");
    if (!music) return false;
    if (music->type != PType::String || !MapText::IsPlainName(music->text)) {
        return Fail("map property \"music\" must be a string naming a music clip, such as musicStage1");
    }
    if (!engine_.resources().Exists("Sounds/" + music->text)) {
        return Fail("map property \"music\": there is no clip " + MapText::Quoted(music->text) + " (Sounds/" + music->text + ".json)");
    }
    info.music = music->text;

    float* bounds[] = {&info.cameraLeft, &info.cameraRight, &info.cameraBottom, &info.cameraTop};
    const char* names[] = {"cameraLeft", "cameraRight", "cameraBottom", "cameraTop"};
    for (int i = 0; i < 4; ++i) {
        const Property* p = required(names[i]);
        if (!p) return false;
        if (!p->IsNumber() || !std::isfinite(p->number) || std::fabs(p->number) > 1e6) {
            return Fail("map property " + MapText::Quoted(names[i]) + " must be a number of world units (int or float)");
        }
        *bounds[i] = static_cast<float>(p->number);
    }
    // Written as a negated less-than, so equal bounds are refused too.
    if (!(info.cameraLeft < info.cameraRight)) return Fail("map property \"cameraLeft\" must be less than \"cameraRight\"");
    if (!(info.cameraBottom < info.cameraTop)) return Fail("map property \"cameraBottom\" must be less than \"cameraTop\"");
    if (const Property* chapter = map_.FindProperty("chapter")) {
        if (chapter->type != PType::Int || chapter->integer < 1 || chapter->integer > LevelSkin::kChapters) {
            return Fail("map property \"chapter\" must be an int from 1 to " + std::to_string(LevelSkin::kChapters) +
                        ": the chapter whose tiles and backgrounds the level wears");
        }
        chapter_ = static_cast<int>(chapter->integer);
    }
    skin_ = std::make_unique<LevelSkin>(world_, chapter_, info.cameraBottom);
    return true;
}

// ---- the level as a whole
bool LevelBuilder::CheckWhole(const LevelInfo& info) {
    // Ids start out as 0 here, meaning none was seen. This can only be judged at the end, since
    // the point may stand anywhere in the map.
    if (spawnId_ == 0) return Fail("the map has no SpawnPoint; place a point of class SpawnPoint where the player starts");
    if (firstPitId_ != 0 && info.respawnPoints.empty()) {
        return Fail("object " + std::to_string(firstPitId_) +
                    " (Abyss): a level with a pit needs at least one RespawnPoint for the player to come back to");
    }
    return true;
}

std::string LevelFile::PathFor(std::string_view nameOrPath) {
    // "Levels/sandbox.tmj" has a slash and "sandbox.tmj" has the extension, so both pass
    // unchanged; "sandbox" becomes "Levels/sandbox.tmj".
    bool asIs = nameOrPath.find('/') != std::string_view::npos ||
                (nameOrPath.size() >= 4 && nameOrPath.substr(nameOrPath.size() - 4) == ".tmj");
    return asIs ? std::string(nameOrPath) : "Levels/" + std::string(nameOrPath) + ".tmj";
}

std::optional<LevelInfo> LevelFile::Load(Engine& engine, std::string_view nameOrPath, std::string& error) {
    auto map = TiledMap::Load(engine.resources(), PathFor(nameOrPath), error);
    if (!map) return std::nullopt;
    return Build(engine, *map, error);
}

std::optional<LevelInfo> LevelFile::Build(Engine& engine, const TiledMap& map, std::string& error) {
    LevelInfo info;
    LevelBuilder builder(engine, map);
    if (!builder.Run(info)) {
        error = builder.error();
        return std::nullopt;
    }
    return info;
}

}  // namespace sv
