// Real-money purchases end to end on the stand-in store: the catalogue and its dispatch, the
// receipt check, purchases delivered twice, late or after a restart, restores, and the presses
// that must do nothing.
#include <gtest/gtest.h>

#include "PurchaseTestSupport.h"
#include "TempFolder.h"
#include "shell/LocalizedData.h"
#include "platform/Log.h"
#include "platform/Signature.h"
#include "platform/UILabel.h"
#include "services/PurchaseReceipt.h"

namespace sv {
namespace {

using testing_support::PurchaseRig;
using testing_support::TempFolder;

// Only mutes the log around each test. The rig is built inside the tests themselves, because each
// needs its own store script or data folder.
class PurchasesTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }
    // The store uses up one outcome per purchase, in order. When the list has run out, purchases
    // go through normally, which the test of failed purchases relies on for its fourth press.
    static StandInScript Outcomes(std::vector<std::string> outcomes) {
        StandInScript s;
        s.outcomes = std::move(outcomes);
        return s;
    }
};

TEST_F(PurchasesTest, EachCatalogueIdIsGrantedByItsOwnPositionAndNoOther) {
    PurchaseRig rig;
    const auto& inApps = rig.manager->inApps;
    ASSERT_EQ(inApps.size(), 10u);
    const char* names[] = {"Remove Ads", "x2 Coin Reward", "Gem shards", "Bag of Gems", "Box of Gems",
                           "Chest of Gems", "Starter Coin Pouch", "Starter Offer Coin Pouch", "Starter Coins", "Daily Coin Chest"};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(inApps[k].Name, names[k]);
        // The grants double pays by position alone, so a product that moved within the list would
        // pay the wrong amount even with a correct id.
        EXPECT_EQ(rig.manager->InAppPurchaseManager_PurchaseSucessFull(inApps[k].id), k) << names[k];
    }
    // One-time products are non-consumable; the ones bought again are consumable.
    for (int k : {0, 6, 7, 8}) EXPECT_EQ(inApps[k].InAppType, 0) << k;
    for (int k : {1, 2, 3, 4, 5, 9}) EXPECT_EQ(inApps[k].InAppType, 1) << k;
    EXPECT_FALSE(rig.manager->InAppPurchaseManager_PurchaseSucessFull("stormvale.unknown"));
    EXPECT_FALSE(rig.manager->InAppPurchaseManager_PurchaseSucessFull(""));
}

TEST_F(PurchasesTest, ARepeatedIdIsRefusedWhenTheCatalogueIsBuiltSoOnePurchasePaysOnce) {
    PurchaseRig rig;
    std::vector<std::string> lines;
    Log::SetCapture([&](Log::Level, std::string_view l) { lines.emplace_back(l); });
    ServiceSettings s = testing_support::ShippedSettings();
    s.storePublicKey = rig.shop->PublicKey();
    // Gives the 2600-gem product the id of the 550-gem one. The earlier position has to keep the
    // id, so the purchase below may pay 550 but neither 2600 nor both.
    s.catalogue[5].id = s.catalogue[3].id;
    rig.manager->Configure(s);
    // Capturing ends here so that the last line kept is one written by `Configure`, not something
    // the store's start adds later.
    Log::SetCapture({});
    EXPECT_EQ(rig.manager->inApps[5].id, "");
    EXPECT_EQ(rig.manager->InAppPurchaseManager_PurchaseSucessFull(s.catalogue[3].id), 3);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("repeats the id"), std::string::npos);

    rig.Ready();
    rig.manager->BuyInApp(3);
    rig.Pump();
    ASSERT_EQ(rig.grants.calls.size(), 1u);
    EXPECT_EQ(rig.grants.calls[0].position, 3);
    EXPECT_EQ(rig.Gems(), 550);
}

// A receipt is granted only when the store's key signed exactly this text, it names this
// purchase, its state is "purchased" and its product is in the catalogue.
TEST_F(PurchasesTest, OnlyAnUntouchedReceiptOfAPaidCataloguePurchaseIsGranted) {
    PurchaseRig rig;
    auto key = Signature::Generate();
    ASSERT_TRUE(key);
    ServiceSettings s = testing_support::ShippedSettings();
    s.storePublicKey = key->publicKey;
    rig.manager->Configure(s);
    const std::string bag = s.catalogue[3].id;
    auto other = Signature::Generate();

    // A receipt is built from `product` and `state`, signed with `signedWith`, and then altered by
    // `afterSigning`, if there is one, so the signature no longer has to match what is handed
    // over.
    struct Case {
        const char* what;
        std::string product, state, signedWith;
        std::function<void(StorePurchase&)> afterSigning;
        bool granted;
    };
    const std::vector<Case> cases = {
        {"a paid purchase", bag, "purchased", key->secretKey, {}, true},
        {"signed with another key", bag, "purchased", other->secretKey, {}, false},
        {"receipt edited after signing",
         bag, "purchased", key->secretKey,
         [&](StorePurchase& p) {
             // The product is swapped in the receipt's text and, on the next line, in the purchase
             // as well. Both agree, so only the signature can give the change away.
             p.receipt.replace(p.receipt.find(bag), bag.size(), s.catalogue[5].id);
             p.productId = s.catalogue[5].id;
         },
         false},
        {"signature edited", bag, "purchased", key->secretKey, [](StorePurchase& p) { p.signature[0] = p.signature[0] == 'a' ? 'b' : 'a'; }, false},
        {"no signature", bag, "purchased", key->secretKey, [](StorePurchase& p) { p.signature.clear(); }, false},
        {"handed over for another product", bag, "purchased", key->secretKey, [&](StorePurchase& p) { p.productId = s.catalogue[4].id; }, false},
        {"handed over as another transaction", bag, "purchased", key->secretKey, [](StorePurchase& p) { p.transactionId += "9"; }, false},
        {"refunded", bag, "refunded", key->secretKey, {}, false},
        {"a product not in the catalogue", "stormvale.mega_pack", "purchased", key->secretKey, {}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        rig.grants.calls.clear();
        StorePurchase p;
        p.productId = c.product;
        // Each case has a transaction id of its own. With a shared one, later cases could be
        // turned away as already granted, and their receipts would not really be tested.
        p.transactionId = "X" + std::to_string(++n);
        PurchaseReceipt r{c.product, p.transactionId, c.state, "2027-01-05T10:00:00"};
        p.receipt = r.Text();
        p.signature = *Signature::Sign(p.receipt, c.signedWith);
        if (c.afterSigning) c.afterSigning(p);
        const auto answer = rig.manager->ProcessPurchase(p);
        EXPECT_EQ(!rig.grants.calls.empty(), c.granted) << c.what;
        // Nothing refused is closed: a real purchase under a wrong key is not thrown away.
        EXPECT_EQ(answer, c.granted ? StoreListener::PurchaseProcessingResult::Complete
                                    : StoreListener::PurchaseProcessingResult::Pending)
            << c.what;
    }
    // The calls are cleared for each case but the save is not, so this total covers the whole
    // table: only the first case has paid.
    EXPECT_EQ(rig.Gems(), 550);
}

TEST_F(PurchasesTest, TheGemBagPaysExactly550AndTheStoreHearsCompleteAfterTheGrant) {
    PurchaseRig rig;
    rig.Ready();
    rig.manager->Bag_of_Gems();
    rig.Pump();
    EXPECT_EQ(rig.Gems(), 550);
    EXPECT_EQ(rig.grants.shown, std::vector<int>{3});
    const auto& calls = rig.shop->calls();
    // Being the last call, the completion leaves nothing open with the store. Until it is sent,
    // the purchase remains the store's to hand over again.
    EXPECT_EQ(calls.back(), "Complete " + rig.manager->inApps[3].id);
    EXPECT_FALSE(rig.shop->HasAnswersWaiting());
}

TEST_F(PurchasesTest, PressesOfflineDoNothingAndTheFirstPressBeforeTheStoreIsReadyOnlyWakesIt) {
    {
        StandInScript offline;
        offline.reachable = false;
        PurchaseRig rig({}, offline);
        rig.Pump(1.5);
        // Taken after the failed start has run its course, so any call added later must come from
        // one of the two presses.
        const std::size_t before = rig.shop->calls().size();
        rig.manager->BuyInApp(3);
        rig.manager->RestorePurchases();
        rig.Pump();
        EXPECT_EQ(rig.shop->calls().size(), before);
        EXPECT_TRUE(rig.grants.calls.empty());
        EXPECT_FALSE(rig.manager->OverlayShown());
    }
    {
        StandInScript late;
        late.start = "fail";
        PurchaseRig rig({}, late);
        rig.Pump(1.5);
        EXPECT_FALSE(rig.manager->IsInitialized());
        // The failed start leaves the store asleep: the press asks it again and buys nothing.
        rig.manager->BuyInApp(3);
        rig.Pump();
        // The last call is a new start and not a purchase: the press woke the store, but the wish
        // to buy was not kept for later.
        EXPECT_EQ(rig.shop->calls().back(), "Initialize 10 products");
        EXPECT_TRUE(rig.grants.calls.empty());
    }
    {
        StandInScript never;
        never.start = "late";
        PurchaseRig rig({}, never);
        rig.Pump(0.1);
        rig.manager->BuyInApp(3);  // before the store answers
        // Five seconds are enough for the late answer. The store becomes ready, yet the early
        // press still pays nothing; it takes the second press to get the 550 gems.
        rig.Pump(5.0);
        EXPECT_TRUE(rig.manager->IsInitialized());
        EXPECT_TRUE(rig.grants.calls.empty());
        rig.manager->BuyInApp(3);
        rig.Pump();
        EXPECT_EQ(rig.Gems(), 550);
    }
}

TEST_F(PurchasesTest, FailedPurchasesGrantNothingAndTheNextOneStillWorks) {
    PurchaseRig rig({}, Outcomes({"cancelled", "declined", "unavailable"}));
    rig.Ready();
    // Each press is pumped to its end before the next, so each one uses up one of the three
    // failures. A purchase left marked as running after a failure would block the press that
    // follows the loop.
    for (int i = 0; i < 3; ++i) {
        rig.manager->BuyInApp(3);
        rig.Pump();
    }
    EXPECT_TRUE(rig.grants.calls.empty());
    rig.manager->BuyInApp(3);
    rig.Pump();
    EXPECT_EQ(rig.Gems(), 550);
}

TEST_F(PurchasesTest, AProductTheStoreDoesNotSellIsNotBought) {
    StandInScript s;
    s.missing = {testing_support::ShippedSettings().catalogue[4].id};
    PurchaseRig rig({}, s);
    rig.Ready();
    rig.manager->BuyInApp(4);
    rig.Pump();
    EXPECT_TRUE(rig.grants.calls.empty());
    // The check is that the last call does not begin with "Purchase": the manager holds the press
    // back itself instead of letting the store refuse it.
    EXPECT_NE(rig.shop->calls().back().rfind("Purchase", 0), 0u);
}

TEST_F(PurchasesTest, APurchaseDeliveredTwiceIsGrantedOnce) {
    PurchaseRig rig({}, Outcomes({"twice"}));
    rig.Ready();
    rig.manager->BuyInApp(3);
    rig.Pump();
    EXPECT_EQ(rig.Gems(), 550);
    // The gem total alone would not show a second call that happened to pay nothing, so the number
    // of calls is checked too.
    EXPECT_EQ(rig.grants.calls.size(), 1u);
}

TEST_F(PurchasesTest, AGrantThatCannotBeAppliedStaysWithTheStoreAndIsGrantedWhenHandedOverAgain) {
    TempFolder folder;
    {
        PurchaseRig rig(folder.path());
        rig.grants.pending = true;
        rig.Ready();
        rig.manager->BuyInApp(3);
        rig.Pump();
        EXPECT_EQ(rig.Gems(), 0);
        // "T1" is the first transaction of this store. It must not be recorded as processed, or
        // the next start would take it for a repeat and the player would never get the gems.
        EXPECT_FALSE(rig.manager->Processed("T1"));
    }
    // The first rig has to be destroyed before this one is built. Both set the active clock and
    // preference store, and the destructor clears them, which would otherwise pull them away from
    // the second rig.
    PurchaseRig next(folder.path());
    next.Ready();
    next.Pump();
    EXPECT_EQ(next.Gems(), 550);
    EXPECT_EQ(next.grants.calls.size(), 1u);
}

TEST_F(PurchasesTest, APurchaseCompletedAtTheNextStartIsGrantedThen) {
    TempFolder folder;
    {
        PurchaseRig rig(folder.path(), Outcomes({"pending_restart"}));
        rig.Ready();
        rig.manager->BuyInApp(3);
        rig.Pump(3.0);
        EXPECT_EQ(rig.Gems(), 0);
    }
    PurchaseRig next(folder.path());
    next.Ready();
    // No extra pumping is needed: the purchase is handed over and granted while the store gets
    // ready.
    EXPECT_EQ(next.Gems(), 550);
}

TEST_F(PurchasesTest, APurchaseCompletedAfterASceneChangeIsGrantedThen) {
    PurchaseRig rig({}, Outcomes({"pending_scene"}));
    rig.Ready();
    rig.manager->BuyInApp(3);
    rig.Pump(2.0);
    EXPECT_EQ(rig.Gems(), 0);
    // Two seconds of frames did not release the purchase; only this call makes the store complete
    // it, and the next pump delivers it.
    rig.shop->OnSceneChanged();
    rig.Pump();
    EXPECT_EQ(rig.Gems(), 550);
}

// Restored, a one-time product gives back only what it unlocked; the currency it paid is not
// paid again, even after the player cleared the save.
TEST_F(PurchasesTest, ARestoreGivesBackEntitlementsAndNoCurrency) {
    TempFolder folder;
    {
        PurchaseRig rig(folder.path());
        rig.Ready();
        // Position 6 pays 1000 coins, and `removeAds` is position 0, which sets a flag. Together
        // they cover a product that pays currency and one that only unlocks something.
        rig.manager->Starter_Coin_Pouch();
        rig.manager->removeAds();
        rig.Pump();
        EXPECT_EQ(rig.store->GetInt("TotalCoin"), 1000);
        // Wipes the coins and the flag from the preference store. The record of granted
        // transactions is kept in the save files, so the manager can still tell the restored
        // purchases from new ones.
        rig.store->DeleteAll();  // the player clears the game's data
        rig.manager->RestorePurchases();
        rig.Pump();
        EXPECT_EQ(rig.store->GetInt("TotalCoin"), 0);
        EXPECT_EQ(rig.store->GetInt("RemoveAds"), 1);
        // Two purchases and two restores make four calls. The last two carry the redelivered mark,
        // on which the grants double holds back the 1000 coins but sets the flag again.
        ASSERT_EQ(rig.grants.calls.size(), 4u);
        EXPECT_TRUE(rig.grants.calls[2].redelivered);
        EXPECT_TRUE(rig.grants.calls[3].redelivered);
    }
    // On the next start, the record of what was granted survived the clearing.
    PurchaseRig next(folder.path());
    // Asked before a single frame has been stepped, so the record must already have been read
    // while the rig was being built.
    EXPECT_TRUE(next.manager->Processed("T1"));
    EXPECT_TRUE(next.manager->Processed("T2"));
}

TEST_F(PurchasesTest, PricesComeFromTheStoreOnceItIsReady) {
    PurchaseRig rig;
    // Before the store is ready there is no price to give, and callers have to cope with an empty
    // answer, as they do for the unknown name below.
    EXPECT_FALSE(rig.manager->LocalizedPrice("Starter Coin Pouch"));
    rig.Ready();
    EXPECT_EQ(rig.manager->LocalizedPrice("Starter Coin Pouch"), std::optional<std::string>("$0.99"));
    EXPECT_FALSE(rig.manager->LocalizedPrice("No Such Product"));
}

// A label up before the store has answered shows its printed price, then the store's once it
// answers, late or not, without the screen being opened again.
TEST_F(PurchasesTest, APriceLabelUpBeforeTheStoreAnswersShowsTheStorePriceOnceItDoes) {
    for (const char* start : {"ok", "late"}) {
        StandInScript script;
        script.start = start;
        PurchaseRig rig({}, script);
        GameObject& o = rig.world.CreateObject("StarterPrice");
        UILabel& label = o.AddComponent<UILabel>();
        o.AddComponent<LocalizedData>().product = LocalizedData::Product::StarterPack;
        rig.Pump(0.1);
        // The two texts differ only in where the dollar sign stands, which tells the printed price
        // from the store's. A tenth of a second is too short for either kind of start to have
        // answered.
        EXPECT_EQ(label.text(), "0.99$") << start;
        // The late start gets fifteen seconds. Nothing touches the label in the meantime, so the
        // change of text has to come from the component itself.
        rig.Pump(std::string(start) == "late" ? 15.0 : 1.0);
        ASSERT_TRUE(rig.manager->IsInitialized()) << start;
        EXPECT_EQ(label.text(), "$0.99") << start;
    }
}

TEST_F(PurchasesTest, StoreAnswersFromItsOwnThreadArriveOnTheGameThreadInOrder) {
    StandInScript threaded;
    threaded.threaded = true;
    PurchaseRig rig({}, threaded);
    rig.Ready();
    rig.manager->BuyInApp(3);
    // Pressed without a pump in between, so both purchases are under way at once and their answers
    // could overtake each other. Position 3 must still be granted first, and 550 + 200 makes the
    // 750 checked below.
    rig.manager->BuyInApp(2);
    rig.Pump();
    ASSERT_EQ(rig.grants.calls.size(), 2u);
    EXPECT_EQ(rig.grants.calls[0].position, 3);
    EXPECT_EQ(rig.grants.calls[1].position, 2);
    EXPECT_EQ(rig.Gems(), 750);
}

}  // namespace
}  // namespace sv
