#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// A test spawner for trying walkers out in a scene: an "EnemySpider" from "EnemyPool" at
// `posSpawEnemy` (relative to the manager), facing left and active, 1 s after it starts and
// then every 2 s.
class EnemyManager : public Component {
public:
    static constexpr float kFirstDelay = 1.0f;
    static constexpr float kRepeatSeconds = 2.0f;

    std::string_view TypeName() const override { return "EnemyManager"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Start() override;

    void SpawEnemy();

    Vec2 posSpawEnemy{};
};

}  // namespace sv
