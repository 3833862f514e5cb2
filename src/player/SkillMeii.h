#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class CircleCollider2D;

// Meii's energy field ("EnergyOb"): hurts every enemy and boss box inside its circle once a
// `takeDamageRate`, the first time at once, until its lifetime ends. Damage, radius and
// lifetime are the spawned character's skill numbers, read each time the field is switched on.
class SkillMeii : public Component {
public:
    SkillMeii() { listObjTrigger.reserve(16); }  // what a skill's strike meets, kept without growing in play
    std::string_view TypeName() const override { return "SkillMeii"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    // Back to the pool `lifeTime` seconds from now.
    void DestroyEnergyOb();
    void Despawn();
    // Takes the skill numbers and opens the circle.
    void ActiveBox();
    void DisActiveBox();

    float damage = 0.0f;
    float takeDamageRate = 1.0f;
    float lifeTime = 0.0f;
    std::vector<ObjectHandle> listObjTrigger;
    double nextTime = 0.0;
    bool istrigger = false;

private:
    CircleCollider2D* circle() const;
};

}  // namespace sv
