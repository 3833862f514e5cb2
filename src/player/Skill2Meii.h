#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class PolygonCollider2D;

// A damaging area: while switched on, every enemy inside its polygon is hurt every
// `takeDamageRate` seconds.
class Skill2Meii : public Component {
public:
    Skill2Meii() { listObjTrigger.reserve(16); }  // what a skill's strike meets, kept without growing in play
    std::string_view TypeName() const override { return "Skill2Meii"; }
    void Reflect(FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    void ActiveBox();
    void DisActiveBox();

    float damage = 0.0f;
    float takeDamageRate = 0.05f;
    std::vector<ObjectHandle> listObjTrigger;
    double nextTime = 0.0;
    bool istrigger = false;

private:
    PolygonCollider2D* polygon() const;
};

}  // namespace sv
