#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/Vec2.h"

namespace sv {

// The level's calls into the features that sit outside it: the ad manager, the daily missions,
// the achievements, the mini shop, the gun-unlock popup, the toast and the settings controls of
// the pause dialog. Each call is named after the operation it stands for. Until the feature
// plugs its hook in, a call writes one log line and does nothing else, so a level plays (and a
// script can follow it) without that feature.
class LevelServiceHooks {
public:
    LevelServiceHooks() = delete;

    // ---- ad manager
    // Shows an interstitial. Answers true when one now covers the game; `onClosed` then runs
    // once when it goes.
    static inline std::function<bool(std::function<void()> onClosed)> showInterstitialAd;
    static inline std::function<void()> showBannerAd;
    static inline std::function<void()> showRewardIntersitialAd;
    // Shows a rewarded video. Answers false when there is no ad manager to ask. Otherwise
    // exactly one of the two runs later: `onRewardCompleted` when the video was watched to its
    // reward, `onNoReward` when it failed to load or was closed early.
    static inline std::function<bool(std::function<void()> onRewardCompleted, std::function<void()> onNoReward)>
        showRewardAd;

    // ---- daily missions (DailyMissionManager)
    static inline std::function<void()> checkDailyMissionOnScene;
    static inline std::function<void()> resetDataDefault;

    // ---- achievements (AchievementManager), with the level just won
    static inline std::function<void(int level)> addAchievementClearChapter;
    static inline std::function<void(int level)> addAchievementRankingA;
    static inline std::function<void(int level)> addAchievementRankingSS;

    // ---- mini shop (MiniShopManager)
    // Opens the coin-and-gem panel on its gem page.
    static inline std::function<void()> showGemShop;
    // Drops a random gun item at this world point.
    static inline std::function<void(Vec2 at)> spawRandomItemGun;

    // ---- gun-unlock popup (PopupUnlockGun.SetGunUnlock, then ShowPopup)
    static inline std::function<void(int gunID, const std::string& gunName)> showPopupUnlockGun;

    // ---- toast (Notification)
    static inline std::function<void(std::string_view message)> showNotification;

    // ---- settings controls in the pause dialog (Setting.SetAudio / Setting.SaveVolume)
    static inline std::function<void()> setAudio;
    static inline std::function<void()> saveVolume;

    static bool Show_Interstitial_Ad(std::function<void()> onClosed = {});
    static void Show_Banner_Ad();
    static void Show_Reward_Intersitial_Ad();
    static bool Show_Reward_Ad(std::function<void()> onRewardCompleted, std::function<void()> onNoReward);
    static void CheckDailyMissionOnScene();
    static void ResetDataDefault();
    static void AddAchievementClearChapter(int level);
    static void AddAchievementRankingA(int level);
    static void AddAchievementRankingSS(int level);
    static void ShowGemShop();
    static void SpawRandomItemGun(Vec2 at);
    static void ShowPopupUnlockGun(int gunID, const std::string& gunName);
    static void ShowNotification(std::string_view message);
    static void SetAudio();
    static void SaveVolume();

    // Every hook back to "not plugged in".
    static void Reset();
};

}  // namespace sv
