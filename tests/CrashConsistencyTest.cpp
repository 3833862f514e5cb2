// A player's session killed at random points: a child process earns coins and gems, buys
// potions and grenades for coins, wins levels (the mode's maximum level raised, coins rewarded),
// changes settings and caches a large table, all through the game's own store holders. A seeded
// generator picks the write to die in and a timer of a few microseconds lets the SIGKILL land
// inside it, or just after it. The store is then opened as the next start would open it: it must
// open, keep the file, and hold for every key either the last value whose write had returned or
// the value being written when the process died. Nothing torn, nothing lost that had been set.
//
// Each kill continues from the save the last one left, as a player restarting would. The number
// of kills is 60 here; STORMVALE_CRASH_KILLS asks for more (`make crash-soak`).
//
// A second session buys upgrade steps and early gun unlocks with coins, through the upgrade
// screen's own purchases. Whatever the kill point, the coins spent are exactly the price of the
// steps and unlocks the save shows, and every saved record carries the step its counter says.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "PurchaseTestSupport.h"
#include "TempFolder.h"
#include "core/CacheGame.h"
#include "core/DateTimeText.h"
#include "core/GunConfig.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "core/DataResources.h"
#include "core/SaveDataAmmo.h"
#include "core/SaveDataGun.h"
#include "core/SaveDataPlayer.h"
#include "core/ShopContext.h"
#include "core/StoreLifecycle.h"
#include "economy/GunFamilyUpgrades.h"
#include "economy/UpgradeManager.h"
#include "economy/UpgradeTables.h"
#include "economy/UpgradeUIManager.h"
#include "economy/ShopGrants.h"
#include "economy/SupportShop.h"
#include "economy/Wallet.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "core/AchievementContext.h"
#include "core/DailyGift.h"
#include "core/DailyMissionContext.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/RecordJson.h"
#include "platform/SaveFiles.h"
#include "rewards/Achievements.h"
#include "rewards/CommunityRules.h"
#include "rewards/DailyGiftRules.h"
#include "rewards/DailyMissions.h"
#include "rewards/FreeGiftRules.h"
#include "rewards/LuckyWheelRules.h"
#include "rewards/RewardTime.h"

namespace sv {
namespace {

using testing_support::TempFolder;
using K = PlayerPrefContext;

// A stored value as text: "i 42", "f 0x1.8p+0" (exact), "s <length>:<hash>" (tables are long).
std::string IntText(int v) { return "i " + std::to_string(v); }
std::string FloatText(float v) {
    char text[40];
    std::snprintf(text, sizeof text, "f %a", static_cast<double>(v));
    return text;
}
std::string StringText(const std::string& v) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : v) h = (h ^ c) * 0x100000001B3ull;
    char text[48];
    std::snprintf(text, sizeof text, "s %zu:%016llx", v.size(), static_cast<unsigned long long>(h));
    return text;
}

// What the file holds under a key, read the way its kind says; nullopt when the key is missing.
std::optional<std::string> Stored(const PreferenceStore& store, const std::string& key, char kind) {
    if (!store.HasKey(key)) return std::nullopt;
    switch (kind) {
        case 'i': {
            // Two fallbacks: a value of another kind reads as whichever is asked for.
            const int a = store.GetInt(key, -7), b = store.GetInt(key, -8);
            return a == b ? IntText(a) : "wrong kind";
        }
        case 'f': {
            const float a = store.GetFloat(key, -7.0f), b = store.GetFloat(key, -8.0f);
            return a == b ? FloatText(a) : "wrong kind";
        }
        default: {
            const std::string a = store.GetString(key, "\x01"), b = store.GetString(key, "\x02");
            return a == b ? StringText(a) : "wrong kind";
        }
    }
}

// ---------------------------------------------------------------- the child's session

constexpr int kSessionSteps = 300;
constexpr int kCoinsPerPotions = 150;   // three potions
constexpr int kCoinsPerGrenades = 120;  // three grenades

int g_report = -1;

void Report(const std::string& line) {
    // One write per line, well under the pipe's atomic size: a kill cannot tear a report.
    const std::string text = line + "\n";
    if (write(g_report, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(20);
}

void KillNow(int) { kill(getpid(), SIGKILL); }

void ArmKill(int microseconds) {
    if (microseconds <= 0) KillNow(0);
    struct sigaction action {};
    action.sa_handler = KillNow;
    sigaction(SIGALRM, &action, nullptr);
    itimerval timer{};
    timer.it_value.tv_usec = microseconds;
    setitimer(ITIMER_REAL, &timer, nullptr);
}

// One write of the session: announced, made through the game's code, confirmed, then checked
// against what the child expected the game to write.
class Session {
public:
    Session(PreferenceStore& store, std::mt19937& random) : store_(store), random_(random) {}

    template <class Write>
    void Step(char kind, std::string_view key, const std::string& expected, Write write) {
        Report(std::string("P ") + kind + " " + std::string(key) + " " + expected);
        write();
        Report("C");
        if (Stored(store_, std::string(key), kind) != expected) _exit(30);  // the game wrote something else
    }

    void RunOne() {
        const int coins = CacheGame::GetTotalCoins();
        switch (Pick(0, 9)) {
            case 0:
            case 1: {
                const int earned = Pick(1, 250);
                Step('i', K::TOTAL_COIN, IntText(coins + earned), [&] { CacheGame::SaveCoin(coins + earned); });
                break;
            }
            case 2: {
                const int gems = CacheGame::GetTotalGems() + Pick(1, 20);
                Step('i', K::TOTAL_GEM, IntText(gems), [&] { CacheGame::SaveGem(gems); });
                break;
            }
            case 3:
            case 4: {
                // A purchase is two writes, as the shop makes it: the price, then the items.
                const bool potions = Pick(0, 1) == 0;
                const int price = potions ? kCoinsPerPotions : kCoinsPerGrenades;
                if (coins < price) break;
                Step('i', K::TOTAL_COIN, IntText(coins - price), [&] { CacheGame::SaveCoin(coins - price); });
                const std::string_view key = potions ? K::TOTAL_HP : K::TOTAL_GRENADE;
                const int owned = StoreAccess::GetInt(key) + 3;
                Step('i', key, IntText(owned), [&] {
                    if (potions) CacheGame::AddHealPotion(3);
                    else CacheGame::AddGrenade(3);
                });
                break;
            }
            case 5:
            case 6: {
                // A level won: the mode's maximum level goes up by one, then the reward is paid.
                GameContext::numHard = Pick(GameContext::NORMAL, GameContext::HELL);
                // One past the last level is as far as a maximum goes.
                const int next = std::min(std::max(1, CacheGame::GetMaxLevel3Difficult()) + 1, GameContext::MAX_LEVEL + 1);
                const std::string_view key = GameContext::numHard == GameContext::NORMAL ? K::NORMAL_MAX_LEVEL
                                             : GameContext::numHard == GameContext::HARD ? K::HARD_MAX_LEVEL
                                                                                         : K::HELL_MAX_LEVEL;
                Step('i', key, IntText(next), [&] { StoreLifecycle::AdvanceMaxLevel(next); });
                const int reward = 100 + Pick(0, 400);
                const int now = CacheGame::GetTotalCoins();
                Step('i', K::TOTAL_COIN, IntText(now + reward), [&] { CacheGame::SaveCoin(now + reward); });
                break;
            }
            case 7: {
                const float volume = static_cast<float>(Pick(0, 100)) / 100.0f;
                Step('f', K::VOLUME_MUSIC, FloatText(volume), [&] { StoreAccess::SetFloat(K::VOLUME_MUSIC, volume); });
                break;
            }
            case 8: {
                const int gun = std::array{GameContext::GUN_S, GameContext::GUN_F, GameContext::GUN_C}[Pick(0, 2)];
                const std::string_view key = gun == GameContext::GUN_S ? K::GUN_S_UNLOCK
                                             : gun == GameContext::GUN_F ? K::GUN_F_UNLOCK
                                                                         : K::GUN_C_UNLOCK;
                Step('i', key, IntText(1), [&] { CacheGame::SetStateUnlockGun(gun); });
                break;
            }
            default: {
                // A cached design table: long enough to span several pages of the file.
                std::string table(static_cast<std::size_t>(Pick(200, 20000)), ' ');
                const int salt = Pick(0, 1 << 20);
                for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char>('0' + (i * 7 + salt) % 10);
                Step('s', K::GUN_DATA, StringText(table), [&] { StoreAccess::SetString(K::GUN_DATA, table); });
                break;
            }
        }
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    PreferenceStore& store_;
    std::mt19937& random_;
};

[[noreturn]] void RunChild(const std::string& dir, unsigned seed, int report) {
    g_report = report;
    Log::SetStderrEnabled(false);
    std::mt19937 random(seed);
    // The write to die in (-1: while the store opens) and how far into it.
    const int dieAt = std::uniform_int_distribution<int>(-1, kSessionSteps - 1)(random);
    const int delay = std::uniform_int_distribution<int>(0, 120)(random);
    if (dieAt < 0) ArmKill(delay);
    PreferenceStore store(dir);
    if (!store.IsPersistent()) _exit(40);
    PreferenceStore::SetActive(&store);
    Session session(store, random);
    for (int step = 0; step < kSessionSteps; ++step) {
        if (step == dieAt) ArmKill(delay);
        session.RunOne();
    }
    KillNow(0);
    _exit(41);  // not reached
}

// ---------------------------------------------------------------- the parent

struct Written {
    char kind = 'i';
    std::string value;
};

class CrashConsistencyTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override {
        PreferenceStore::SetActive(nullptr);
        Log::SetStderrEnabled(true);
    }

    int Kills() const {
        const char* asked = std::getenv("STORMVALE_CRASH_KILLS");
        const int n = asked ? std::atoi(asked) : 0;
        return n > 0 ? n : 60;
    }

    // Runs one session until it is killed; returns the writes that returned, and the one that
    // was under way, in order.
    ::testing::AssertionResult KillOnce(unsigned seed, std::vector<std::pair<std::string, Written>>& done,
                                        std::optional<std::pair<std::string, Written>>& underWay) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return ::testing::AssertionFailure() << "pipe: " << std::strerror(errno);
        const pid_t child = fork();
        if (child < 0) return ::testing::AssertionFailure() << "fork: " << std::strerror(errno);
        if (child == 0) {
            close(pipeEnds[0]);
            RunChild(folder.path(), seed, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        std::string text;
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
            if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR) break;
        }
        close(pipeEnds[0]);
        int status = 0;
        if (waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "waitpid failed";
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            return ::testing::AssertionFailure() << "the session ended by itself, status " << status
                                                 << (WIFEXITED(status) ? " exit " + std::to_string(WEXITSTATUS(status)) : "");
        }
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            if (end == std::string::npos) return ::testing::AssertionFailure() << "a report line was torn";
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            if (line == "C") {
                if (!underWay) return ::testing::AssertionFailure() << "a write confirmed twice";
                done.push_back(*underWay);
                underWay.reset();
            } else if (line.size() > 4 && line[0] == 'P') {
                // "P <kind> <key> <kind> <value>"
                const std::size_t keyEnd = line.find(' ', 4);
                Written w;
                w.kind = line[2];
                w.value = line.substr(keyEnd + 1);
                underWay = std::make_pair(line.substr(4, keyEnd - 4), w);
            } else {
                return ::testing::AssertionFailure() << "unreadable report: " << line;
            }
        }
        return ::testing::AssertionSuccess();
    }

    TempFolder folder;
};

TEST_F(CrashConsistencyTest, EveryValueSurvivesAKillAtAnyPoint) {
    // What the save held after the last restart, key by key.
    std::map<std::string, Written> saved;
    std::mt19937 seeds(20261223);
    std::size_t writes = 0, inFlightKept = 0, inFlightLost = 0;
    const int kills = Kills();
    for (int kill = 0; kill < kills; ++kill) {
        const unsigned seed = seeds();
        std::vector<std::pair<std::string, Written>> done;
        std::optional<std::pair<std::string, Written>> underWay;
        ASSERT_TRUE(KillOnce(seed, done, underWay)) << "kill " << kill << ", seed " << seed;
        writes += done.size();

        std::map<std::string, Written> expected = saved;
        for (const auto& [key, w] : done) expected[key] = w;

        // The next start: the store opens, keeps its file, and reads.
        PreferenceStore store(folder.path());
        ASSERT_TRUE(store.IsPersistent()) << "kill " << kill << ", seed " << seed;
        for (const std::string& name : folder.Entries()) {
            ASSERT_EQ(name.find("corrupt"), std::string::npos)
                << "kill " << kill << ", seed " << seed << ": the save was set aside as " << name;
        }
        std::map<std::string, Written> keys = expected;
        if (underWay) keys.emplace(underWay->first, underWay->second);
        for (const auto& [key, w] : keys) {
            const std::optional<std::string> now = Stored(store, key, w.kind);
            auto before = expected.find(key);
            const std::optional<std::string> kept =
                before == expected.end() ? std::nullopt : std::optional<std::string>(before->second.value);
            const bool isUnderWay = underWay && underWay->first == key;
            if (isUnderWay && now == underWay->second.value) {
                if (kept != now) ++inFlightKept;
                expected[key] = underWay->second;
                continue;
            }
            if (isUnderWay) ++inFlightLost;
            ASSERT_EQ(now, kept) << "kill " << kill << ", seed " << seed << ": \"" << key << "\" holds "
                                 << now.value_or("nothing") << ", the last value set was " << kept.value_or("nothing")
                                 << (isUnderWay ? " and " + underWay->second.value + " was being written" : "");
        }
        saved = expected;
    }
    // The kills did land in the session, before, during and after writes.
    EXPECT_GT(writes, static_cast<std::size_t>(kills));
    EXPECT_GT(inFlightKept + inFlightLost, 0u);
    EXPECT_FALSE(saved.empty());
    std::printf("[ crash    ] %d kills, %zu writes confirmed, the write under way kept %zu times, lost %zu times\n",
                kills, writes, inFlightKept, inFlightLost);
}

// ---------------------------------------------------------------- upgrades and unlocks

constexpr int kStartCoins = 10000000;
constexpr int kUpgradeSteps = 120;
constexpr std::array kBaseGuns{GameContext::GUN_M, GameContext::GUN_H, GameContext::GUN_S, GameContext::GUN_F,
                               GameContext::GUN_L, GameContext::GUN_C};
constexpr std::array kCharacters{1, 2, 3};

template <class Rows>
int PriceUpTo(const Rows& rows, int level) {
    int sum = 0;
    for (int k = 1; k <= level && k < static_cast<int>(rows.size()); ++k) sum += rows[static_cast<std::size_t>(k)].Price;
    return sum;
}

int StoredLevel(std::string_view key, int max) { return std::clamp(StoreAccess::GetInt(key), 0, max); }

// What the save says was bought, priced from the tables.
int SpentOnWhatTheSaveHolds() {
    int spent = 0;
    const AmmoUpgradeContainer ammo = UpgradeTables::AmmoSteps();
    for (int gun : kBaseGuns) {
        spent += PriceUpTo(UpgradeTables::GunSteps(gun).listGunUpgrade, GunFamilyUpgrades::DamageLevel(gun));
        if (gun != GameContext::GUN_M) spent += PriceUpTo(ammo.listAmmoUpgrade, GunFamilyUpgrades::AmmoLevel(gun));
        if (gun != GameContext::GUN_M && CacheGame::GetStateUnlockGun(gun)) spent += ShopContext::PriceCoinUnlockGun(gun);
    }
    const HPPlayerUpgradeContainer hp = UpgradeTables::HPSteps();
    for (int c : kCharacters) {
        spent += PriceUpTo(hp.hpCharacterUpgrade, StoredLevel(UpgradeManager::HPCounter(c), 10));
        spent += PriceUpTo(UpgradeTables::SkillSteps(c).listDataSkill, StoredLevel(UpgradeManager::SkillCounter(c), 5));
    }
    return spent;
}

// Every purchase the session can make now, as (price, what it writes).
struct Purchase {
    int price;
    std::function<void()> grant;
};

std::vector<Purchase> PurchasesOnOffer() {
    std::vector<Purchase> offer;
    const AmmoUpgradeContainer ammo = UpgradeTables::AmmoSteps();
    for (int gun : kBaseGuns) {
        const int damage = GunFamilyUpgrades::DamageLevel(gun);
        if (damage < 10) {
            offer.push_back({UpgradeTables::GunSteps(gun).listGunUpgrade[static_cast<std::size_t>(damage + 1)].Price,
                             [gun, damage] { GunFamilyUpgrades::SetDamageLevel(gun, damage + 1); }});
        }
        if (gun == GameContext::GUN_M) continue;
        const int rounds = GunFamilyUpgrades::AmmoLevel(gun);
        if (rounds < 10) {
            offer.push_back({ammo.listAmmoUpgrade[static_cast<std::size_t>(rounds + 1)].Price,
                             [gun, rounds] { GunFamilyUpgrades::SetAmmoLevel(gun, rounds + 1); }});
        }
        if (!CacheGame::GetStateUnlockGun(gun)) offer.push_back({-gun, {}});  // an early unlock, bought below
    }
    const HPPlayerUpgradeContainer hp = UpgradeTables::HPSteps();
    for (int c : kCharacters) {
        const int health = StoredLevel(UpgradeManager::HPCounter(c), 10);
        if (health < 10) {
            offer.push_back({hp.hpCharacterUpgrade[static_cast<std::size_t>(health + 1)].Price,
                             [c, health] { UpgradeManager::WriteHPLevel(c, health + 1); }});
        }
        const int skill = StoredLevel(UpgradeManager::SkillCounter(c), 5);
        if (skill < 5) {
            offer.push_back({UpgradeTables::SkillSteps(c).listDataSkill[static_cast<std::size_t>(skill + 1)].Price,
                             [c, skill] { UpgradeManager::WriteSkillLevel(c, skill + 1); }});
        }
    }
    return offer;
}

// Everything back to the start in one transaction, so a long soak keeps finding things to buy.
void StartOver(PreferenceStore& store) {
    PreferenceStore::Transaction all(store);
    store.SetInt(K::TOTAL_COIN, kStartCoins);
    for (int gun : kBaseGuns) {
        GunFamilyUpgrades::SetDamageLevel(gun, 0);
        GunFamilyUpgrades::SetAmmoLevel(gun, 0);
        if (gun != GameContext::GUN_M) store.SetInt(GunFamilyUpgrades::Of(gun)->unlockFlag, 0);
    }
    for (int c : kCharacters) {
        UpgradeManager::WriteHPLevel(c, 0);
        UpgradeManager::WriteSkillLevel(c, 0);
    }
}

[[noreturn]] void RunUpgradeChild(const std::string& dir, unsigned seed) {
    Log::SetStderrEnabled(false);
    std::mt19937 random(seed);
    const int dieAt = std::uniform_int_distribution<int>(-1, kUpgradeSteps - 1)(random);
    const int delay = std::uniform_int_distribution<int>(0, 400)(random);
    Resources resources(STORMVALE_RESOURCES);
    DataResources::Use(&resources);
    if (dieAt < 0) ArmKill(delay);
    PreferenceStore store(dir);
    if (!store.IsPersistent()) _exit(40);
    PreferenceStore::SetActive(&store);
    Wallet wallet(&store);
    for (int step = 0; step < kUpgradeSteps; ++step) {
        if (step == dieAt) ArmKill(delay);
        std::vector<Purchase> offer = PurchasesOnOffer();
        if (offer.empty()) {
            StartOver(store);
            continue;
        }
        Purchase& p = offer[std::uniform_int_distribution<std::size_t>(0, offer.size() - 1)(random)];
        if (p.price < 0) {
            const int gun = -p.price;
            UpgradeUIManager::BuyEarlyUnlock(wallet, gun, ShopContext::PriceCoinUnlockGun(gun));
        } else {
            wallet.MinusCoin(p.price, p.grant);
        }
    }
    KillNow(0);
    _exit(41);
}

TEST_F(CrashConsistencyTest, NoKillLeavesCoinsSpentWithoutTheStepOrTheStepWithoutTheCoins) {
    Resources resources(STORMVALE_RESOURCES);
    {
        PreferenceStore seed(folder.path());
        seed.SetInt(K::TOTAL_COIN, kStartCoins);
    }
    std::mt19937 seeds(20261225);
    const int kills = std::max(20, Kills() / 2);
    int bought = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const unsigned seed = seeds();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunUpgradeChild(folder.path(), seed);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << kill << ": the session ended by itself, status " << status;

        PreferenceStore store(folder.path());
        ASSERT_TRUE(store.IsPersistent()) << "kill " << kill << ", seed " << seed;
        PreferenceStore::SetActive(&store);
        DataResources::Use(&resources);
        const int spent = SpentOnWhatTheSaveHolds();
        ASSERT_EQ(store.GetInt(K::TOTAL_COIN), kStartCoins - spent) << "kill " << kill << ", seed " << seed;
        bought += spent > 0 ? 1 : 0;
        // The effects went with their counters.
        for (const Gun& g : SaveDataGun::LoadGunsData().guns) {
            const auto* family = GunFamilyUpgrades::Of(g.GunID);
            if (!family || family->baseID != g.GunID) continue;
            const int level = GunFamilyUpgrades::DamageLevel(g.GunID);
            ASSERT_EQ(g.DamageBullet, UpgradeTables::GunSteps(g.GunID).listGunUpgrade[static_cast<std::size_t>(level)].DamageBullet)
                << "kill " << kill << ", gun " << g.GunID << " at damage step " << level;
        }
        const AmmoUpgradeContainer ammo = UpgradeTables::AmmoSteps();
        for (const AmmoData& a : SaveDataAmmo::LoadAmmoDataFromPlayerPref().ammos) {
            const auto* family = GunFamilyUpgrades::Of(a.GunID);
            if (!family || family->baseID != a.GunID) continue;
            const int level = GunFamilyUpgrades::AmmoLevel(a.GunID);
            const float percent = static_cast<float>(ammo.listAmmoUpgrade[static_cast<std::size_t>(level)].PercentIncrease);
            ASSERT_EQ(a.CurrentAmmo, GunFamilyUpgrades::NumberAmmoIncreased(a.BaseAmmo, percent))
                << "kill " << kill << ", gun " << a.GunID << " at ammunition step " << level;
        }
        const HPPlayerUpgradeContainer hp = UpgradeTables::HPSteps();
        const DataBaseCharacter bases = UpgradeTables::BaseCharacters();
        for (const PlayerData& p : SaveDataPlayer::LoadPlayerData().players) {
            const int level = StoredLevel(UpgradeManager::HPCounter(p.PlayerID), 10);
            for (const BasePlayerData& b : bases.basePlayers) {
                if (b.PlayerID != p.PlayerID) continue;
                const float percent = static_cast<float>(hp.hpCharacterUpgrade[static_cast<std::size_t>(level)].PercentIncrease);
                ASSERT_FLOAT_EQ(p.Health, UpgradeManager::NumberHPIncreased(b.BaseHealth, percent))
                    << "kill " << kill << ", character " << p.PlayerID << " at health step " << level;
            }
        }
        PreferenceStore::SetActive(nullptr);
        DataResources::Use(nullptr);
    }
    EXPECT_GT(bought, 0) << "the sessions bought nothing before they were killed";
}

// ---------------------------------------------------------------- refills and shop grants

// A session of purchases, each one transaction of the save that also writes a ledger of what the
// balances and the rounds must then be: a refill (coins for rounds), a coin pack (gems for
// coins), a starter offer and a daily coin chest as the store grants them (coins, gems, flags,
// a flag with its stamp). Killed anywhere, the save must agree with its own ledger: never coins
// spent without the rounds, never the item without the price, never a flag without its stamp.
constexpr std::string_view kLedgerCoins = "LedgerCoins";
constexpr std::string_view kLedgerGems = "LedgerGems";
constexpr std::string_view kLedgerRounds = "LedgerRounds";

void WriteLedger(PreferenceStore& store) {
    store.SetInt(kLedgerCoins, store.GetInt(K::TOTAL_COIN));
    store.SetInt(kLedgerGems, store.GetInt(K::TOTAL_GEM));
    store.SetInt(kLedgerRounds, store.GetInt(K::CURRENT_AMMOR_GUN_S));
}

[[noreturn]] void RunPurchases(const std::string& dir, unsigned seed) {
    Log::SetStderrEnabled(false);
    std::mt19937 random(seed);
    PreferenceStore store(dir);
    if (!store.IsPersistent()) _exit(40);
    PreferenceStore::SetActive(&store);
    GunConfig::S_Ammo = 100;
    GameContext::isUnlockGunSPlus = false;
    Wallet wallet(&store);
    const std::int64_t now = DateTimeText::NowLocalTicks();
    ArmKill(std::uniform_int_distribution<int>(200, 40000)(random));
    for (;;) {
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0: {  // play spends rounds
                PreferenceStore::Transaction spent(store);
                store.SetInt(K::CURRENT_AMMOR_GUN_S, std::uniform_int_distribution<int>(0, 99)(random));
                WriteLedger(store);
                break;
            }
            case 1: {
                const int rounds = store.GetInt(K::CURRENT_AMMOR_GUN_S);
                const int price = SupportShop::RefillPrice(3, 100, rounds);
                SupportShop::RefillGun(wallet, store, GameContext::GUN_S, price, rounds, [&](int) { WriteLedger(store); });
                break;
            }
            case 2:
                wallet.MinusGem(100, [&] {
                    wallet.AddCoin(5000);
                    WriteLedger(store);
                });
                break;
            case 3: {
                PreferenceStore::Transaction delivered(store);
                ShopGrants::GrantStoreProduct(store, ShopGrants::StarterOfferCoinPouch, false, now);
                WriteLedger(store);
                break;
            }
            default: {
                {
                    PreferenceStore::Transaction expired(store);
                    store.SetInt(K::DAILY_COINS_CHEST, 0);
                    store.SetString(K::SAVE_DAY_BUY_DAILY_COIN, "");
                }
                PreferenceStore::Transaction delivered(store);
                ShopGrants::GrantStoreProduct(store, ShopGrants::DailyCoinChest, false, now);
                break;
            }
        }
    }
}

TEST_F(CrashConsistencyTest, RefillsAndShopGrantsLandWholeOrNotAtAll) {
    std::mt19937 seeds(20261225);
    for (int kill = 0; kill < 24; ++kill) {
        const unsigned seed = seeds();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunPurchases(folder.path(), seed);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill << ", status " << status;

        PreferenceStore store(folder.path());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt(K::TOTAL_COIN), store.GetInt(kLedgerCoins)) << "kill " << kill << ", seed " << seed;
        EXPECT_EQ(store.GetInt(K::TOTAL_GEM), store.GetInt(kLedgerGems)) << "kill " << kill << ", seed " << seed;
        EXPECT_EQ(store.GetInt(K::CURRENT_AMMOR_GUN_S), store.GetInt(kLedgerRounds)) << "kill " << kill << ", seed " << seed;
        const bool flag = store.GetInt(K::DAILY_COINS_CHEST) == 1;
        EXPECT_EQ(flag, !store.GetString(K::SAVE_DAY_BUY_DAILY_COIN).empty()) << "kill " << kill << ": a flag without its stamp";
    }
    PreferenceStore store(folder.path());
    EXPECT_GT(store.GetInt(K::TOTAL_COIN), 0) << "the kills landed after purchases had been made";
}

// ---------------------------------------------------------------- purchases

// The gem bag bought in a child that dies where it is given: `armMicroseconds` below 0 kills it
// right after the grant committed and before the store hears "complete"; otherwise a timer
// fires somewhere in the purchase.
// The timer is armed as purchase `armAt` starts, so the purchases before it have run whole
// however slow the machine is.
[[noreturn]] void BuyAndDie(const std::string& folder, int armMicroseconds, int armAt = 0) {
    Log::SetStderrEnabled(false);
    testing_support::PurchaseRig rig(folder);
    rig.Ready();
    if (armMicroseconds < 0) rig.grants.afterCommit = [] { KillNow(0); };
    for (int i = 0; i < 4; ++i) {
        if (armMicroseconds >= 0 && i == armAt) ArmKill(armMicroseconds);
        rig.manager->BuyInApp(3);
        rig.Pump(0.6);
    }
    _exit(0);
}

// The next start: the store hands over what it still holds; after it, nothing is held.
int GemsAfterRestart(const std::string& folder, int& issued) {
    testing_support::PurchaseRig rig(folder);
    rig.Ready();
    rig.Pump();
    LocalStore::Data data;
    rig.files.Load("store-standin.json", data);
    issued = data.nextTransaction - 1;
    EXPECT_TRUE(data.held.empty()) << data.held.size() << " purchases still held after the restart";
    return rig.Gems();
}

TEST_F(CrashConsistencyTest, APurchaseKilledBetweenItsGrantAndCompleteIsGrantedExactlyOnce) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) BuyAndDie(folder.path(), -1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    int issued = 0;
    EXPECT_EQ(GemsAfterRestart(folder.path(), issued), 550);
    EXPECT_EQ(issued, 1);
    // And a further start pays nothing more.
    EXPECT_EQ(GemsAfterRestart(folder.path(), issued), 550);
}

TEST_F(CrashConsistencyTest, EveryPurchaseTheStoreIssuedIsPaidOnceWhereverTheKillLands) {
    std::mt19937 random(20261225);
    int lastIssued = 0;
    for (int round = 0; round < 12; ++round) {
        const int delay = std::uniform_int_distribution<int>(0, 1500)(random);
        const int armAt = std::uniform_int_distribution<int>(0, 3)(random);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) BuyAndDie(folder.path(), delay, armAt);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        int issued = 0;
        const int gems = GemsAfterRestart(folder.path(), issued);
        EXPECT_EQ(gems, 550 * issued) << "round " << round << ", kill after " << delay << " us";
        EXPECT_GE(issued, lastIssued);
        lastIssued = issued;
    }
    EXPECT_GT(lastIssued, 0);
}

}  // namespace
}  // namespace sv

// ---------------------------------------------------------------- rewards

namespace sv {
namespace {

// A reward and what marks it as taken change together: a child takes rewards (mission and
// achievement claims, free and paid wheel spins, free and daily gifts, the share) and is killed
// inside one; on the next start the mark and the balance are either both as before or both
// as after, so no kill point pays a reward twice or loses one.
struct Pair {
    char kind[2];
    std::string key[2], before[2], after[2];
};

std::optional<std::string> Now(const PreferenceStore& store, char kind, const std::string& key) {
    return Stored(store, key, kind);
}

class RewardSession {
public:
    RewardSession(PreferenceStore& store, SaveFiles& files, std::mt19937& random)
        : store_(store), files_(files), random_(random), wallet_(&store),
          missions_(store, files, Records<DailyMission::DataDailyMission>("DailyMissions.json")),
          achievements_(store, files, Records<Achievement::DataAchivement>("Achievements.json")), wheel_(store),
          gift_(store), daily_(store, {{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}}), community_(store) {
        // Each start carries on from the day the last one reached, as a player's clock would.
        now_ += store.GetInt("CrashTestDays") * RewardTime::kTicksPerDay;
        Random dice(random());
        // Day 7 then pays its gems, so every daily gift moves the gem balance.
        store.SetInt(PlayerPrefContext::CHAR_GORDON_UNLOCK, 1);
        missions_.FirstFrame(now_, dice);
        achievements_.Start();
    }

    // Announces the pair, arms the kill when asked, takes the reward, confirms.
    template <class Take>
    void Reward(char kind0, const std::string& key0, char kind1, const std::string& key1, bool die, int delay, Take take) {
        const std::string b0 = Now(store_, kind0, key0).value_or("-"), b1 = Now(store_, kind1, key1).value_or("-");
        // The values after are known only once taken; a dry run on a copy would be another
        // code path, so the child reports them after the write and the parent reads "before"
        // against "after" from the confirmation line.
        Report("Q " + std::string(1, kind0) + " " + key0 + " " + b0 + "|" + std::string(1, kind1) + " " + key1 + " " + b1);
        if (die) ArmKill(delay);
        if (!take()) _exit(50 + feature_);  // the set-up did not make the reward due
        Report("C " + Now(store_, kind0, key0).value_or("-") + "|" + Now(store_, kind1, key1).value_or("-"));
    }

    void RunOne(bool die, int delay) {
        using K = PlayerPrefContext;
        const std::string coin(K::TOTAL_COIN), gem(K::TOTAL_GEM);
        switch (feature_ = Pick(0, 6)) {
            case 0: {
                // A mission ready to claim in slot 1: clearance, Normal, in today's set.
                Random dice(1);
                missions_.DailyMissionStart(now_, dice);
                store_.SetInt(DailyMissionContext::strIDMission1, DailyMissionContext::DAILY_MISSION_CLEARRANCE);
                store_.SetInt(DailyMissionContext::strNumberMission1, 0);
                store_.SetInt(DailyMissionContext::stStatusMission1, 0);
                store_.SetInt(DailyMissionContext::stNumberFinish, 0);
                missions_.DailyMissionStart(now_, dice);
                missions_.kind(DailyMissionContext::DAILY_MISSION_CLEARRANCE).Complete(files_, 0);
                Reward('i', DailyMissionContext::stStatusMission1, 'i', coin, die, delay,
                       [&] { return missions_.Claim(0, wallet_); });
                break;
            }
            case 1: {
                achievements_.AddAchievementRankingA(Pick(1, 15), GameContext::NORMAL);
                if (!achievements_.CanClaim(7)) break;
                Reward('i', AchievementContext::stringNumberTotalReceived, 'i', coin, die, delay,
                       [&] { return achievements_.Claim(7, wallet_); });
                break;
            }
            case 2: {
                Advance(2);
                wheel_.Start(now_, now_);
                Reward('i', LuckyWheelRules::kNumberFreeSpin, 'i', coin, die, delay, [&] {
                    PreferenceStore::Transaction together(store_);
                    wallet_.AddCoinOutGame(500);
                    return wheel_.UseFreeSpin(now_);
                });
                break;
            }
            case 3: {
                if (CacheGame::GetTotalGems() < 10) store_.SetInt(K::TOTAL_GEM, 50);
                Reward('i', gem, 'i', std::string(K::TOTAL_HP), die, delay, [&] {
                    PreferenceStore::Transaction together(store_);
                    wallet_.MinusGem(LuckyWheelRules::kGemPrice);
                    CacheGame::AddHealPotion(1);
                    return true;
                });
                break;
            }
            case 4: {
                Advance(2);
                gift_.Start(now_, now_);
                Reward('i', "NumberFreeGiff", 'i', coin, die, delay,
                       [&] { return gift_.Collect(now_, FreeGiftRules::Draw(Pick(0, 99)), wallet_); });
                break;
            }
            case 5: {
                Advance(1);
                Reward('s', DailyGift::stringDayEnd, 'i', gem, die, delay, [&] { return daily_.Collect(now_, wallet_) != 0; });
                break;
            }
            default: {
                Advance(1);
                community_.Start(now_, now_);
                Reward('s', "SaveCurrentSecondToShareFBTime", 'i', gem, die, delay,
                       [&] { return community_.RewardShare(now_, wallet_); });
                break;
            }
        }
    }

private:
    template <class T>
    static std::vector<T> Records(const std::string& file) {
        std::vector<T> records;
        FILE* f = std::fopen((std::string(STORMVALE_RESOURCES) + "/Rewards/" + file).c_str(), "rb");
        if (!f) _exit(32);
        std::string text;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
        if (RecordJson::ListFromJson(text, records)) _exit(33);
        return records;
    }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    void Advance(int days) {
        now_ += days * RewardTime::kTicksPerDay;
        store_.SetInt("CrashTestDays", store_.GetInt("CrashTestDays") + days);
    }

    PreferenceStore& store_;
    SaveFiles& files_;
    std::mt19937& random_;
    Wallet wallet_;
    DailyMissions missions_;
    Achievements achievements_;
    LuckyWheelRules wheel_;
    FreeGiftRules gift_;
    DailyGiftRules daily_;
    CommunityRules community_;
    std::int64_t now_ = Clock::FromCalendar(2027, 1, 5, 10, 0, 0);
    int feature_ = 0;
};

[[noreturn]] void RunRewardChild(const std::string& dir, unsigned seed, int report) {
    g_report = report;
    Log::SetStderrEnabled(false);
    std::mt19937 random(seed);
    constexpr int kSteps = 40;
    const int dieAt = std::uniform_int_distribution<int>(0, kSteps - 1)(random);
    const int delay = std::uniform_int_distribution<int>(0, 150)(random);
    PreferenceStore store(dir);
    if (!store.IsPersistent()) _exit(40);
    PreferenceStore::SetActive(&store);
    SaveFiles files(dir);
    RewardSession session(store, files, random);
    for (int step = 0; step < kSteps; ++step) session.RunOne(step >= dieAt, delay);
    KillNow(0);
    _exit(41);
}

TEST_F(CrashConsistencyTest, NoKillPointPaysARewardTwiceOrLosesOne) {
    std::mt19937 seeds(20261225);
    int checked = 0, kept = 0, lost = 0;
    for (int kill = 0; kill < Kills() / 2; ++kill) {
        const unsigned seed = seeds();
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            RunRewardChild(folder.path(), seed, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
            if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
            else if (errno != EINTR) break;
        }
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "seed " << seed << ": the session ended by itself, exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        // The last reward announced and whether it was confirmed.
        std::string last, confirmed;
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = text.substr(at, end - at);
            if (line.rfind("Q ", 0) == 0) {
                last = line.substr(2);
                confirmed.clear();
            } else if (line.rfind("C ", 0) == 0) {
                confirmed = line.substr(2);
            }
        }
        if (last.empty() || !confirmed.empty()) continue;  // killed outside a reward
        PreferenceStore store(folder.path());
        const std::size_t bar = last.find('|');
        std::string now[2];
        bool asBefore = true;
        for (int i = 0; i < 2; ++i) {
            const std::string part = i == 0 ? last.substr(0, bar) : last.substr(bar + 1);
            const std::size_t keyEnd = part.find(' ', 2);
            const std::string key = part.substr(2, keyEnd - 2), before = part.substr(keyEnd + 1);
            now[i] = Stored(store, key, part[0]).value_or("-");
            asBefore = asBefore && now[i] == before;
        }
        ++checked;
        if (asBefore) {
            ++lost;
            continue;
        }
        // Otherwise both moved: the mark of the reward and the balance it pays.
        ++kept;
        for (int i = 0; i < 2; ++i) {
            const std::string part = i == 0 ? last.substr(0, bar) : last.substr(bar + 1);
            EXPECT_NE(now[i], part.substr(part.find(' ', 2) + 1))
                << "seed " << seed << ": half a reward survived the kill: " << last << " now " << now[0] << "|" << now[1];
        }
    }
    EXPECT_GT(checked, 0);
    std::printf("[ crash    ] rewards: %d kills inside a reward, %d kept whole, %d undone whole\n", checked, kept, lost);
}

}  // namespace
}  // namespace sv
