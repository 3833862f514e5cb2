/*
 * Gives compile-time names to the keys and flag values of the preference store, so that pieces of
 * code sharing a stored value agree on its exact text. Nothing is read or written here: a caller
 * passes a key to the store, as the ammunition and enemy tables do with theirs, and compares flags
 * with the values at the top. One kind of key is computed, the friends reward, from a prefix and a
 * count. Several texts are spelled differently from their constants, so a key must be taken from
 * here and not rebuilt from its name.
 */
#pragma once
#include <string>
#include <string_view>

namespace sv {

// The vocabulary of the preference store: every key name and the flag values stored under
// them. These texts are the save format; renaming one loses the players' saved value.
class PlayerPrefContext {
public:
    // The class holds only static members, so there is no use for an object of it.
    PlayerPrefContext() = delete;

    // Flags are ints; these are the values that mean yes.
    static constexpr int GUN_PLUS_UNLOCK = 1;
    // The yes values in this group are all 1, so a flag that was never stored and reads as 0 means
    // not unlocked.
    static constexpr int CHARACTER_UNLOCKED = 1;
    // Goes with the key X2_COIN_REWARD further down. The x is lower case here and in the saved
    // text, but upper case in the name of the key.
    static constexpr int x2_COIN_REWARD_UNLOCK = 1;
    static constexpr int STARTER_COIN_PACK_UNLOCK = 1;
    static constexpr int STARTER_OFFER_COIN_PACK_UNLOCK = 1;
    // Yes stands for ads being off, so a stored 0 or a missing value leaves them on.
    static constexpr int ADS_OFF = 1;

    // Music and sound switches; a missing value (0) counts as on.
    static constexpr int MUSIC_SOUND_ON = 1;
    // Off is 2 and not 0 because 0 is what a missing value reads as, and that has to count as on.
    // Test for this value and not for zero: of 0, 1 and 2, only 2 is silent.
    static constexpr int MUSIC_SOUND_OFF = 2;

    // Answers to the rating popup; 0 means never answered.
    static constexpr int NOT_GOOD = 1;
    // The three answers are all nonzero, so comparing with 0 is enough to tell players who have
    // answered from those who have not.
    static constexpr int ITS_OK = 2;
    static constexpr int LOVE_IT = 3;

    // Currencies, items, progress and equipment.
    static constexpr std::string_view TOTAL_COIN = "TotalCoin";
    static constexpr std::string_view TOTAL_GEM = "TotalGem";
    static constexpr std::string_view TOTAL_HP = "TotalHP";
    static constexpr std::string_view TOTAL_GRENADE = "TotalGrenade";
    // Progress is kept as three entries, one per difficulty, so writing one leaves the other two
    // as they were.
    static constexpr std::string_view NORMAL_MAX_LEVEL = "NormalMaxLevel";
    static constexpr std::string_view HARD_MAX_LEVEL = "HardMaxLevel";
    static constexpr std::string_view HELL_MAX_LEVEL = "HellMaxLevel";
    static constexpr std::string_view GUN_EQUIP = "GunEquip";
    static constexpr std::string_view CURRENT_CHARACTER_EQUIP = "CurrentCharacterEquip";
    // Ammor is spelled this way in the saved text too, and another spelling there would name a
    // different entry. Only guns S, F and C have such a key; M, H and L have none.
    static constexpr std::string_view CURRENT_AMMOR_GUN_S = "CurrentAmmorGunS";
    static constexpr std::string_view CURRENT_AMMOR_GUN_F = "CurrentAmmorGunF";
    static constexpr std::string_view CURRENT_AMMOR_GUN_C = "CurrentAmmorGunC";
    // Guns S, F, C, L and H each have an unlock flag. M has none, so code that picks a key by gun
    // must handle M apart.
    static constexpr std::string_view GUN_S_UNLOCK = "GunSUnlock";
    static constexpr std::string_view GUN_F_UNLOCK = "GunFUnlock";
    static constexpr std::string_view GUN_C_UNLOCK = "GunCUnlock";
    static constexpr std::string_view GUN_L_UNLOCK = "GunLUnlock";
    static constexpr std::string_view GUN_H_UNLOCK = "GunHUnlock";
    // A plus gun has its own flag beside the base one, with GUN_PLUS_UNLOCK as its yes value. Gun
    // S therefore has two independent entries, "GunSUnlock" and "GunSPlusUnlock".
    static constexpr std::string_view GUN_S_PLUS_UNLOCK = "GunSPlusUnlock";
    static constexpr std::string_view GUN_F_PLUS_UNLOCK = "GunFPlusUnlock";
    static constexpr std::string_view GUN_C_PLUS_UNLOCK = "GunCPlusUnlock";
    static constexpr std::string_view GUN_L_PLUS_UNLOCK = "GunLPlusUnlock";
    static constexpr std::string_view GUN_H_PLUS_UNLOCK = "GunHPlusUnlock";
    // CHARACTER_UNLOCKED is the yes value. Characters 2 and 3, Gordon and Sia, have a key;
    // character 1, Meii, has none.
    static constexpr std::string_view CHAR_GORDON_UNLOCK = "CharGordonUnlock";
    static constexpr std::string_view CHAR_SIA_UNLOCK = "CharSiaUnlock";

    // Upgrade counters and cached upgrade tables.
    static constexpr std::string_view NUMBER_DAMAGE_UPGRADE_GUN_M = "NumberDamageUpgradeGunM";
    // Damage is counted for all six guns, M, H, S, F, C and L. The plus guns have no counter of
    // their own here.
    static constexpr std::string_view NUMBER_DAMAGE_UPGRADE_GUN_H = "NumberDamageUpgradeGunH";
    static constexpr std::string_view NUMBER_DAMAGE_UPGRADE_GUN_S = "NumberDamageUpgradeGunS";
    static constexpr std::string_view NUMBER_DAMAGE_UPGRADE_GUN_F = "NumberDamageUpgradeGunF";
    static constexpr std::string_view NUMBER_DAMAGE_UPGRADE_GUN_C = "NumberDamageUpgradeGunC";
    static constexpr std::string_view NUMBER_DAMAGE_UPGRADE_GUN_L = "NumberDamageUpgradeGunL";
    // There are five ammunition counters against six for damage, because M has none.
    static constexpr std::string_view NUMBER_AMMO_UPGRADE_GUN_H = "NumberAmmoUpgradeGunH";
    static constexpr std::string_view NUMBER_AMMO_UPGRADE_GUN_S = "NumberAmmoUpgradeGunS";
    static constexpr std::string_view NUMBER_AMMO_UPGRADE_GUN_F = "NumberAmmoUpgradeGunF";
    static constexpr std::string_view NUMBER_AMMO_UPGRADE_GUN_C = "NumberAmmoUpgradeGunC";
    static constexpr std::string_view NUMBER_AMMO_UPGRADE_GUN_L = "NumberAmmoUpgradeGunL";
    static constexpr std::string_view NUMBER_HP_CHARACTER_MEII_UPGRADE = "NumberHPCharacterMeiiUpgrade";
    static constexpr std::string_view NUMBER_HP_CHARACTER_GORDON_UPGRADE = "NumberHPCharacterGordonUpgrade";
    static constexpr std::string_view NUMBER_HP_CHARACTER_SIA_UPGRADE = "NumberHPCharacterSiaUpgrade";
    // Skill upgrades are counted apart from the HP upgrades above, so each of the three characters
    // has two counters, six keys in all.
    static constexpr std::string_view NUMBER_SKILL_CHARACTER_MEII_UPGRADE = "NumberSkillCharacterMeiiUpgrade";
    static constexpr std::string_view NUMBER_SKILL_CHARACTER_GORDON_UPGRADE = "NumberSkillCharacterGordonUpgrade";
    static constexpr std::string_view NUMBER_SKILL_CHARACTER_SIA_UPGRADE = "NumberSkillCharacterSiaUpgrade";
    // The eleven gun keys from here on end in "UpGrade" with a capital G in the saved text, while
    // AMMO_UPGRADE after them ends in "Upgrade". Take the constant rather than typing the text.
    static constexpr std::string_view GUN_M_UPGRADE = "GunMUpGrade";
    static constexpr std::string_view GUN_H_UPGRADE = "GunHUpGrade";
    static constexpr std::string_view GUN_H_PLUS_UPGRADE = "GunHPlusUpGrade";
    static constexpr std::string_view GUN_S_UPGRADE = "GunSUpGrade";
    static constexpr std::string_view GUN_S_PLUS_UPGRADE = "GunSPlusUpGrade";
    static constexpr std::string_view GUN_F_UPGRADE = "GunFUpGrade";
    static constexpr std::string_view GUN_F_PLUS_UPGRADE = "GunFPlusUpGrade";
    static constexpr std::string_view GUN_C_UPGRADE = "GunCUpGrade";
    static constexpr std::string_view GUN_C_PLUS_UPGRADE = "GunCPlusUpGrade";
    static constexpr std::string_view GUN_L_UPGRADE = "GunLUpGrade";
    static constexpr std::string_view GUN_L_PLUS_UPGRADE = "GunLPlusUpGrade";
    // A single key with no gun letter, where the gun tables above have a key for each gun or plus
    // gun.
    static constexpr std::string_view AMMO_UPGRADE = "AmmoUpgrade";
    static constexpr std::string_view HP_CHARACTER_UPGRADE = "HPCharacterUpgrade";
    // Skill data is split over three keys, one per character, whereas the HP table above has a
    // single key.
    static constexpr std::string_view DATA_SKILL_UPGRADE_CHARACTER_MEII = "DataSkillUpgradeCharacterMeii";
    static constexpr std::string_view DATA_SKILL_UPGRADE_CHARACTER_GORDON = "DataSkillUpgradeCharacterGordon";
    static constexpr std::string_view DATA_SKILL_UPGRADE_CHARACTER_SIA = "DataSkillUpgradeCharacterSia";
    // Not the same entry as PLAYER_DATA below: "BaseDataPlayer" and "PlayerData" are stored side
    // by side.
    static constexpr std::string_view BASE_DATA_PLAYER = "BaseDataPlayer";

    // Saved design tables.
    static constexpr std::string_view GUN_DATA = "GunData";
    // SaveDataAmmo writes the whole ammunition table here as one text and parses it back from the
    // same key.
    static constexpr std::string_view AMMO_DATA = "AmmoData";
    static constexpr std::string_view PLAYER_DATA = "PlayerData";
    // SaveDataEnemy keeps the whole enemy table here as one text, so changing one enemy means
    // writing the full table again.
    static constexpr std::string_view ENEMYS_DATA = "EnemysData";

    // Shop offers and their timing.
    static constexpr std::string_view REMOVE_ADS = "RemoveAds";
    static constexpr std::string_view X2_COIN_REWARD = "x2CoinReward";
    static constexpr std::string_view SAVE_DAY_BUY_X2_COIN = "SaveDayBuyX2Coin";
    static constexpr std::string_view SAVE_END_TIME_X2_COIN = "SaveEndTimeX2Coin";
    static constexpr std::string_view DAILY_COINS_CHEST = "DailyCoinsChest";
    static constexpr std::string_view SAVE_DAY_BUY_DAILY_COIN = "SaveDayBuyDailyCoin";
    static constexpr std::string_view SAVE_TIME_CLAIM_DAILY_COIN = "SaveTimeClaimDailyCoin";
    // STARTER_COIN_PACK and STARTER_COINS have similar texts but are two entries. The flag value
    // STARTER_COIN_PACK_UNLOCK belongs to this one.
    static constexpr std::string_view STARTER_COIN_PACK = "StarterCoinPack";
    static constexpr std::string_view STARTER_COINS = "StarterCoins";
    // The leading "string" is part of the saved text and not a note about the type; a key without
    // it would name another entry.
    static constexpr std::string_view STRING_STARTER_OFFER = "stringStarterOffer";
    // After the prefix, this text and the next three go on in lower case: it is "stringloadScene",
    // not "stringLoadScene".
    static constexpr std::string_view STRING_LOAD_SCENE = "stringloadScene";
    static constexpr std::string_view STRING_END_DATE_STARTER = "stringendDateStarter";
    static constexpr std::string_view STRING_LOAD_STARTOFF_SCENE = "stringloadstartoffScene";
    // This differs from STRING_END_DATE_STARTER only by the final "Offer", so a shortened text
    // would read and overwrite the other end date.
    static constexpr std::string_view STRING_END_DATE_STARTER_OFFER = "stringendDateStarterOffer";

    // Gifts, wheel, community and social accounts.
    static constexpr std::string_view STRING_ST_RECEIVED = "stringStReceived";
    static constexpr std::string_view STRING_DAY_RECEIVED = "stringDayReceived";
    static constexpr std::string_view STRING_DAY_END = "stringDayEnd";
    // Giff is how the word stands in the saved text, here and in the next key, and values already
    // stored are found only under that spelling.
    static constexpr std::string_view FIRST_TIME_FREE_GIFF = "FirstTimeFreeGiff";
    static constexpr std::string_view NUMBER_FREE_GIFF = "NumberFreeGiff";
    // An entry of its own, although three longer keys in this group begin with the same words:
    // those for the free spin, the video ads and the share. The four values do not overwrite one
    // another.
    static constexpr std::string_view SAVE_CURRENT_SECOND = "SaveCurrentSecond";
    static constexpr std::string_view FIRST_TIME_FREE_SPIN = "FirstTimeFreeSpin";
    static constexpr std::string_view NUMBER_FREE_SPIN = "NumberFreeSpin";
    static constexpr std::string_view NUMBER_VIDEO_ADS_TO_SPIN = "NumberVideoAdsToSpin";
    static constexpr std::string_view SAVE_CURRENT_SECOND_TO_FREE_SPIN = "SaveCurrentSecondToFreeSpin";
    static constexpr std::string_view SAVE_CURRENT_SECOND_VIDEO_ADS_TO_FREE_SPIN = "SaveCurrentSecondVideoAdsToFreeSpin";
    // Four fixed keys, for 1, 5, 10 and 20 friends. They are not what FriendsRewardKey returns:
    // for 5 it gives "M_AlreadyHaveFriendsReward5", a different entry from "RewardFriend5".
    static constexpr std::string_view REWARD_FRIEND1 = "RewardFriend1";
    static constexpr std::string_view REWARD_FRIEND5 = "RewardFriend5";
    static constexpr std::string_view REWARD_FRIEND10 = "RewardFriend10";
    static constexpr std::string_view REWARD_FRIEND20 = "RewardFriend20";
    static constexpr std::string_view SAVE_CURRENT_SECOND_TO_SHARE_FB = "SaveCurrentSecondToShareFB";
    // Before a login this reads as FACEBOOK_USER_ID_UNKNOWN, so a test for an empty text does not
    // find a player who has never logged in.
    static constexpr std::string_view M_FACEBOOK_USER_ID = "M_FacebookUserID";
    // The access token is a credential: it belongs in the protected credential storage under
    // this name, never in the plain store.
    static constexpr std::string_view M_FACEBOOK_USER_TOKEN = "M_FacebookUserToken";
    static constexpr std::string_view M_FACEBOOK_FRIENDS_NUMBER = "M_FacebookFriendsNumber";
    // Each of the five actions from here on has its own entry, so marking one as done leaves the
    // other four untouched.
    static constexpr std::string_view M_ALREADY_LIKE_FACEBOOK = "M_AlreadyLikeFacebook";
    static constexpr std::string_view M_ALREADY_JOIN_GROUP_FACEBOOK = "M_AlreadyJoinGroupFacebook";
    static constexpr std::string_view M_ALREADY_SHARE_FACEBOOK = "M_AlreadyShareFacebook";
    static constexpr std::string_view M_ALREADY_FOLLOW_INSTAGRAM = "M_AlreadyFollowInstagram";
    static constexpr std::string_view M_ALREADY_FOLLOW_TWITTER = "M_AlreadyFollowTwitter";
    // Followed by a friend count in decimal: see FriendsRewardKey.
    static constexpr std::string_view M_ALREADY_HAVE_FRIENDS_REWARD_PREFIX = "M_AlreadyHaveFriendsReward";

    // Daily missions and achievements.
    static constexpr std::string_view ST_DAILY_MISSION_SUCCESS = "stDailyMissionSuccess";
    static constexpr std::string_view ST_OPEN_MISSION = "stOpenMission";
    // The final DM keeps this apart from STRING_DAY_END, "stringDayEnd", in the gifts group.
    static constexpr std::string_view STRING_DAY_END_DM = "stringDayEndDM";
    // Three mission slots, each spread over an id, a number and a status key with the same digit.
    // Slot 2 is "strIDMission2", "strNumberMission2" and "stStatusMission2"; code that puts a new
    // mission in a slot has to write all three, or the slot mixes two missions.
    static constexpr std::string_view STR_ID_MISSION1 = "strIDMission1";
    static constexpr std::string_view STR_ID_MISSION2 = "strIDMission2";
    static constexpr std::string_view STR_ID_MISSION3 = "strIDMission3";
    static constexpr std::string_view STR_NUMBER_MISSION1 = "strNumberMission1";
    static constexpr std::string_view STR_NUMBER_MISSION2 = "strNumberMission2";
    static constexpr std::string_view STR_NUMBER_MISSION3 = "strNumberMission3";
    // The prefix is "st" here but "str" in the id and number keys, so the three texts of a slot do
    // not follow one pattern.
    static constexpr std::string_view ST_STATUS_MISSION1 = "stStatusMission1";
    static constexpr std::string_view ST_STATUS_MISSION2 = "stStatusMission2";
    static constexpr std::string_view ST_STATUS_MISSION3 = "stStatusMission3";
    static constexpr std::string_view ST_NUMBER_FINISH = "stNumberFinish";
    static constexpr std::string_view STRING_GET_GEM_DAILY = "stringGetGemDaily";
    static constexpr std::string_view STRING_SAVE_DATA_ACHIEVEMENT = "stringSaveDataAchievement";
    // Five families start here, each with a Normal, Hard and Hell key: enemy kills, finished
    // kills, cleared chapters, rank A and rank SS. That makes fifteen keys, and a new difficulty
    // would need one more in each family.
    static constexpr std::string_view STRING_NUMBER_KILL_ENEMY_NORMAL = "stringNumberKillEnemyNormal";
    static constexpr std::string_view STRING_NUMBER_KILL_ENEMY_HARD = "stringNumberKillEnemyHard";
    static constexpr std::string_view STRING_NUMBER_KILL_ENEMY_HELL = "stringNumberKillEnemyHell";
    static constexpr std::string_view STRING_NUMBER_FINISH_KILL_NORMAL = "stringNumberFinishKillNormal";
    static constexpr std::string_view STRING_NUMBER_FINISH_KILL_HARD = "stringNumberFinishKillHard";
    static constexpr std::string_view STRING_NUMBER_FINISH_KILL_HELL = "stringNumberFinishKillHell";
    static constexpr std::string_view STRING_NUMBER_CLEAR_CHAPTER_NORMAL = "stringNumberClearChapterNormal";
    static constexpr std::string_view STRING_NUMBER_CLEAR_CHAPTER_HARD = "stringNumberClearChapterHard";
    static constexpr std::string_view STRING_NUMBER_CLEAR_CHAPTER_HELL = "stringNumberClearChapterHell";
    static constexpr std::string_view STRING_NUMBER_RANK_A_NORMAL = "stringNumberRankANormal";
    static constexpr std::string_view STRING_NUMBER_RANK_A_HARD = "stringNumberRankAHard";
    static constexpr std::string_view STRING_NUMBER_RANK_A_HELL = "stringNumberRankAHell";
    static constexpr std::string_view STRING_NUMBER_RANK_SS_NORMAL = "stringNumberRankSSNormal";
    static constexpr std::string_view STRING_NUMBER_RANK_SS_HARD = "stringNumberRankSSHard";
    static constexpr std::string_view STRING_NUMBER_RANK_SS_HELL = "stringNumberRankSSHell";
    // The two totals carry no difficulty in their text, unlike the fifteen keys before them.
    static constexpr std::string_view STRING_NUMBER_TOTAL_FINISH = "stringNumberTotalFinish";
    static constexpr std::string_view STRING_NUMBER_TOTAL_RECEIVED = "stringNumberTotalReceived";

    // Settings, first-time flows and clocks.
    static constexpr std::string_view FIRST_GAME = "FirstGame";
    // Takes MUSIC_SOUND_ON or MUSIC_SOUND_OFF. Sound has a switch of its own, and the volumes are
    // separate entries, so switching music off need not touch the stored volume.
    static constexpr std::string_view STATE_MUSIC = "StateMusic";
    static constexpr std::string_view STATE_SOUND = "StateSound";
    static constexpr std::string_view VOLUME_MUSIC = "VolumeMusic";
    static constexpr std::string_view VOLUME_SOUND = "VolumeSound";
    static constexpr std::string_view STORY_GAME = "StoryGame";
    static constexpr std::string_view INTRO_GAME = "IntroGame";
    static constexpr std::string_view TUTORIAL_LEVEL1 = "TutorialLevel1";
    static constexpr std::string_view TUTORIAL_LEVEL2 = "TutorialLevel2";
    static constexpr std::string_view IS_SHOW_UPGRADE_TUTORIAL = "IsShowUpgradeTutorial";
    // The values for this key are NOT_GOOD, ITS_OK and LOVE_IT, with 0 for a player who has not
    // answered.
    static constexpr std::string_view STATE_RATING = "StateRating";
    // The text has "Popup" here but "PopUp" in the next key.
    static constexpr std::string_view FIRST_TIME_SHOW_POPUP_RATE = "FirstTimeShowPopupRate";
    static constexpr std::string_view NUMBER_SHOW_POP_UP_RATE = "NumberShowPopUpRate";
    // A complete key, although "SaveTimeClaimDailyCoin" in the shop group begins with the same
    // words.
    static constexpr std::string_view SAVE_TIME = "SaveTime";
    static constexpr std::string_view LAST_TIME_IN_SCENE_HOME = "LastTimeInSceneHome";

    // What "M_FacebookUserID" reads as before any login.
    static constexpr std::string_view FACEBOOK_USER_ID_UNKNOWN = "Unknown";
    // What "FirstGame" holds once the first-run seeding has been done.
    static constexpr std::string_view FIRST_GAME_DONE = "InGame";

    // "M_AlreadyHaveFriendsReward" followed by the friend count: the key of that friends reward.
    static std::string FriendsRewardKey(int friendCount);
};

}  // namespace sv
