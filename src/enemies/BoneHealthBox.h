#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class GroundBoss;

// A ground boss's hit box on one of its body parts, tagged "HealthBoneBoss". The player's
// weapons hit it and it passes "TakeDamage" and "TakeDamageBoss" on to its boss unchanged; the
// boss's damage throttle decides what lands. Touching the player's hit box it hurts the player
// (the boss's contact damage scaled by the mode), pushes them back toward an arena edge when
// `stHowler` is set, goes off for half a second and, with `boss`, tells its boss, whose hit
// boxes all pause for a second. It is on only while its boss is alive and not in that pause.
//
// The hurt comes before the push: a contact that kills ends in the player's death, never in a
// knock-back of a player who is already down.
class BoneHealthBox : public Component {
public:
    std::string_view TypeName() const override { return "BoneHealthBox"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void TakeDamage(int damage);
    void TakeDamageBoss(int damage);
    void SetOnCollider();

    GroundBoss* King() const;
    bool ColliderOn() const;

    // The boss's object: the nearest ancestor of that name; empty, the nearest boss above.
    std::string king;
    int damage = 10;
    bool stHowler = true;
    bool dirBon = false;
    bool boss = true;

    static constexpr float kOffSeconds = 0.5f;

private:
    void SetCollider(bool on);
    mutable ComponentHandle king_;
    bool resting_ = false;
};

}  // namespace sv
