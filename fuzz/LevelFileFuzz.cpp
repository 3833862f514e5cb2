// Level files end to end: a parsed map built into a headless world (colliders, shapes, shipped
// templates with the map's properties as their settings), then a few frames of play.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "level/LevelFile.h"
#include "platform/Engine.h"
#include "platform/TiledMap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sv::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sv;
    std::string error;
    auto map = TiledMap::Parse(fuzz::AsText(data, size), "Levels/fuzzed.tmj", error);
    if (!map) return 0;
    Engine* engine = &fuzz::CleanEngine();
    auto info = LevelFile::Build(*engine, *map, error);
    if (!info) {
        if (error.empty()) fuzz::Broken("a refused level gave no reason");
        return 0;
    }
    for (int frame = 0; frame < 3; ++frame) engine->Step();
    return 0;
}
