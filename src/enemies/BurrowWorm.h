#pragma once
#include <string>

#include "enemies/EnemyGeneral.h"

namespace sv {

// The burrowing worm: crawls unseen under the ground between markers, bursts up to bite when the
// player walks over it, then sinks back and crawls on. Only while it is up can it be shot.
// Placed by hand; switched off after death.
class BurrowWorm : public EnemyGeneral {
public:
    std::string_view TypeName() const override { return "BurrowWorm"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void TakeDamage(int damage) { SetHealthBar(damage); }
    // Animation events and the delayed steps between them.
    void AttackEvent();
    void EndAttack();
    void Hide();
    void EndHide();
    void StartCrawl();
    void StartDie();
    void EndDie();
    void ResetKind();

    float timeHide = 1.0f;
    float timeMove = 2.0f;
    std::string dammageObjEnemy = "Bite";
    std::string hitBox = "HitBox";  // what bullets meet, only while it is up
    Vec2 posCheckwall1{0.6f, 0.2f};
    Vec2 posCheckwall2{0.9f, 0.2f};
    std::string attackEvent = "attack";
    std::string endAttack = "endAttack";
    std::string endHide = "endHide";
    std::string startDie = "startDie";
    std::string attackPuppet = "attack";
    std::string hidePuppet = "hide";
    std::string idleDown = "idleDown";

    bool attacking = false;
    bool hiding = false;
    bool crawling = false;

private:
    int turnCooldown_ = 0;
};

}  // namespace sv
