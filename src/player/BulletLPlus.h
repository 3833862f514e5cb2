#pragma once
#include <string>

#include "player/Bullet.h"

namespace sv {

// The L Plus shot: flies straight and, 0.12 s into each flight, splits off two gun L bullets
// from its split points while it flies on.
class BulletLPlus : public Bullet {
public:
    static constexpr float kSplitDelay = 0.12f;

    std::string_view TypeName() const override { return "BulletLPlus"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void SetFlipBullet(bool isLeft) override;

    // The delayed split.
    void SpawnBulletSplit();

    // Children of the shot, by name: the two split points (their rotations aim the halves)
    // and the flash shown at the split.
    std::string bulletL1 = "bulletL1";
    std::string bulletL2 = "bulletL2";
    std::string effectSplit = "effectSplit";
    bool spawBullet = true;
    bool isLeft = false;

private:
    void SpawnHalf(const GameObject* point);

    ObjectHandle pointL1_;
    ObjectHandle pointL2_;
    ObjectHandle effect_;
};

}  // namespace sv
