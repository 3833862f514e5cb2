/*
 * Turns an aim angle into a facing, a pose and a muzzle rotation, then fires the gun in hand. The
 * order matters: facing and rotation are set before spawning, because shots take faceLeft and the
 * muzzle's rotation as they spawn. Guns other than the flame share one cooldown in nextFire, while
 * the flame is a single child object that is lit, burnt out and hidden with flameClosing_ tracking
 * its last phase. Other parts come in through one shared PlayerWeapons adapter, registered in
 * Start and withdrawn in OnDestroy. Child objects are looked up once in Awake and kept as handles
 * that are checked at each use.
 */
#include "player/PlayerShooting.h"

#include <cmath>
#include <functional>
#include <vector>

#include "core/CombatEffects.h"
#include "core/CombatNames.h"
#include "core/FeedbackSettings.h"
#include "core/GameContext.h"
#include "core/LevelCamera.h"
#include "core/LevelSession.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/ParticleEmitter.h"
#include "platform/Pools.h"
#include "platform/Random.h"
#include "platform/ShapeRenderer.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/BoxBulletF.h"
#include "player/BulletM.h"
#include "player/ChangeWeapons.h"
#include "player/HomingMissile.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayerWeapons.h"
#include "player/PuppetAnimationPlayer.h"

namespace sv {

namespace {
constexpr int kUpper[] = {15, 30, 45, 60, 75, 90};
// The same centres below the horizontal, again nearest first: 345 is 15 degrees down and 270 is
// straight down.
constexpr int kLower[] = {345, 330, 315, 300, 285, 270};

// Null when the player has no shooting part, so callers test the result.
PlayerShooting* ShootingOf(GameObject& player) { return player.GetComponent<PlayerShooting>(); }
}  // namespace

// ---------------------------------------------------------------- aim sectors

float PlayerShooting::Normalise(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -30 stays -30 there and becomes 330 here.
    if (a < 0.0f) a += 360.0f;
    return a;
}

// Finds the sector whose centre lies within d of the angle. With d at 7.5 the sectors meet edge to
// edge, so 22.5 belongs to 15 and 22.6 to 30. The result only describes the pose; Pose applies it.
PlayerShooting::Aim PlayerShooting::AimFor(float angle, float d, const PosSpawBullet::Table& table) {
    Aim aim;
    // NaN or infinity yields an Aim with inSector false, so Fire keeps the previous pose and
    // rotation but still shoots.
    if (!std::isfinite(angle)) return aim;
    const float a = Normalise(angle);
    // Straight up and straight down count as facing right. CheckFlipPlayer uses the same bounds
    // and must go on doing so, or the sign of the rotation would disagree with the mirrored muzzle
    // group.
    aim.left = a > 90.0f && a < 270.0f;
    auto take = [&](int sector, float sign) {
        aim.inSector = true;
        aim.sector = sector;
        // Level aim needs no table entry; other sectors take theirs from the gun's table, negated
        // when facing left.
        aim.rotation = sector == 0 ? 0.0f : sign * PosSpawBullet::RotationOf(table, sector);
        return aim;
    };
    if (!aim.left) {
        // Upper sectors are open below, lower ones above, so a border belongs to the sector nearer 0.
        for (int c : kUpper) {
            if (a > c - d && a <= c + d) return take(c, 1.0f);
        }
        for (int c : kLower) {
            if (a >= c - d && a < c + d) return take(c, 1.0f);
        }
        // Facing right, whatever no other sector claimed becomes level aim. This is the sector
        // around 0, and with d below 7.5 it also takes the gaps: with 5, an angle of 22 lands
        // here.
        return take(0, 1.0f);
    }
    // Facing left the sectors are the right ones seen in a mirror; the mirrored muzzle group
    // turns the negative rotation back the right way.
    for (int c : kUpper) {
        // Mirrors the centre across the vertical: 30 becomes 150, so an aim of 150 falls in
        // (142.5, 157.5] and gives sector 30.
        const float l = 180.0f - static_cast<float>(c);
        if (a > l - d && a <= l + d) return take(c, -1.0f);
    }
    if (a > 180.0f - d && a <= 180.0f + d) return take(0, -1.0f);
    for (int c : kLower) {
        // The same mirror for the lower half, kept within 0 to 360: 345 becomes 540 - 345 = 195.
        const float l = 540.0f - static_cast<float>(c);
        if (a >= l - d && a < l + d) return take(c, -1.0f);
    }
    // Reached facing left when d is too small for the sectors to meet: with 5, an angle of 172
    // lies between 165 and 180 and gets no sector. Unlike the right side, there is no fallback to
    // level aim.
    return aim;
}

// ---------------------------------------------------------------- lifecycle

void PlayerShooting::Reflect(FieldVisitor& v) {
    v.Field("fireRate", fireRate);
    v.Field("deltaAngle", deltaAngle);
    v.Field("posBullet", posBullet);
    v.Field("posBulletS", posBulletS);
    v.Field("e1", e1);
    v.Field("e2", e2);
    v.Field("objBulletF", objBulletF);
    v.Field("effectSpawBullet", effectSpawBullet);
    v.Field("arrPosE1E2", arrPosE1E2);
    v.Field("posBulletGunM", posBulletGunM);
    v.Field("posBulletGunS", posBulletGunS);
    v.Field("posBulletGunF", posBulletGunF);
    v.Field("posBulletGunC", posBulletGunC);
    v.Field("posBulletGunL", posBulletGunL);
}

// One table serves every instance. "HideFlame" is also the name that DisableFire passes to Invoke
// and ShowFlame to CancelInvoke, so the strings have to change together.
const MessageTable& PlayerShooting::Messages() const {
    static const MessageTable table{Answer<&PlayerShooting::SetFireRate>(CombatNames::Messages::SetFireRate),
                                    Answer<&PlayerShooting::HideFlame>("HideFlame")};
    return table;
}

// Resolves the configured child paths. A path that finds nothing leaves its handle as it was, and
// the methods that use it skip the work or fall back to the player's own transform.
void PlayerShooting::Awake() {
    GameObject& me = gameObject();
    auto find = [&me](const std::string& path, ObjectHandle& out) {
        if (GameObject* o = me.FindChild(path)) out = o->handle();
    };
    find(posBullet, posBullet_);
    find(posBulletS, posBulletS_);
    find(e1, e1_);
    find(e2, e2_);
    find(objBulletF, objBulletF_);
    find(effectSpawBullet, effectSpawBullet_);
    arrPosBulletS_.clear();
    if (GameObject* s = posBulletS_.Get()) {
        // The order of the children is the order of the fan: SpawnSpread drops the first and last
        // entries for the plain gun, so those two have to be the outer ones.
        for (GameObject* child : s->children()) arrPosBulletS_.push_back(child->handle());
    }
    if (GameObject* fx = effectSpawBullet_.Get()) {
        // Remembered before any crouch moves the flash, so that SetDefaulPosBullet can put it
        // back.
        effectStartLocal_ = fx->transform().localPosition();
        fx->SetActive(false);
    }
    if (GameObject* f = objBulletF_.Get()) f->SetActive(false);
}

void PlayerShooting::Start() {
    // The latest player to start takes over the static pointer, which SpawnSmallRocket in the
    // adapter relies on.
    current = this;
    RegisterServices();
}

void PlayerShooting::OnDestroy() {
    // An older player destroyed after a newer one has started must not clear the newer one's
    // pointer or withdraw the shared adapter.
    if (current != this) return;
    current = nullptr;
    UnregisterServices();
}

namespace {

// Every call resolves the shooting part of the player it is given, so one answer serves
// whichever player is live; the small missiles belong to whichever player is live too.
class ShootingWeapons final : public PlayerWeapons {
public:
    void Fire(GameObject& p, float a) override {
        if (auto* s = ShootingOf(p)) s->Fire(a);
    }
    void LayFire(GameObject& p) override {
        if (auto* s = ShootingOf(p)) s->LayFire();
    }
    void DisableFire(GameObject& p) override {
        if (auto* s = ShootingOf(p)) s->DisableFire();
    }
    void SetAnimFireGunFlame(GameObject& p, float a) override {
        // The rotations come from posGunL whichever gun is in hand.
        if (auto* s = ShootingOf(p)) s->SetAnimFireGunFlame(a, PosSpawBullet::posGunL);
    }
    void CheckFlipPlayer(GameObject& p, float a) override {
        // Without a shooting part there is no muzzle group to mirror, but the movement still turns
        // the character.
        if (auto* s = ShootingOf(p)) s->CheckFlipPlayer(a);
        else DefaultCheckFlipPlayer(p, a);
    }
    void SetAnglePosSpawBullet(GameObject& p, float z) override {
        if (auto* s = ShootingOf(p)) s->SetAnglePosSpawBullet(z);
    }
    void SetDirectionPosSpawBullet(GameObject& p, bool left) override {
        if (auto* s = ShootingOf(p)) s->SetDirectionPosSpawBullet(left);
    }
    void SetLayPositionBulletForGun(GameObject& p) override {
        if (auto* s = ShootingOf(p)) s->SetLayPositionBulletForGun();
    }
    void SetDefaulPosBullet(GameObject& p) override {
        if (auto* s = ShootingOf(p)) s->SetDefaulPosBullet();
    }
    void DisableEffecSpawBullet(GameObject& p) override {
        if (auto* s = ShootingOf(p)) s->DisableEffecSpawBullet();
    }
    // No player is passed here, so the missile goes through the current instance. With none, the
    // call does nothing, and the base class's log line is not written either.
    void SpawnSmallRocket(Vec2 at, float dz) override {
        if (PlayerShooting::current) PlayerShooting::current->SpawnSmallRocket(at, dz);
    }
};

}  // namespace

PlayerWeapons& PlayerShooting::Weapons() {
    // A function-local static, so Register and Unregister are handed the same object and it
    // outlives any single player.
    static ShootingWeapons weapons;
    return weapons;
}

void PlayerShooting::RegisterServices() {
    // Guns someone else already answers for (a test's probe) are left to them.
    Services& services = world().services();
    // Remembers whether this instance did the registering, so that UnregisterServices leaves
    // another provider's entry alone.
    weaponsPlugged_ = !services.Find<PlayerWeapons>();
    if (weaponsPlugged_) services.Register<PlayerWeapons>(Weapons());
}

void PlayerShooting::UnregisterServices() {
    if (weaponsPlugged_) world().services().Unregister<PlayerWeapons>(Weapons());
    weaponsPlugged_ = false;
}

ChangeWeapons* PlayerShooting::weapons() const { return gameObject().GetComponent<ChangeWeapons>(); }
PlayerMovement* PlayerShooting::movement() const { return gameObject().GetComponent<PlayerMovement>(); }
PlayerController* PlayerShooting::controller() const { return gameObject().GetComponent<PlayerController>(); }
PuppetAnimationPlayer* PlayerShooting::animation() const {
    return gameObject().GetComponent<PuppetAnimationPlayer>();
}

bool PlayerShooting::Grounded() const {
    PlayerMovement* m = movement();
    // A player without a movement part counts as standing, so it can still pose, flash and fire
    // lying down.
    return !m || m->isGrounded();
}

// ---------------------------------------------------------------- firing

void PlayerShooting::Fire(float angle) {
    CheckFlipPlayer(angle);
    const int gun = GameContext::currentGun;
    const Aim aim = AimFor(angle, deltaAngle, PosSpawBullet::ForGun(gun));
    if (aim.inSector) Pose(aim, gun == GameContext::GUN_F);
    SpawnByGun();
}

void PlayerShooting::LayFire() {
    if (!Grounded()) return;
    if (GameContext::currentGun != GameContext::GUN_F) ShowMuzzleFlash();
    SpawnByGun();
}

// In the air the fire animation is left out, but the muzzle group still turns, so shots leave at
// the aimed angle.
void PlayerShooting::Pose(const Aim& aim, bool flameAnimations) {
    if (Grounded()) {
        if (PuppetAnimationPlayer* anim = animation()) {
            anim->SetAnimation(anim->FireAnimation(aim.sector, flameAnimations), kFireTimeScale);
        }
    }
    SetAnglePosSpawBullet(aim.rotation);
}

// Poses for the angle without firing and without changing the facing.
void PlayerShooting::SetAnimFireGunFlame(float angle, const PosSpawBullet::Table& table) {
    const Aim aim = AimFor(angle, deltaAngle, table);
    if (aim.inSector) Pose(aim, true);
}

void PlayerShooting::CheckFlipPlayer(float angle) {
    const float a = Normalise(angle);
    const bool left = a > 90.0f && a < 270.0f;
    if (PlayerMovement* m = movement()) m->SetFlipPlayer(left);
    SetDirectionPosSpawBullet(left);
}

// Decides whether a shot may leave and which kind. The flame returns before the cooldown, shake
// and casing, since it is a state that is held and not a series of shots.
void PlayerShooting::SpawnByGun() {
    const int gun = GameContext::currentGun;
    if (gun == GameContext::GUN_F || gun == GameContext::GUN_F_PLUS) {
        ShowFlame();
        return;
    }
    const double now = time().time;
    if (now < nextFire) return;
    // Counted from this shot and not from the old deadline, so lost time is not made up. With
    // fireRate 0.2, a shot at 10.0 drops a call at 10.1, and one at 10.35 moves the next to 10.55.
    nextFire = now + fireRate;
    Shake();
    EjectCasing(gun);
    if (Grounded()) ShowMuzzleFlash();
    switch (gun) {
        case GameContext::GUN_H: SpawnLine(CombatNames::Templates::BulletH, "gunH"); break;
        case GameContext::GUN_H_PLUS: SpawnLine(CombatNames::Templates::BulletHPlus, "gunH"); break;
        case GameContext::GUN_S: SpawnSpread(CombatNames::Templates::BulletS, false); break;
        case GameContext::GUN_S_PLUS: SpawnSpread(CombatNames::Templates::BulletSPlus, true); break;
        case GameContext::GUN_C: SpawnRocket(false); break;
        case GameContext::GUN_C_PLUS: SpawnRocket(true); break;
        case GameContext::GUN_L: SpawnBulletL(CombatNames::Templates::BulletL); break;
        case GameContext::GUN_L_PLUS: SpawnBulletL(CombatNames::Templates::BulletLPlus); break;
        default: SpawnLine(CombatNames::Templates::BulletM, "gunM"); break;
    }
}

// Gives null when the world has no engine, so callers test the result before touching the shot.
// Their sound and round count go ahead regardless.
GameObject* PlayerShooting::Spawn(std::string_view templateName, Vec2 at, float rotation) {
    Engine* engine = Engine::Of(world());
    if (!engine) return nullptr;
    return engine->pools().Spawn(CombatNames::Pools::ObjectPool, templateName, at, rotation);
}

void PlayerShooting::SpawnLine(std::string_view templateName, std::string_view sound) {
    GameObject* muzzle = posBullet_.Get();
    const Transform* from = muzzle ? &muzzle->transform() : &transform();
    Vec2 at = from->position();
    GameObject* a = e1_.Get();
    GameObject* b = e2_.Get();
    if (a && b) {
        // Scatters the shots along the line from E1 to E2, rotation unchanged. With the ends at
        // 0.08 and -0.08, a draw of 0.25 gives 0.08 - 0.16 * 0.25 = 0.04. If either end is gone,
        // the shot leaves from the muzzle itself.
        const float t = Random::Active().Range(0.0f, 1.0f);
        const Vec2 p = a->transform().position();
        const Vec2 q = b->transform().position();
        at = p + (q - p) * t;
    }
    if (GameObject* shot = Spawn(templateName, at, from->rotation())) {
        if (auto* bullet = shot->GetComponent<Bullet>()) bullet->SetFlipBullet(faceLeft);
        if (auto* m = shot->GetComponent<BulletM>()) m->startPosiotion = at;
    }
    world().services().Get<LevelSession>().PlaySound(sound);
}

void PlayerShooting::SpawnSpread(std::string_view templateName, bool allPoints) {
    const std::size_t n = arrPosBulletS_.size();
    // Plain S leaves out the outermost points, so its fan is narrower than S Plus's.
    const std::size_t first = allPoints || n < 3 ? 0 : 1;
    const std::size_t last = allPoints || n < 3 ? n : n - 1;
    int rounds = 0;
    for (std::size_t i = first; i < last; ++i) {
        GameObject* point = arrPosBulletS_[i].Get();
        if (!point) continue;
        // Counts the points that still exist, before asking the pool, and this number is what the
        // level is charged.
        ++rounds;
        if (GameObject* shot = Spawn(templateName, point->transform().position(), point->transform().rotation())) {
            if (auto* bullet = shot->GetComponent<Bullet>()) bullet->SetFlipBullet(faceLeft);
            if (auto* m = shot->GetComponent<BulletM>()) m->startPosiotion = point->transform().position();
        }
    }
    world().services().Get<LevelSession>().PlaySound("gunS");
    // Charged once after the loop, because running out switches guns and the whole fan should be
    // out by then.
    if (rounds > 0) world().services().Get<LevelSession>().MinusBullet(rounds);
}

void PlayerShooting::SpawnRocket(bool plus) {
    GameObject* muzzle = posBullet_.Get();
    const Transform& from = muzzle ? muzzle->transform() : transform();
    GameObject* shot =
        Spawn(plus ? CombatNames::Templates::BulletCPlus : CombatNames::Templates::BulletC, from.position(), from.rotation());
    if (shot) {
        if (auto* rocket = shot->GetComponent<HomingMissile>()) {
            rocket->SetFlipBullet(faceLeft);
            PlayerController* c = controller();
            // The controller's current target comes first, then targetAttack. Both may be empty,
            // in which case SetTarget receives null.
            GameObject* target = c ? c->currentTarget.Get() : nullptr;
            if (!target) target = targetAttack.Get();
            rocket->SetTarget(target);
            // SpawnSmallRocket configures the same component with the opposite isSmallMissile, so
            // both write their flags on each spawn instead of relying on what a pooled object
            // holds.
            rocket->isSmallMissile = false;
            rocket->isTakeDame = false;
            rocket->gunCUnlocked = plus;
            rocket->SetDelayDisableFollowTarget();
        }
    }
    world().services().Get<LevelSession>().PlaySound("gunC");
    // Spent last: running dry switches guns, and that must not cut this shot short.
    world().services().Get<LevelSession>().MinusBullet(1);
}

void PlayerShooting::SpawnBulletL(std::string_view templateName) {
    GameObject* muzzle = posBullet_.Get();
    const Transform& from = muzzle ? muzzle->transform() : transform();
    if (GameObject* shot = Spawn(templateName, from.position(), from.rotation())) {
        if (auto* bullet = shot->GetComponent<Bullet>()) bullet->SetFlipBullet(faceLeft);
    }
    world().services().Get<LevelSession>().PlaySound("gunL");
}

void PlayerShooting::SpawnSmallRocket(Vec2 positionSpawn, float deltaPosZ) {
    GameObject* muzzle = posBullet_.Get();
    // Despite its name, deltaPosZ is an angle added to the muzzle's rotation: a muzzle at 30 with
    // 45 sends the missile off at 75. The missile costs no round and ignores nextFire.
    const float z = (muzzle ? muzzle->transform().rotation() : transform().rotation()) + deltaPosZ;
    GameObject* shot = Spawn(CombatNames::Templates::SmallMissile, positionSpawn, z);
    Shake();
    if (shot) {
        if (auto* rocket = shot->GetComponent<HomingMissile>()) {
            rocket->isSmallMissile = true;
            rocket->gunCUnlocked = false;
            rocket->SetFlipBullet(faceLeft);
            rocket->SetMoveSmallMisile();
        }
    }
    world().services().Get<LevelSession>().PlaySound("gunC");
}

// ---------------------------------------------------------------- flame

bool PlayerShooting::flameShown() const {
    // Stays true during the burn-out, until HideFlame switches the object off.
    GameObject* f = objBulletF_.Get();
    return f && f->activeSelf();
}

void PlayerShooting::ShowFlame() {
    GameObject* f = objBulletF_.Get();
    if (!f) return;
    Transform& t = f->transform();
    const Vec2 p = t.localPosition();
    const Vec2 s = t.localScale();
    // Mirrored on each call, ahead of the early return, so a flame that is already burning follows
    // the player's turn. Taking the absolute value first keeps repeated calls from flipping it
    // back and forth.
    t.SetLocalPosition({faceLeft ? -std::abs(p.x) : std::abs(p.x), p.y});
    // The hit box's rays live in the flame's own frame, so the flame mirrors whole.
    t.SetLocalScale({faceLeft ? -std::abs(s.x) : std::abs(s.x), s.y});
    const bool closing = flameClosing_;
    if (f->activeSelf() && !closing) return;
    // Firing again while it burns out keeps the same flame alight.
    CancelInvoke("HideFlame");
    flameClosing_ = false;
    // Reverses what DisableFire did to the hit box and the emitters.
    if (auto* box = f->GetComponentInChildren<BoxBulletF>(true)) box->isDisable = false;
    for (GameObject* child : f->children()) {
        for (ParticleEmitter* e : child->GetComponents<ParticleEmitter>()) e->looping = true;
    }
    for (ParticleEmitter* e : f->GetComponents<ParticleEmitter>()) e->looping = true;
    if (!f->activeSelf()) f->SetActive(true);
    for (GameObject* child : f->children()) {
        for (ParticleEmitter* e : child->GetComponents<ParticleEmitter>()) {
            if (!e->isPlaying()) e->Play();
        }
    }
}

void PlayerShooting::DisableFire() {
    GameObject* f = objBulletF_.Get();
    // The flameClosing_ test keeps a second release from scheduling another hide while the first
    // is pending.
    if (GameContext::currentGun == GameContext::GUN_F && f && f->activeSelf() && !flameClosing_) {
        for (GameObject* child : f->children()) {
            for (ParticleEmitter* e : child->GetComponents<ParticleEmitter>()) e->looping = false;
        }
        for (ParticleEmitter* e : f->GetComponents<ParticleEmitter>()) e->looping = false;
        // The hit box is disabled at once, although the flame stays visible for kFlameCloseSeconds
        // more.
        if (auto* box = f->GetComponentInChildren<BoxBulletF>(true)) box->isDisable = true;
        flameClosing_ = true;
        Invoke("HideFlame", kFlameCloseSeconds);
    }
    // Done for every gun, flame or not: releasing the trigger also clears the shared fire flag and
    // hides the muzzle flash.
    GameContext::fireNow = false;
    DisableEffecSpawBullet();
}

void PlayerShooting::HideFlame() {
    // Cleared before the handle check, so the flag does not stay set when the flame object is
    // gone.
    flameClosing_ = false;
    GameObject* f = objBulletF_.Get();
    if (!f) return;
    if (auto* box = f->GetComponentInChildren<BoxBulletF>(true)) box->isDisable = false;
    f->SetActive(false);
}

// ---------------------------------------------------------------- muzzle

namespace {

// Each gun's flash, so its shape and colour tell the gun at a glance: the rifle's small and
// white-gold, the shotgun's wide and orange, the laser's teal, the heavy gun's violet, the
// rocket's big and hot.
struct MuzzleLook {
    Color color;
    Vec2 size;
};

MuzzleLook MuzzleLookOf(int gun) {
    switch (gun) {
        case GameContext::GUN_S:
        case GameContext::GUN_S_PLUS: return {{1.0f, 0.62f, 0.22f, 0.9f}, {0.55f, 0.42f}};
        case GameContext::GUN_L:
        case GameContext::GUN_L_PLUS: return {{0.45f, 1.0f, 0.92f, 0.85f}, {0.34f, 0.26f}};
        case GameContext::GUN_H:
        case GameContext::GUN_H_PLUS: return {{0.82f, 0.55f, 1.0f, 0.9f}, {0.44f, 0.3f}};
        case GameContext::GUN_C:
        case GameContext::GUN_C_PLUS: return {{1.0f, 0.45f, 0.15f, 0.9f}, {0.6f, 0.5f}};
        default: return {{1.0f, 0.88f, 0.45f, 0.85f}, {0.36f, 0.26f}};
    }
}

}  // namespace

void PlayerShooting::ShowMuzzleFlash() {
    GameObject* fx = effectSpawBullet_.Get();
    if (!fx) return;
    fx->SetActive(true);
    if (auto* shape = fx->GetComponent<ShapeRenderer>()) {
        MuzzleLook look = MuzzleLookOf(GameContext::currentGun);
        // A flicker from shot to shot, counted rather than rolled: the flash must not draw on
        // the game's chances. With flashes turned off it stays small and dim.
        const float beat = (++muzzleShots_ % 2 == 0) ? 1.0f : 0.72f;
        if (!FeedbackSettings::Flashes()) {
            look.color.a *= 0.45f;
            shape->size = look.size * 0.7f;
        } else {
            shape->size = look.size * beat;
        }
        shape->shape = "circle";
        shape->color = look.color;
    }
}

// Guns that fire cartridges throw a casing from the breech, between the shoulder and the muzzle;
// the laser, the flame and the rocket launcher leave none.
void PlayerShooting::EjectCasing(int gun) {
    const bool cartridges = gun == GameContext::GUN_M || gun == GameContext::GUN_S || gun == GameContext::GUN_S_PLUS ||
                            gun == GameContext::GUN_H || gun == GameContext::GUN_H_PLUS;
    GameObject* fx = effectSpawBullet_.Get();
    if (!cartridges || !fx) return;
    const Vec2 muzzle = fx->transform().position();
    const Transform* group = fx->transform().parent();
    // The breech sits 45% of the way from the group's origin to the flash: with the flash 1.6
    // ahead, the casing appears 0.72 ahead. Without a parent it appears at the flash.
    const Vec2 breech = group ? group->position() + (muzzle - group->position()) * 0.45f : muzzle;
    world().services().Get<CombatEffects>().ShellCasing(breech, faceLeft);
}

void PlayerShooting::DisableEffecSpawBullet() {
    if (GameObject* fx = effectSpawBullet_.Get()) fx->SetActive(false);
}

void PlayerShooting::Shake() {
    world().services().Get<LevelCamera>().Shake();
}

// Sets the group's local rotation outright, so angles from successive calls do not add up.
void PlayerShooting::SetAnglePosSpawBullet(float z) {
    if (ChangeWeapons* w = weapons()) {
        if (GameObject* g = w->group()) g->transform().SetLocalRotation(z);
    }
}

void PlayerShooting::SetDirectionPosSpawBullet(bool left) {
    // Stored before the group is looked up, so bullets and the flame get the right side even
    // without a weapon switcher.
    faceLeft = left;
    ChangeWeapons* w = weapons();
    GameObject* g = w ? w->group() : nullptr;
    if (!g) return;
    const Vec2 s = g->transform().localScale();
    // Built from the absolute scale, so repeating the same side changes nothing and the size is
    // kept.
    const float want = left ? -std::abs(s.x) : std::abs(s.x);
    if (want != s.x) g->transform().SetLocalScale({want, s.y});
}

void PlayerShooting::SetCrouchOffset(Vec2 offset) {
    if (ChangeWeapons* w = weapons()) w->SetPosBullet(offset);
    // The flash sits 0.45 behind the crouching muzzle: an offset of 1.6 puts it at 1.15.
    if (GameObject* fx = effectSpawBullet_.Get()) fx->transform().SetLocalPosition({offset.x - 0.45f, 0.0f});
}

// Levels the muzzle, then applies the crouching offset of the gun in hand. SetDefaulPosBullet
// undoes both.
void PlayerShooting::SetLayPositionBulletForGun() {
    SetAnglePosSpawBullet(0.0f);
    switch (GameContext::currentGun) {
        case GameContext::GUN_S:
        case GameContext::GUN_S_PLUS: SetCrouchOffset(posBulletGunS); break;
        case GameContext::GUN_F:
        case GameContext::GUN_F_PLUS: SetCrouchOffset(posBulletGunF); break;
        case GameContext::GUN_C:
        case GameContext::GUN_C_PLUS: SetCrouchOffset(posBulletGunC); break;
        case GameContext::GUN_L:
        case GameContext::GUN_L_PLUS: SetCrouchOffset(posBulletGunL); break;
        default: SetCrouchOffset(posBulletGunM); break;
    }
}

void PlayerShooting::SetDefaulPosBullet() {
    SetAnglePosSpawBullet(0.0f);
    if (ChangeWeapons* w = weapons()) w->SetDefaulPosBullet();
    if (GameObject* fx = effectSpawBullet_.Get()) fx->transform().SetLocalPosition(effectStartLocal_);
}

void PlayerShooting::SetFireWhenLayIsFail() {
    if (PlayerController* c = controller()) c->SetFireWhenLayIsFail();
}

void PlayerShooting::SetFireRate(float seconds) {
    // The value is the gap between shots in seconds, so smaller is faster and 0 allows a shot on
    // each call. Negative or non-finite values leave the old gap in place.
    if (std::isfinite(seconds) && seconds >= 0.0f) fireRate = seconds;
}

void PlayerShooting::OnGunEquipped(int gunID) {
    // Entries are picked by position, 0 for M and 1 for H and H Plus; the gun field inside an
    // entry is not consulted.
    const int band = gunID == GameContext::GUN_H || gunID == GameContext::GUN_H_PLUS ? 1 : 0;
    if (gunID != GameContext::GUN_M && band == 0) return;
    // With no entry for the gun, E1 and E2 stay where they are.
    if (static_cast<std::size_t>(band) >= arrPosE1E2.size()) return;
    const PositionE1E2& e = arrPosE1E2[static_cast<std::size_t>(band)];
    // Only the height changes; x is kept, so the band widens or narrows without moving along the
    // barrel.
    if (GameObject* a = e1_.Get()) a->transform().SetLocalPosition({a->transform().localPosition().x, e.posE1});
    if (GameObject* b = e2_.Get()) b->transform().SetLocalPosition({b->transform().localPosition().x, e.posE2});
}

}  // namespace sv
