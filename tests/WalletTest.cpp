// The wallet: the currency rules every screen pays through, the counters it tells, and a
// purchase that reaches the save whole or not at all when the program is killed inside it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "core/GameContext.h"
#include "economy/Wallet.h"
#include "economy/WalletListener.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace sv {
namespace {

using testing_support::TempFolder;

// Checks a Wallet against the balances in its PreferenceStore, the values its calls return and
// what a listener hears. In the fixture tests Heard is registered with the wallet and appends what
// each coin, gem or message callback is given, so whole sequences can be compared and cleared
// between cases. The purchase test forks children that buy from one save folder until SIGKILL ends
// them; after each death the parent opens that folder and checks that coins, items, stamps and
// count agree.
struct Heard : WalletListener {
    std::vector<std::string> said;
    std::vector<int> coins, gems, shortOf;
    int badges = 0;
    void OnCoinsChanged(int total) override { coins.push_back(total); }
    void OnGemsChanged(int total) override { gems.push_back(total); }
    void OnWalletMessage(std::string_view text) override { said.emplace_back(text); }
    void OnGemsShort(int price, bool) override { shortOf.push_back(price); }
    void OnUpgradeWarningsStale() override { ++badges; }
};

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        // The flag is static and outlives a test, and two tests here end with it true, so it is
        // reset before and after.
        GameContext::isGameScreen = false;
        wallet.AddListener(&heard);
    }
    void TearDown() override {
        GameContext::isGameScreen = false;
        Log::SetStderrEnabled(true);
    }
    // Declared before the wallet, which is given its address: members are destroyed in reverse
    // order, so the store outlives the wallet.
    PreferenceStore store;
    Wallet wallet{&store};
    Heard heard;
};

TEST_F(WalletTest, CreditsTellTheCountersAndSayWhatArrived) {
    wallet.AddCoin(50);
    wallet.AddCoinOutGame(25);
    wallet.AddGem(10);
    wallet.AddGemOutGame(5);
    EXPECT_EQ(store.GetInt("TotalCoin"), 75);
    EXPECT_EQ(store.GetInt("TotalGem"), 15);
    EXPECT_EQ(heard.coins, (std::vector<int>{50, 75}));
    EXPECT_EQ(heard.gems, (std::vector<int>{10, 15}));
    EXPECT_EQ(heard.said, (std::vector<std::string>{"Purchase Success, Number Coins + 50", "Purchase Success. Number Gems + 10"}));
    EXPECT_EQ(heard.badges, 2) << "coins outside a level refresh the upgrade badges";
    GameContext::isGameScreen = true;
    wallet.AddCoinOutGame(1);
    EXPECT_EQ(heard.badges, 2);

    // The plain sum would be 2147484000, 353 above the largest int, so the balance is expected to
    // stop at 2147483647.
    store.SetInt("TotalCoin", 2147483000);
    wallet.AddCoinOutGame(1000);
    EXPECT_EQ(wallet.Coins(), 2147483647) << "a large reward never wraps the balance";
}

TEST_F(WalletTest, SpendsPayOnlyWhatTheBalanceCovers) {
    const struct {
        int balance, price;
        bool pays;
        const char* said;  // "" when nothing is said
    } coinCases[] = {
        {0, 10, false, ""},            // an empty purse does nothing at all
        {-5, 10, false, ""},           // a negative balance counts as empty
        {9, 10, false, "Not Enough Coins"},
        {10, 10, true, ""},
        {11, 10, true, ""},
    };
    for (const auto& c : coinCases) {
        SCOPED_TRACE(std::to_string(c.balance) + " coins for " + std::to_string(c.price));
        store.SetInt("TotalCoin", c.balance);
        heard.said.clear();
        int granted = 0;
        // 9 coins for a price of 10 return false, grant nothing and stay 9; 10 for 10 pays, runs
        // the callback once and leaves 0.
        EXPECT_EQ(wallet.MinusCoin(c.price, [&] { ++granted; }), c.pays);
        EXPECT_EQ(granted, c.pays ? 1 : 0);
        EXPECT_EQ(store.GetInt("TotalCoin"), c.pays ? c.balance - c.price : c.balance);
        EXPECT_EQ(heard.said, *c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{});
    }

    for (const bool inLevel : {false, true}) {
        SCOPED_TRACE(inLevel ? "in a level" : "at home");
        GameContext::isGameScreen = inLevel;
        for (const int balance : {699, 700}) {
            store.SetInt("TotalGem", balance);
            heard.said.clear();
            heard.shortOf.clear();
            int granted = 0;
            EXPECT_EQ(wallet.MinusGem(700, [&] { ++granted; }), balance >= 700);
            EXPECT_EQ(store.GetInt("TotalGem"), balance >= 700 ? 0 : balance);
            EXPECT_EQ(granted, balance >= 700 ? 1 : 0);
            // Being short reports the price both in a level and at home, while the spoken line is
            // expected in a level alone.
            EXPECT_EQ(heard.shortOf, balance >= 700 ? std::vector<int>{} : std::vector<int>{700});
            const bool said = !heard.said.empty() && heard.said[0] == "Not Enough Gems";
            EXPECT_EQ(said, balance < 700 && inLevel);
        }
    }
    store.SetInt("TotalGem", 3);
    wallet.MinusGem(5);
    EXPECT_EQ(store.GetInt("TotalGem"), 0) << "the unconditional form takes the gems whatever the balance, down to 0";
    // Packs go by exact amount: 700 lies between two known sizes and still gets no name.
    EXPECT_EQ(Wallet::GemPackFor(200), "Gem shards");
    EXPECT_EQ(Wallet::GemPackFor(500), "Bag of Gems");
    EXPECT_EQ(Wallet::GemPackFor(1000), "Box of Gems");
    EXPECT_EQ(Wallet::GemPackFor(700), "");
}

TEST_F(WalletTest, AListenerThatLeftHearsNothing) {
    wallet.RemoveListener(&heard);
    wallet.AddCoin(5);
    EXPECT_TRUE(heard.coins.empty() && heard.said.empty());
    Wallet none(nullptr);  // no store: reads 0, changes dropped, no crash
    none.AddCoin(5);
    EXPECT_EQ(none.Coins(), 0);
    EXPECT_FALSE(none.MinusCoin(1, [] { ADD_FAILURE() << "paid from nothing"; }));
}

// ---------------------------------------------------------------- killed inside a purchase

constexpr int kPrice = 10;
// Pays for 10,000 purchases, shared by all rounds because the children use one save. If it ran
// out, MinusCoin would return false and the child would exit with 41 instead of dying by signal.
constexpr int kStartCoins = 100000;

// Runs as a signal handler, so it sticks to getpid and kill, which are async-signal-safe. SIGKILL
// cannot be caught, so no destructor or exit handler tidies up.
void KillNow(int) { kill(getpid(), SIGKILL); }

// Buys item after item, each a price, a flag and a stamp, until it is killed: by a timer that
// lands anywhere after the second purchase (inside SQLite's commit too), or on purpose between two writes of purchase
// `dieIn` at write `dieAt`.
[[noreturn]] void Shop(const std::string& dir, int delayMicros, int dieIn, int dieAt) {
    Log::SetStderrEnabled(false);
    PreferenceStore store(dir);
    if (!store.IsPersistent()) _exit(40);
    // Later children go on from the balance they find. Round 0 dies inside its first purchase and
    // the parent still expects 100000, so this write has to be saved by itself beforehand.
    if (!store.HasKey("TotalCoin")) store.SetInt("TotalCoin", kStartCoins);
    Wallet wallet(&store);
    for (int n = 0;; ++n) {
        // Armed only once two purchases have gone through, so however slow the build (a
        // sanitizer's, a busy machine's) every timed round ends with later purchases made.
        if (n == 2 && delayMicros >= 0) {
            struct sigaction action {};
            action.sa_handler = KillNow;
            sigaction(SIGALRM, &action, nullptr);
            itimerval timer{};
            // Must not be 0, which would disarm the timer, and must stay below 1,000,000; the
            // caller draws 1 to 3000. The zeroed interval makes it fire once.
            timer.it_value.tv_usec = delayMicros;
            setitimer(ITIMER_REAL, &timer, nullptr);
        }
        const int item = store.GetInt("Bought");
        // n counts this process's purchases, while item continues from the save. A dieIn of -1
        // never matches, which leaves timed rounds to the alarm.
        auto maybeDie = [&](int at) {
            if (n == dieIn && at == dieAt) raise(SIGKILL);
        };
        const bool paid = wallet.MinusCoin(kPrice, [&] {
            maybeDie(0);
            store.SetInt("Item" + std::to_string(item), 1);
            maybeDie(1);
            store.SetString("Stamp" + std::to_string(item), "bought " + std::to_string(item));
            maybeDie(2);
            store.SetInt("Bought", item + 1);
            maybeDie(3);
        });
        if (!paid) _exit(41);
    }
}

TEST(WalletPurchaseTest, AKillInsideAPurchaseNeverSpendsWithoutTheItemNorGivesItFree) {
    Log::SetStderrEnabled(false);
    TempFolder folder;
    std::mt19937 random(4242);
    int kills = 0, lastBought = 0;
    for (int round = 0; round < 48; ++round) {
        // The first rounds die on purpose at each point between the writes; the rest by timer.
        const bool onPurpose = round < 8;
        const int delay = onPurpose ? -1 : std::uniform_int_distribution<int>(1, 3000)(random);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // Shop never returns, so the child cannot fall through into the parent's checks below.
        if (child == 0) Shop(folder.path(), delay, onPurpose ? round % 2 : -1, round % 4);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the shop stopped by itself, status " << status;
        ++kills;

        // Opened after the child is reaped and closed at the end of the round, before the next
        // fork, so no child inherits an open SQLite connection.
        PreferenceStore store(folder.path());
        const int bought = store.GetInt("Bought");
        EXPECT_GE(bought, lastBought) << "round " << round << ": a confirmed purchase was lost";
        lastBought = bought;
        EXPECT_EQ(store.GetInt("TotalCoin"), kStartCoins - kPrice * bought) << "round " << round;
        // Goes one past the count: with 7 bought, items 0 to 6 must be there and item 7 must not,
        // which would expose a purchase saved in part.
        for (int i = 0; i <= bought; ++i) {
            const bool owned = i < bought;
            EXPECT_EQ(store.GetInt("Item" + std::to_string(i)), owned ? 1 : 0) << "round " << round << ", item " << i;
            EXPECT_EQ(store.GetString("Stamp" + std::to_string(i)), owned ? "bought " + std::to_string(i) : "")
                << "round " << round << ", item " << i;
        }
    }
    // The 40 timed rounds each complete two purchases before their timer is armed, so at least 80
    // are made against 48 kills.
    EXPECT_GT(lastBought, kills) << "the kills landed after many purchases, not only before the first";
}

}  // namespace
}  // namespace sv
