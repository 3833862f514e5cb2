#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

// A trigger-based burner: everything damageable inside its box is burnt every
// `takeDamageRate` seconds for as long as it stays.
class BulletF : public Component {
public:
    static constexpr float kShowBoxDelay = 0.5f;

    std::string_view TypeName() const override { return "BulletF"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    // The box comes on kShowBoxDelay seconds later; off at once.
    void EnableBoxCollider();
    void DisableBoxCollider();
    void ShowBoxCollider();
    void ClearList();

    const std::vector<ObjectHandle>& listEnemys() const { return list_; }

    float damage = 2.0f;
    float takeDamageRate = 0.05f;

private:
    Collider2D* Box() const;

    std::vector<ObjectHandle> list_;
    std::vector<ObjectHandle> burning_;
    double nextTime_ = 0.0;
};

}  // namespace sv
