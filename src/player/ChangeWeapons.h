#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

class PlayerShooting;
class PuppetAnimation;

// Which gun the character holds and how it looks: puts the gun's picture on the skeleton's gun
// slots, records the gun in GameContext, gives the shooting its cadence and moves the muzzle to
// where that gun's barrel ends.
class ChangeWeapons : public Component {
public:
    struct SpriteGun {
        std::string sprGun;      // a picture of the character's rig
        std::string sprGunPlus;  // the Plus variant's picture
        void Reflect(FieldVisitor& v) {
            v.Field("sprGun", sprGun);
            v.Field("sprGunPlus", sprGunPlus);
        }
    };
    enum SpriteIndex { SprC = 0, SprF = 1, SprL = 2, SprM = 3, SprS = 4, SprH = 5 };

    std::string_view TypeName() const override { return "ChangeWeapons"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void ChangeGunM();
    void ChangeGunS();
    void ChangeGunF();
    void ChangeGunC();
    void ChangeGunL();
    void ChangeGunH();
    // Equips by GameContext::currentGun (a Plus id equips its base gun, which picks the Plus
    // variant again when it is unlocked).
    void ChangeGun();
    // By any gun id, as the level's rotation names them.
    void ChangeGunByID(int gunID);
    void ChangeSuperGun();
    // The standing muzzle offset of the gun in hand.
    void SetDefaulPosBullet();
    // Muzzle group to (0, y), muzzle points to (x, 0).
    void SetPosBullet(Vec2 offset);

    GameObject* group() const { return groupPosSpawBullet_.Get(); }
    GameObject* muzzle() const { return posSpawBullet_.Get(); }
    GameObject* spreadMuzzle() const { return posBulletS_.Get(); }
    // The picture now on the first gun slot.
    const std::string& shownPicture() const { return shownPicture_; }

    // Settings.
    std::vector<SpriteGun> arrSprGuns;
    std::string sprSuperGun;
    // The skeleton slots that carry the gun; the second one is skipped for gun M or when empty.
    std::string slotGun = "gun";
    std::string slotGun2;
    Vec2 posBulletGunM{1.6f, 1.0f};
    Vec2 posBulletGunC{1.25f, 1.0f};
    Vec2 posBulletGunS{1.1f, 1.02f};
    Vec2 posBulletGunL{1.7f, 0.98f};
    Vec2 posBulletGunF{1.12f, 1.0f};
    // Child paths of the muzzle group, the muzzle point and the spread muzzle point.
    std::string groupPosSpawBullet = "GroupPosSpawBullet";
    std::string posSpawBullet = "GroupPosSpawBullet/PosSpawBullet";
    std::string posBulletS = "GroupPosSpawBullet/PosBulletS";

private:
    static bool PlusUnlocked(bool unlocked);
    // Stops the old gun while it is still the one in hand, then records the new one.
    void Equip(int gunID, int sprite, bool plus, Vec2 offset);
    void ShowPicture(const std::string& picture, bool secondSlot);
    PlayerShooting* shooting() const;
    PuppetAnimation* skeleton() const;

    ObjectHandle groupPosSpawBullet_, posSpawBullet_, posBulletS_;
    std::string shownPicture_;
    bool equipped_ = false;
};

}  // namespace sv
