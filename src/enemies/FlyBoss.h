#pragma once
#include <string>

#include "enemies/FlyBossGeneral.h"

namespace sv {

// The gunship. After its twin lasers it fires the rocket rain or its aimed gun at even odds
// above half health, always the rain below it, and the rain is then followed by the gun. Its
// death completes the level (`stWinMap`) or, fought on the way, shows `objCamera` (a scene
// object: the way on) instead.
class FlyBoss : public FlyBossGeneral {
public:
    std::string_view TypeName() const override { return "FlyBoss"; }
    void Reflect(FieldVisitor& v) override;

    bool stWinMap = true;
    std::string objCamera;

protected:
    void OnDeathEnd() override;
};

}  // namespace sv
