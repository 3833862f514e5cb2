/*
 * Turns a choice of gun into everything that must change with it. The ChangeGun methods pick the
 * base or Plus id, the picture and the muzzle offset, and Equip applies them in a fixed order,
 * ending with the notice to PlayerShooting. GameContext::currentGun is the shared record:
 * ChangeGun reads it, Equip writes it, and SetDefaulPosBullet uses it to restore the muzzle. Start
 * equips only if nobody has done so yet.
 */
#include "player/ChangeWeapons.h"

#include "core/GameContext.h"
#include "core/GunConfig.h"
#include "platform/GameObject.h"
#include "platform/PuppetAnimation.h"
#include "platform/Transform.h"
#include "player/PlayerShooting.h"

namespace sv {

void ChangeWeapons::Reflect(FieldVisitor& v) {
    v.Field("arrSprGuns", arrSprGuns);
    v.Field("sprSuperGun", sprSuperGun);
    v.Field("slotGun", slotGun);
    v.Field("slotGun2", slotGun2);
    v.Field("posBulletGunM", posBulletGunM);
    v.Field("posBulletGunC", posBulletGunC);
    v.Field("posBulletGunS", posBulletGunS);
    v.Field("posBulletGunL", posBulletGunL);
    v.Field("posBulletGunF", posBulletGunF);
    v.Field("groupPosSpawBullet", groupPosSpawBullet);
    v.Field("posSpawBullet", posSpawBullet);
    v.Field("posBulletS", posBulletS);
}

// A child that is not found leaves its handle empty, and SetPosBullet then skips that point.
void ChangeWeapons::Awake() {
    if (GameObject* o = gameObject().FindChild(groupPosSpawBullet)) groupPosSpawBullet_ = o->handle();
    if (GameObject* o = gameObject().FindChild(posSpawBullet)) posSpawBullet_ = o->handle();
    if (GameObject* o = gameObject().FindChild(posBulletS)) posBulletS_ = o->handle();
}

void ChangeWeapons::Start() {
    // The level may already have equipped its starting gun before this first frame.
    if (!equipped_) ChangeGun();
}

// The try room opens the Plus variants without touching the unlock flags.
bool ChangeWeapons::PlusUnlocked(bool unlocked) { return unlocked || GameContext::isTryRoom; }

PlayerShooting* ChangeWeapons::shooting() const { return gameObject().GetComponent<PlayerShooting>(); }
PuppetAnimation* ChangeWeapons::skeleton() const { return gameObject().GetComponent<PuppetAnimation>(); }

void ChangeWeapons::ShowPicture(const std::string& picture, bool secondSlot) {
    // Recorded even when there is no skeleton or the name is empty, so shownPicture tells what was
    // asked for, not what was attached.
    shownPicture_ = picture;
    PuppetAnimation* puppet = skeleton();
    if (!puppet || picture.empty()) return;
    if (!slotGun.empty()) puppet->AttachToSlot(slotGun, picture);
    if (secondSlot && !slotGun2.empty()) puppet->AttachToSlot(slotGun2, picture);
}

void ChangeWeapons::Equip(int gunID, int sprite, bool plus, Vec2 offset) {
    PlayerShooting* s = shooting();
    // A flame left burning, or a held trigger, must end on the gun that started it.
    if (s && equipped_ && GameContext::currentGun != gunID) s->DisableFire();
    equipped_ = true;
    GameContext::currentGun = gunID;
    // arrSprGuns is filled from settings and may be shorter than SpriteIndex; a missing entry
    // leaves the old picture while the rest of the switch goes ahead.
    if (sprite >= 0 && static_cast<std::size_t>(sprite) < arrSprGuns.size()) {
        const SpriteGun& g = arrSprGuns[static_cast<std::size_t>(sprite)];
        // A gun without a Plus picture falls back to its base picture.
        ShowPicture(plus && !g.sprGunPlus.empty() ? g.sprGunPlus : g.sprGun, sprite != SprM);
    }
    // Gun F leaves fireRate at the previous gun's value; its flame keeps its own cadence in
    // takeDamageRate.
    if (s && gunID != GameContext::GUN_F) s->fireRate = GunConfig::FireRate(gunID);
    SetPosBullet(offset);
    // Told last, so the shooting sees the new id, cadence and muzzle position together.
    if (s) s->OnGunEquipped(gunID);
}

void ChangeWeapons::ChangeGunM() { Equip(GameContext::GUN_M, SprM, false, posBulletGunM); }

void ChangeWeapons::ChangeGunS() {
    // Looked up on each call, so an unlock takes effect the next time the gun is equipped.
    const bool plus = PlusUnlocked(GameContext::isUnlockGunSPlus);
    Equip(plus ? GameContext::GUN_S_PLUS : GameContext::GUN_S, SprS, plus, posBulletGunS);
}

void ChangeWeapons::ChangeGunF() {
    // The flame itself decides whether it burns as F Plus; the hand always holds gun F.
    Equip(GameContext::GUN_F, SprF, PlusUnlocked(GameContext::isUnlockGunFPlus), posBulletGunF);
}

void ChangeWeapons::ChangeGunC() {
    const bool plus = PlusUnlocked(GameContext::isUnlockGunCPlus);
    Equip(plus ? GameContext::GUN_C_PLUS : GameContext::GUN_C, SprC, plus, posBulletGunC);
}

void ChangeWeapons::ChangeGunL() {
    const bool plus = PlusUnlocked(GameContext::isUnlockGunLPlus);
    Equip(plus ? GameContext::GUN_L_PLUS : GameContext::GUN_L, SprL, plus, posBulletGunL);
}

void ChangeWeapons::ChangeGunH() {
    const bool plus = PlusUnlocked(GameContext::isUnlockGunHPlus);
    // Gun H has no offset of its own and shares gun M's.
    Equip(plus ? GameContext::GUN_H_PLUS : GameContext::GUN_H, SprH, plus, posBulletGunM);
}

void ChangeWeapons::ChangeGunByID(int gunID) {
    // The id names only the family: GUN_S_PLUS while S Plus is locked ends up as GUN_S, and GUN_S
    // becomes GUN_S_PLUS once it is unlocked.
    switch (gunID) {
        case GameContext::GUN_S:
        case GameContext::GUN_S_PLUS: ChangeGunS(); break;
        case GameContext::GUN_F:
        case GameContext::GUN_F_PLUS: ChangeGunF(); break;
        case GameContext::GUN_C:
        case GameContext::GUN_C_PLUS: ChangeGunC(); break;
        case GameContext::GUN_L:
        case GameContext::GUN_L_PLUS: ChangeGunL(); break;
        case GameContext::GUN_H:
        case GameContext::GUN_H_PLUS: ChangeGunH(); break;
        // An unknown id also lands on gun M, so the character is not left without a gun.
        default: ChangeGunM(); break;
    }
}

void ChangeWeapons::ChangeGun() { ChangeGunByID(GameContext::currentGun); }

// Only the picture changes; the recorded gun, its cadence and the muzzle stay as they were.
void ChangeWeapons::ChangeSuperGun() { ShowPicture(sprSuperGun, true); }

void ChangeWeapons::SetDefaulPosBullet() {
    switch (GameContext::currentGun) {
        case GameContext::GUN_S:
        case GameContext::GUN_S_PLUS: SetPosBullet(posBulletGunS); break;
        case GameContext::GUN_F:
        case GameContext::GUN_F_PLUS: SetPosBullet(posBulletGunF); break;
        case GameContext::GUN_C:
        case GameContext::GUN_C_PLUS: SetPosBullet(posBulletGunC); break;
        case GameContext::GUN_L:
        case GameContext::GUN_L_PLUS: SetPosBullet(posBulletGunL); break;
        // Gun H belongs here too, matching the offset ChangeGunH passes.
        default: SetPosBullet(posBulletGunM); break;
    }
}

void ChangeWeapons::SetPosBullet(Vec2 offset) {
    // The offset is split between parent and child: for gun M's (1.6, 1.0) the group sits at (0,
    // 1.0) and the points at (1.6, 0) inside it. Turning the group therefore swings the muzzle
    // around a pivot at barrel height.
    if (GameObject* g = groupPosSpawBullet_.Get()) g->transform().SetLocalPosition({0.0f, offset.y});
    if (GameObject* m = posSpawBullet_.Get()) m->transform().SetLocalPosition({offset.x, 0.0f});
    if (GameObject* s = posBulletS_.Get()) s->transform().SetLocalPosition({offset.x, 0.0f});
}

}  // namespace sv
