#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

class Collider2D;
class SpriteShape;

// The base of the player's pooled projectiles: straight flight in its own frame, the damage and
// speed of its gun, and the contact rule (the first enemy of a flight, boss boxes and the
// ground end it; any other tag leaves it flying).
class Bullet : public Component {
public:
    std::string_view TypeName() const override { return "Bullet"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    virtual void MoveBullet();
    // Back to its pool; nothing when it is already back.
    virtual void DespawBullet();
    void SpawEffectExplosion();
    void SpawEffectBulletTrigger();
    void Sparks(bool onBody);
    void SendDamage(GameObject& target);
    virtual void SetFlipBullet(bool isLeft);
    // A hit: back to the pool, the hit spark, the damage.
    void SetBullet(GameObject& target);
    // Damage and speed from the gun table entry `bulletID`; any other id keeps what is set.
    void ApplyData();

    int bulletID = 0;
    int damage = 2;
    float speedMove = 15.0f;
    Vec2 vectorMove{1.0f, 0.0f};
    bool isBulletEnemy = false;
    bool isTriggerEnemy = false;

protected:
    // The direction of the object's local +x axis from its rotation alone: a mirrored
    // projectile still aims where it was turned.
    Vec2 Heading() const;

    Ref<SpriteShape> sprite_;
    Ref<Collider2D> hitBox_;

private:
    // A shot fired from beyond the screen's edge (a player pressed against an arena wall) never
    // comes into view, so it never hears that it left it: it goes back once it has flown this
    // long unseen while there is a view to be seen in.
    static constexpr float kUnseenSeconds = 0.25f;
    bool seen_ = false;
    float unseenFor_ = 0.0f;
};

}  // namespace sv
