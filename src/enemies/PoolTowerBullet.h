#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

class GameObject;
class World;

// The local pools of the shells that towers and tanks lob: the shell itself, its blast and the
// tower's two side bombs. Each is a child holding a `NewObjectPoolerScript`, named by the fields.
// A scene that has none gets one from the "PoolTowerBullet" template the first time a shooter asks,
// so a designer never has to place it.
class PoolTowerBullet : public Component {
public:
    std::string_view TypeName() const override { return "PoolTowerBullet"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // A free copy of the named local pool, placed at `at` and switched on; null when the pool is
    // missing or spent.
    GameObject* Take(const std::string& pool, Vec2 at);
    void DeactivePool();

    // The scene's holder, made from its template when there is none yet; null without an engine.
    static PoolTowerBullet* Instance(World& world);
    static PoolTowerBullet* instance;

    static constexpr std::string_view kTemplate = "PoolTowerBullet";

    std::string bullet = "bullet";
    std::string expbullet = "expbullet";
    std::string bomtowerLeft = "bomtowerLeft";
    std::string bomtowerRight = "bomtowerRight";
};

}  // namespace sv
