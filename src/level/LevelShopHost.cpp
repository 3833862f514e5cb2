/*
 * Gives shop code one interface into the running level, available as a service from Awake until
 * OnDestroy. Calls about the loadout, counters and wallet go to the GameScreenManager on the same
 * object and do nothing when there is none. Calls about pauses, ads and dialogs go to the
 * LevelHudView service, which they use without a null check.
 */
#include "level/LevelShopHost.h"

#include "level/GameScreenManager.h"
#include "level/LevelHudView.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {
namespace {

// Looked up afresh on each call, so no pointer is held that could go stale.
GameScreenManager* Level(const Component& c) { return c.gameObject().GetComponent<GameScreenManager>(); }

}  // namespace

// Registered under the interface type, so callers ask for ShopSceneHost; OnDestroy must name the
// same type to remove the entry.
void LevelShopHost::Awake() { world().services().Register<ShopSceneHost>(*this); }
void LevelShopHost::OnDestroy() { world().services().Unregister<ShopSceneHost>(*this); }

// Null when the object has no GameScreenManager, so callers must check before use.
Wallet* LevelShopHost::SceneWallet() {
    GameScreenManager* level = Level(*this);
    return level ? &level->wallet() : nullptr;
}

void LevelShopHost::StartLevel() {
    if (GameScreenManager* level = Level(*this)) level->PlayTransitionExit();
}

void LevelShopHost::LoadoutClosed() {
    if (GameScreenManager* level = Level(*this)) level->LoadSceneHome();
}

void LevelShopHost::SaveBullet() {
    if (GameScreenManager* level = Level(*this)) level->SaveBullet();
}

void LevelShopHost::SetBullets(int gunID, int rounds) {
    if (GameScreenManager* level = Level(*this)) level->AddBulletForGun2(gunID, rounds);
}

void LevelShopHost::AddHealthPotion(int number) {
    if (GameScreenManager* level = Level(*this)) level->AddHealthPotion(number);
}

void LevelShopHost::AddBomb(int number) {
    if (GameScreenManager* level = Level(*this)) level->AddBomb(number);
}

void LevelShopHost::RecoveryHP(float percentHP) {
    if (GameScreenManager* level = Level(*this)) level->RecoveryHP(percentHP);
}

void LevelShopHost::StartDelayReady() { world().services().Get<LevelHudView>().StartDelayReady(); }
void LevelShopHost::ShowInterstitial() { world().services().Get<LevelHudView>().Show_Interstitial_Ad(); }
bool LevelShopHost::ReviveDialogOpen() { return world().services().Get<LevelHudView>().ReviveOfferOpen(); }
void LevelShopHost::ResumeReviveCountdown() {
    world().services().Get<LevelHudView>().ReleaseCounter(LevelHudView::HoldShop);
}
void LevelShopHost::CloseStarterDialog() { world().services().Get<LevelHudView>().HideDialogStarterCoinPounch(); }

}  // namespace sv
