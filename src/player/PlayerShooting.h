#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"
#include "player/PlayerWeapons.h"
#include "player/PosSpawBullet.h"

namespace sv {

class ChangeWeapons;
class PlayerController;
class PlayerMovement;
class PuppetAnimationPlayer;

// The player's trigger finger: turns and poses the character for an aim angle, and spawns the
// shot of the gun in hand from the pool at the gun's cadence, spending the rounds of the limited
// guns through the level. Also the flame's on and off, the muzzle flash, and the small missiles
// of a C Plus rocket's blast.
class PlayerShooting : public Component {
public:
    static inline PlayerShooting* current = nullptr;
    // How long the flame keeps burning out after the trigger is let go.
    static constexpr float kFlameCloseSeconds = 0.521f;
    static constexpr float kFireTimeScale = 4.0f;
    static constexpr int kFireTrack = 1;

    struct PositionE1E2 {
        int gun = 1;  // 1 M, 9 H
        float posE1 = 0.08f;
        float posE2 = -0.08f;
        void Reflect(FieldVisitor& v) {
            v.Field("gun", gun);
            v.Field("posE1", posE1);
            v.Field("posE2", posE2);
        }
    };

    // Which pose and muzzle rotation an aim angle takes.
    struct Aim {
        bool inSector = false;  // false: the angle changes nothing
        int sector = 0;         // 0, 15, ..., 90, 270, ..., 345 (the mirrored one facing left)
        float rotation = 0.0f;  // of the muzzle group, degrees
        bool left = false;
    };
    // Degrees in any range; `halfWidth` is deltaAngle.
    static Aim AimFor(float angle, float halfWidth, const PosSpawBullet::Table& table);
    static float Normalise(float degrees);

    std::string_view TypeName() const override { return "PlayerShooting"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Fire(float angle);
    void LayFire();
    void DisableFire();
    void SetAnimFireGunFlame(float angle, const PosSpawBullet::Table& table);
    void CheckFlipPlayer(float angle);
    void SetAnglePosSpawBullet(float z);
    void SetDirectionPosSpawBullet(bool left);
    void SetLayPositionBulletForGun();
    void SetDefaulPosBullet();
    void DisableEffecSpawBullet();
    void SetFireWhenLayIsFail();
    void SpawnSmallRocket(Vec2 positionSpawn, float deltaPosZ);
    // The guns' answer to the player's other parts, registered while a player's guns are live:
    // each call goes to the shooting part of the player it names.
    static PlayerWeapons& Weapons();
    void SetFireRate(float seconds);
    // The weapon switcher equipped a gun: the M and H bullet bands follow it.
    void OnGunEquipped(int gunID);
    // Ends the flame's close-down: hidden, the hit box open again.
    void HideFlame();

    bool flameShown() const;
    GameObject* flame() const { return objBulletF_.Get(); }
    GameObject* muzzleFlash() const { return effectSpawBullet_.Get(); }

    // Settings.
    float fireRate = 0.2f;
    float deltaAngle = 7.5f;
    // Child paths.
    std::string posBullet = "GroupPosSpawBullet/PosSpawBullet";
    std::string posBulletS = "GroupPosSpawBullet/PosBulletS";
    std::string e1 = "GroupPosSpawBullet/PosSpawBullet/E1";
    std::string e2 = "GroupPosSpawBullet/PosSpawBullet/E2";
    std::string objBulletF = "BulletF";
    std::string effectSpawBullet = "GroupPosSpawBullet/EffectSpawBullet";
    std::vector<PositionE1E2> arrPosE1E2;
    // Crouching muzzle offsets.
    Vec2 posBulletGunM{1.6f, 0.25f};
    Vec2 posBulletGunS{1.6f, 0.25f};
    Vec2 posBulletGunF{1.1f, 0.3f};
    Vec2 posBulletGunC{1.6f, 0.22f};
    Vec2 posBulletGunL{1.6f, 0.2f};

    // State.
    double nextFire = 0.0;
    ObjectHandle targetAttack;
    bool faceLeft = false;

private:
    void Pose(const Aim& aim, bool flameAnimations);
    void SpawnByGun();
    void SpawnLine(std::string_view templateName, std::string_view sound);
    void SpawnSpread(std::string_view templateName, bool allPoints);
    void SpawnRocket(bool plus);
    void SpawnBulletL(std::string_view templateName);
    void ShowFlame();
    void ShowMuzzleFlash();
    void EjectCasing(int gun);
    unsigned muzzleShots_ = 0;
    void Shake();
    GameObject* Spawn(std::string_view templateName, Vec2 at, float rotation);
    void RegisterServices();
    void UnregisterServices();
    bool Grounded() const;
    void SetCrouchOffset(Vec2 offset);

    ChangeWeapons* weapons() const;
    PlayerMovement* movement() const;
    PlayerController* controller() const;
    PuppetAnimationPlayer* animation() const;

    ObjectHandle posBullet_, posBulletS_, e1_, e2_, objBulletF_, effectSpawBullet_;
    std::vector<ObjectHandle> arrPosBulletS_;
    Vec2 effectStartLocal_{};
    bool flameClosing_ = false;
    bool weaponsPlugged_ = false;
};

}  // namespace sv
