// Fakes the tests register on a world's services in place of the managers a scene would have.
// Each probe runs the test's function for an operation when one is set and otherwise does what
// the service does when nobody provides it (or, for the guns, what the player's own guns do).
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/LevelSession.h"
#include "economy/MiniShopService.h"
#include "enemies/AchievementService.h"
#include "enemies/WayHud.h"
#include "enemies/WayProgress.h"
#include "level/DailyMissionService.h"
#include "level/GunUnlockPopup.h"
#include "platform/Vec2.h"
#include "player/AutoAim.h"
#include "player/PitRespawn.h"
#include "player/PlayerHealthBar.h"
#include "player/PlayerHud.h"
#include "player/PlayerShooting.h"
#include "player/PlayerWeapons.h"
#include "services/AdService.h"

namespace sv::probes {

// With no function set, MinusBullet and PlaySound fall back to LevelSession, while the other
// operations do nothing. A function that is set replaces the base behaviour instead of adding to
// it.
struct LevelProbe : LevelSession {
    std::function<void(float)> setTotalHPPlayer;
    std::function<void()> activeEffectHurt, minusBomb, loadSceneHome;
    std::function<void(int)> minusBullet;
    std::function<void(std::string_view)> playSound;
    void SetTotalHPPlayer(float h) override {
        if (setTotalHPPlayer) setTotalHPPlayer(h);
    }
    void ActiveEffectHurt() override {
        if (activeEffectHurt) activeEffectHurt();
    }
    void MinusBomb() override {
        if (minusBomb) minusBomb();
    }
    void LoadSceneHome() override {
        if (loadSceneHome) loadSceneHome();
    }
    void MinusBullet(int rounds) override {
        if (minusBullet) minusBullet(rounds);
        else LevelSession::MinusBullet(rounds);
    }
    void PlaySound(std::string_view clip) override {
        if (playSound) playSound(clip);
        else LevelSession::PlaySound(clip);
    }
    // Not owned, and null until a test sets it. Code that asks for PlayerTransform before then
    // gets null.
    GameObject* player = nullptr;
    GameObject* PlayerTransform() override { return player; }
};

// One object serves two interfaces, so a test can watch the player's screen events and health bar
// together. PlayerDie and PlayMusic fall back to PlayerHud; the dialogs and the three bar calls
// are dropped when unset.
struct HudProbe : PlayerHud, PlayerHealthBar {
    std::function<void(GameObject&)> playerDie;
    std::function<void()> showDialogRevive, showDialogWin;
    std::function<void(GameObject&, std::string_view)> playMusic;
    std::function<void(float)> setBar, takeHealthBar, healBar;
    void PlayerDie(GameObject& p) override {
        if (playerDie) playerDie(p);
        else PlayerHud::PlayerDie(p);
    }
    void ShowDialogRevive() override {
        if (showDialogRevive) showDialogRevive();
    }
    void ShowDialogWin() override {
        if (showDialogWin) showDialogWin();
    }
    void PlayMusic(GameObject& p, std::string_view clip) override {
        if (playMusic) playMusic(p, clip);
        else PlayerHud::PlayMusic(p, clip);
    }
    void SetBar(float h) override {
        if (setBar) setBar(h);
    }
    void TakeHealthBar(float h) override {
        if (takeHealthBar) takeHealthBar(h);
    }
    void HealBar(float h) override {
        if (healBar) healBar(h);
    }
};

// Listens in on the guns; what it is not told to catch still reaches the player's guns.
struct WeaponsProbe : PlayerWeapons {
    std::function<void(GameObject&, float)> fire;
    std::function<void(GameObject&)> disableFire;
    std::function<void(Vec2, float)> spawnSmallRocket;
    // Fetched once, when the probe is built, and used for every call that is passed on. The probe
    // does not own the guns, so they must outlive it.
    PlayerWeapons* guns = &PlayerShooting::Weapons();
    // A test that sets fire takes the shot over completely: the real guns never get the call. To
    // record a shot and still have it fired, the function must call guns itself.
    void Fire(GameObject& p, float a) override { fire ? fire(p, a) : guns->Fire(p, a); }
    // There is no hook for this call or for the aiming and position calls below, so they go
    // straight to the real guns.
    void LayFire(GameObject& p) override { guns->LayFire(p); }
    void DisableFire(GameObject& p) override { disableFire ? disableFire(p) : guns->DisableFire(p); }
    void SetAnimFireGunFlame(GameObject& p, float a) override { guns->SetAnimFireGunFlame(p, a); }
    void CheckFlipPlayer(GameObject& p, float a) override { guns->CheckFlipPlayer(p, a); }
    void SetAnglePosSpawBullet(GameObject& p, float z) override { guns->SetAnglePosSpawBullet(p, z); }
    void SetDirectionPosSpawBullet(GameObject& p, bool left) override { guns->SetDirectionPosSpawBullet(p, left); }
    void SetLayPositionBulletForGun(GameObject& p) override { guns->SetLayPositionBulletForGun(p); }
    void SetDefaulPosBullet(GameObject& p) override { guns->SetDefaulPosBullet(p); }
    void DisableEffecSpawBullet(GameObject& p) override { guns->DisableEffecSpawBullet(p); }
    void SpawnSmallRocket(Vec2 at, float dz) override { spawnSmallRocket ? spawnSmallRocket(at, dz) : guns->SpawnSmallRocket(at, dz); }
};

// Without a function the request for a new target is simply dropped; AutoAim's own version is not
// called.
struct AutoAimProbe : AutoAim {
    std::function<void(GameObject&, bool)> setNeedSetNextTargetAttack;
    void SetNeedSetNextTargetAttack(GameObject& p, bool need) override {
        if (setNeedSetNextTargetAttack) setNeedSetNextTargetAttack(p, need);
    }
};

// Both calls are dropped when unset, so a test that needs the player moved back after a fall has
// to do it in rebornPlayer.
struct PitProbe : PitRespawn {
    std::function<void(Vec2)> setPositionPlayerTriggerBoxAbyss;
    std::function<void()> rebornPlayer;
    void SetPositionPlayerTriggerBoxAbyss(Vec2 p) override {
        if (setPositionPlayerTriggerBoxAbyss) setPositionPlayerTriggerBoxAbyss(p);
    }
    void RebornPlayer() override {
        if (rebornPlayer) rebornPlayer();
    }
};

// The fallback names WayHud explicitly. A plain call would dispatch back to this override and
// recurse without end.
struct WayHudProbe : WayHud {
    std::function<void(int)> activeObjGo;
    std::function<void()> deactiveObjGo, activeWarningLeft, activeWarningRight, activeDoorMissionComplete;
    void ActiveObjGo(int d) override { activeObjGo ? activeObjGo(d) : WayHud::ActiveObjGo(d); }
    void DeactiveObjGo() override { deactiveObjGo ? deactiveObjGo() : WayHud::DeactiveObjGo(); }
    void ActiveWarningLeft() override { activeWarningLeft ? activeWarningLeft() : WayHud::ActiveWarningLeft(); }
    void ActiveWarningRight() override { activeWarningRight ? activeWarningRight() : WayHud::ActiveWarningRight(); }
    void ActiveDoorMissionComplete() override {
        activeDoorMissionComplete ? activeDoorMissionComplete() : WayHud::ActiveDoorMissionComplete();
    }
};

// CheckEndWay does nothing unless a test sets it, so a test can count the checks without a way
// actually ending.
struct WayProbe : WayProgress {
    std::function<void()> checkEndWay;
    void CheckEndWay() override {
        if (checkEndWay) checkEndWay();
    }
};

// Kills are ignored when no function is set, whereas the chapter and ranking calls fall back to
// AchievementService with the same argument.
struct AchievementProbe : AchievementService {
    std::function<void(int)> addKillEnemy, addAchievementClearChapter, addAchievementRankingA, addAchievementRankingSS;
    void AddKillEnemy(int mode) override {
        if (addKillEnemy) addKillEnemy(mode);
    }
    void AddAchievementClearChapter(int l) override {
        addAchievementClearChapter ? addAchievementClearChapter(l) : AchievementService::AddAchievementClearChapter(l);
    }
    void AddAchievementRankingA(int l) override {
        addAchievementRankingA ? addAchievementRankingA(l) : AchievementService::AddAchievementRankingA(l);
    }
    void AddAchievementRankingSS(int l) override {
        addAchievementRankingSS ? addAchievementRankingSS(l) : AchievementService::AddAchievementRankingSS(l);
    }
};

// Each operation is chosen separately, so a test can catch the reset and leave the scene check to
// the base service, or the other way round.
struct DailyMissionProbe : DailyMissionService {
    std::function<void()> checkDailyMissionOnScene, resetDataDefault;
    void CheckDailyMissionOnScene() override {
        checkDailyMissionOnScene ? checkDailyMissionOnScene() : DailyMissionService::CheckDailyMissionOnScene();
    }
    void ResetDataDefault() override { resetDataDefault ? resetDataDefault() : DailyMissionService::ResetDataDefault(); }
};

// The id and name reach the test's function unchanged, so it can check which gun was announced;
// the base popup is then not called.
struct GunUnlockProbe : GunUnlockPopup {
    std::function<void(int, const std::string&)> showPopupUnlockGun;
    void ShowPopupUnlockGun(int id, const std::string& name) override {
        showPopupUnlockGun ? showPopupUnlockGun(id, name) : GunUnlockPopup::ShowPopupUnlockGun(id, name);
    }
};

// The shop calls can be caught one by one; whatever is left unset behaves as MiniShopService does.
struct MiniShopProbe : MiniShopService {
    std::function<void()> showGemShop;
    std::function<void(Vec2)> spawRandomItemGun, setPositionSpawItem;
    std::function<void(int)> openMiniShop;
    // The test's function returns nothing, so the probe answers true for it, as if the shop had
    // opened. Unset, the answer is the base service's own. A test that needs false with a function
    // set cannot get it here.
    bool ShowGemShop() override {
        if (!showGemShop) return MiniShopService::ShowGemShop();
        showGemShop();
        return true;
    }
    void SpawRandomItemGun(Vec2 at) override {
        spawRandomItemGun ? spawRandomItemGun(at) : MiniShopService::SpawRandomItemGun(at);
    }
    void OpenMiniShop(int price) override { openMiniShop ? openMiniShop(price) : MiniShopService::OpenMiniShop(price); }
    void SetPositionSpawItem(Vec2 at) override {
        setPositionSpawItem ? setPositionSpawItem(at) : MiniShopService::SetPositionSpawItem(at);
    }
};

// The probe never runs the callbacks itself. The test's function receives them and decides
// whether, when and in what order to call them, so it can play out a watched, skipped or late
// video. Its return value goes back to the caller as the answer to the request.
struct AdProbe : AdService {
    std::function<bool(std::function<void()>)> showInterstitialAd;
    std::function<bool(std::function<void()>, std::function<void()>)> showRewardAd;
    bool ShowInterstitialAd(std::function<void()> closed) override {
        // Only one arm of the conditional is evaluated, so the callback is moved once although
        // std::move appears twice.
        return showInterstitialAd ? showInterstitialAd(std::move(closed)) : AdService::ShowInterstitialAd(std::move(closed));
    }
    // The first callback is for a video that earned its reward and the second for one that did
    // not. Keep that order when passing them on, or a test would pay for the wrong outcome.
    bool ShowRewardAd(std::function<void()> rewarded, std::function<void()> none) override {
        return showRewardAd ? showRewardAd(std::move(rewarded), std::move(none))
                            : AdService::ShowRewardAd(std::move(rewarded), std::move(none));
    }
};

}  // namespace sv::probes
