#pragma once
#include <string>

#include "core/GameContext.h"
#include "platform/Component.h"

namespace sv {

// An ammunition crate for one gun: touching the player's hit box removes it and gives
// `numberBullet` rounds of gun `bulletID`, which also takes that gun in hand. Its look, on the
// child `objChild`, is the brighter "unlock" one when the gun's Plus variant is unlocked.
class ItemBullet : public Component {
public:
    std::string_view TypeName() const override { return "ItemBullet"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Whether the crate for this gun shows the Plus look: always in the try room, else by the
    // unlock flag of the gun's Plus variant (S, F, C, L, H; no other gun has one).
    static bool UnlockedLook(int bulletID);

    int bulletID = GameContext::GUN_S;
    int numberBullet = 0;
    std::string objChild = "Look";  // child whose frame animator shows the look
    bool collected = false;

private:
    void ShowLook();
    bool lookShown_ = false;
};

}  // namespace sv
