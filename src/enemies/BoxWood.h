#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace sv {

// A wooden crate to shoot open. Each hit flushes its picture red for 0.2 s; at 0 it bursts
// (`expBox` from "ObjectPool"), drops `numberCoin` coins when `stSpawCoin`, and with `stSpawItem`
// one pickup of `listItem` picked at random, `nbPercent` times in 100. A hit far past its health
// breaks it at once: the drops do not wait for a second hit.
class BoxWood : public Component {
public:
    static constexpr float kFlash = 0.2f;

    std::string_view TypeName() const override { return "BoxWood"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

    void TakeDamage(int damage);
    void TargetNow() {}
    void TakeFreezing(float) {}
    // Delayed step: the flush fades.
    void SetWhite();

    int healthBox = 10;
    std::string box = "Box";  // child: the crate's picture
    std::string expBox = "Explosion1";
    bool stSpawCoin = true;
    int numberCoin = 1;
    bool stSpawItem = false;
    int nbPercent = 100;
    std::vector<std::string> listItem;

private:
    void Burst();
    void Tint(bool red) const;

    int fullHealth_ = 10;
};

}  // namespace sv
