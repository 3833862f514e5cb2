// Level maps as Tiled saves them (.tmj): parsed with every bound in place, then every part of
// the result the level builder reads is walked.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/TiledMap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sv::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sv;
    std::string error;
    auto map = TiledMap::Parse(fuzz::AsText(data, size), "Levels/fuzzed.tmj", error);
    // Refusing a map is a normal outcome, but the parser must then leave a reason, and that reason
    // must fit on one line.
    if (!map) {
        if (error.empty()) fuzz::Broken("a refused map gave no reason");
        if (error.find('\n') != std::string::npos) fuzz::Broken("a map error is more than one line");
        return 0;
    }
    (void)map->TileSize();
    (void)map->PixelToWorld({1.0f, 1.0f});
    for (const TiledMap::Property& p : map->properties) (void)p.ValueJson();
    for (const TiledMap::Layer* layer : map->AllLayers()) {
        // Both factors are widened before they are multiplied, so the product is not worked out in
        // a narrower type. A layer of 4 columns and 3 rows must hold exactly 12 cells.
        if (layer->kind == TiledMap::Layer::Kind::Tiles &&
            layer->tiles.size() != static_cast<std::size_t>(layer->columns) * static_cast<std::size_t>(layer->rows)) {
            fuzz::Broken("a tile layer holds another number of cells than its size");
        }
        for (const TiledMap::Property& p : layer->properties) (void)p.ValueJson();
    }
    // The results are dropped because the calls themselves are the test: each must cope with
    // whatever shape the parser accepted. The object FindObject returns is not compared with this
    // one, so unique ids are not demanded here.
    for (const TiledMap::Object* object : map->Objects()) {
        (void)object->Center();
        (void)object->WorldPoints();
        (void)map->FindObject(object->id);
        for (const TiledMap::Property& p : object->properties) (void)p.ValueJson();
    }
    return 0;
}
