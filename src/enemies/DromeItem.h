#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class FrameAnimator;
class GameObject;
class World;

// A weapon carrier: a small drone bringing in the ammunition of one gun, shown by its letter.
// Any hit bursts it and drops the ammunition crate for its letter; left out of view it goes
// away `timeOff` seconds later.
class DromeItem : public Component {
public:
    std::string_view TypeName() const override { return "DromeItem"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Preload() override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    void TakeDamage(int damage);
    void TargetNow();
    // Meii's freeze reaches everything tagged "Enemy"; there is nothing here to freeze.
    void TakeFreezing(float) {}
    // Delayed step: gone for good after leaving the view.
    void OffItem();

    // The gun a letter's crate gives (S 2, F 4, C 6, L 7, H 9), 0 for any other letter.
    static int GunOfLetter(std::string_view letter);
    // The crate template of a letter, or null for a letter no crate exists for.
    const std::string* TemplateOfLetter(std::string_view letter) const;
    // Asks the player's auto-aim to look for another target ("FindNextTargetNow").
    static void TellPlayerFindNextTarget(World& world);

    // Crates of each letter made while the level loads; one may lie uncollected when the next
    // carrier bursts.
    static constexpr int kCratesReady = 2;

    std::string itemBullet = "C";
    std::string itemC = "ItemBullet C";
    std::string itemS = "ItemBullet S";
    std::string itemL = "ItemBullet L";
    std::string itemF = "ItemBullet F";
    std::string itemH = "ItemBullet H";
    std::string objLetter = "Letter";  // child whose frame animator shows the letter
    float timeOff = 5.0f;
    bool isDestroy = false;
    bool isVisible = false;
    bool isTargeting = false;

private:
    void ShowLetter();

    Ref<FrameAnimator> letter_;
    std::string shownLetter_;
};

}  // namespace sv
