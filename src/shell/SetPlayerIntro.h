#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace sv {

// A level's opening: the walk-in figure of the equipped character (0 Meii, 1 Gordon) is shown,
// the others stay hidden; a character without a figure walks in as nobody.
class SetPlayerIntro : public Component {
public:
    std::string_view TypeName() const override { return "SetPlayerIntro"; }
    void Reflect(FieldVisitor& v) override;
    void Start() override;

    std::vector<std::string> playerIntro;  // object names
};

}  // namespace sv
