/*
 * Routes the level's requests to outside features through static std::function slots. Each call
 * tests its slot: a filled one runs with the caller's arguments, an empty one leaves a log line
 * instead, except for the two audio settings calls, which then stay silent. The two calls that
 * return a bool pass on the hook's answer, or false when nothing is plugged in. Since the slots
 * are static, a hook stays in place across levels until it is replaced or Reset empties it.
 */
#include "level/LevelServiceHooks.h"

#include <cmath>
#include <string>

#include "platform/Log.h"

namespace sv {
namespace {

void Unplugged(std::string_view what) { Log::Info("level: " + std::string(what) + " (not available yet)"); }

}  // namespace

// With no hook, onClosed is dropped without being run, so a caller that gets false has to carry on
// by itself.
bool LevelServiceHooks::Show_Interstitial_Ad(std::function<void()> onClosed) {
    if (showInterstitialAd) return showInterstitialAd(std::move(onClosed));
    Unplugged("interstitial ad");
    return false;
}

void LevelServiceHooks::Show_Banner_Ad() {
    if (showBannerAd) showBannerAd();
    else Unplugged("banner ad");
}

void LevelServiceHooks::Show_Reward_Intersitial_Ad() {
    if (showRewardIntersitialAd) showRewardIntersitialAd();
    else Unplugged("rewarded interstitial ad");
}

// Both callbacks are moved into the hook. With an empty slot neither one runs, and false is the
// caller's only signal.
bool LevelServiceHooks::Show_Reward_Ad(std::function<void()> onRewardCompleted, std::function<void()> onNoReward) {
    if (showRewardAd) return showRewardAd(std::move(onRewardCompleted), std::move(onNoReward));
    Unplugged("rewarded video");
    return false;
}

void LevelServiceHooks::CheckDailyMissionOnScene() {
    if (checkDailyMissionOnScene) checkDailyMissionOnScene();
    else Unplugged("daily missions check the level");
}

void LevelServiceHooks::ResetDataDefault() {
    if (resetDataDefault) resetDataDefault();
    else Unplugged("daily missions switched on");
}

void LevelServiceHooks::AddAchievementClearChapter(int level) {
    if (addAchievementClearChapter) addAchievementClearChapter(level);
    else Unplugged("achievement: level " + std::to_string(level) + " cleared");
}

void LevelServiceHooks::AddAchievementRankingA(int level) {
    if (addAchievementRankingA) addAchievementRankingA(level);
    else Unplugged("achievement: rank A on level " + std::to_string(level));
}

void LevelServiceHooks::AddAchievementRankingSS(int level) {
    if (addAchievementRankingSS) addAchievementRankingSS(level);
    else Unplugged("achievement: rank SS on level " + std::to_string(level));
}

void LevelServiceHooks::ShowGemShop() {
    if (showGemShop) showGemShop();
    else Unplugged("gem shop");
}

// The hook receives the exact point; only the log text is rounded, so (12.6, -3.2) is logged as
// "13, -3".
void LevelServiceHooks::SpawRandomItemGun(Vec2 at) {
    if (spawRandomItemGun) spawRandomItemGun(at);
    else Unplugged("random gun item at " + std::to_string(std::lround(at.x)) + ", " + std::to_string(std::lround(at.y)));
}

void LevelServiceHooks::ShowPopupUnlockGun(int gunID, const std::string& gunName) {
    if (showPopupUnlockGun) showPopupUnlockGun(gunID, gunName);
    else Unplugged("gun unlocked: " + gunName + " (" + std::to_string(gunID) + ")");
}

// The fallback logs the message itself, so its text can still be read without a toast. A hook that
// keeps the message must copy it, as a string_view owns nothing.
void LevelServiceHooks::ShowNotification(std::string_view message) {
    if (showNotification) showNotification(message);
    else Log::Info("toast: " + std::string(message));
}

void LevelServiceHooks::SetAudio() {
    if (setAudio) setAudio();
}

void LevelServiceHooks::SaveVolume() {
    if (saveVolume) saveVolume();
}

// Assigning {} empties a std::function and destroys whatever it captured. A slot added to the
// class needs a line here too, or its hook would survive a reset.
void LevelServiceHooks::Reset() {
    showInterstitialAd = {};
    showBannerAd = {};
    showRewardIntersitialAd = {};
    showRewardAd = {};
    checkDailyMissionOnScene = {};
    resetDataDefault = {};
    addAchievementClearChapter = {};
    addAchievementRankingA = {};
    addAchievementRankingSS = {};
    showGemShop = {};
    spawRandomItemGun = {};
    showPopupUnlockGun = {};
    showNotification = {};
    setAudio = {};
    saveVolume = {};
}

}  // namespace sv
