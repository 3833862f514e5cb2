#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/FieldVisitor.h"

namespace sv {

class Resources;

// One entry of the store catalogue, in the order the shop's positions use.
struct InAppHandler {
    enum class inApp { NonConsumable = 0, Consumable = 1 };
    std::string Name;
    std::string id;
    int InAppType = static_cast<int>(inApp::Consumable);
    void Reflect(FieldVisitor& v);
};

// Every id, key and address the outside services need: Resources/Data/services.json, with the
// data folder's own services.json laid over it (an install's keys stay out of the shipped
// files). Never logged: the attribution key and the store's key are secrets or pin trust.
struct ServiceSettings {
    // Primary ad network ad units, and the second network's game id.
    std::string bannerId, interstitialId, rewardedId, rewardedInterstitialId, appOpenId;
    std::string secondGameId;
    bool testMode = true;
    // Install attribution.
    std::string devKey, androidAppID, iosAppID;
    // The store: the key its receipts are checked with (hex Ed25519), and the game's pages.
    std::string storePublicKey;
    std::string storePageAndroid, storePageApple;
    std::vector<InAppHandler> catalogue;
    // Social pages: each link is its base followed by the account.
    std::string facebookFanpageID, facebookGroupID, instagramUserName, twitterUserName, twitterID;
    std::vector<std::string> webUrlBases, appUrlBases;  // LikeFB, JoinFBGroup, FollowInstagram, FollowTwitter

    void Reflect(FieldVisitor& v);

    // The shipped file, then the data folder's; a file that does not read is named in `error`
    // and leaves what was read before it.
    static ServiceSettings Load(Resources& resources, const std::string& dataDir, std::string& error);
};

}  // namespace sv
