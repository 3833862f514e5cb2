#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class Collider2D;

// The melee enemy's body box: the player's hit box takes `damage` the moment it comes in and
// every 0.5 s while it stays; leaving stops it. The owner replaces `damage` with its own scaled
// damage when it is set up.
class BoxDameEnemyDeath : public Component {
public:
    static constexpr float kRepeatSeconds = 0.5f;

    std::string_view TypeName() const override { return "BoxDameEnemyDeath"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    void SendDamage();

    float damage = 3.0f;
    ObjectHandle player;
};

}  // namespace sv
