#pragma once
#include "platform/Component.h"

namespace sv {

// Whether the level's hell howler has been beaten: `victory` is false from the howler's start
// (SetStart) and true from its death (SetWin). Made the first time someone asks.
class MapHowler : public Component {
public:
    std::string_view TypeName() const override { return "MapHowler"; }
    void Awake() override;
    void OnDestroy() override;

    void SetStart() { victory = false; }
    void SetWin() { victory = true; }

    static MapHowler& Of(World& world);
    static MapHowler* current;
    bool victory = false;
};

}  // namespace sv
