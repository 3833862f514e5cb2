#pragma once
#include "platform/Component.h"

namespace sv {

// A test spawner for trying a blade enemy out in a scene: a "BladeEnemy" from "EnemyPool" at
// its own position every `timeRate` seconds, the first on its first frame.
class TestEnemy : public Component {
public:
    std::string_view TypeName() const override { return "TestEnemy"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Start() override;

    void SpawEnemy();

    float timeRate = 2.0f;
    float speed = 3.0f;
    bool left = false;
    bool notmove = false;
    bool isShot = false;
    float timeFire = 0.0f;
};

}  // namespace sv
