/*
 * Reads the service settings from the shipped JSON file and then from an optional one in the data
 * folder. Problems are reported as text in `error` while loading carries on with what it has.
 */
#include "services/ServiceSettings.h"

#include <fstream>
#include <sstream>

#include "platform/RecordJson.h"
#include "platform/Resources.h"

namespace sv {

// The names here and in the settings below are the JSON keys, so they must match the files'
// spelling exactly.
void InAppHandler::Reflect(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("id", id);
    v.Field("InAppType", InAppType);
}

void ServiceSettings::Reflect(FieldVisitor& v) {
    v.Field("bannerId", bannerId);
    v.Field("interstitialId", interstitialId);
    v.Field("rewardedId", rewardedId);
    v.Field("rewardedInterstitialId", rewardedInterstitialId);
    v.Field("appOpenId", appOpenId);
    v.Field("secondGameId", secondGameId);
    v.Field("testMode", testMode);
    v.Field("devKey", devKey);
    v.Field("androidAppID", androidAppID);
    v.Field("iosAppID", iosAppID);
    v.Field("storePublicKey", storePublicKey);
    v.Field("storePageAndroid", storePageAndroid);
    v.Field("storePageApple", storePageApple);
    v.Field("catalogue", catalogue);
    v.Field("facebookFanpageID", facebookFanpageID);
    v.Field("facebookGroupID", facebookGroupID);
    v.Field("instagramUserName", instagramUserName);
    v.Field("twitterUserName", twitterUserName);
    v.Field("twitterID", twitterID);
    v.Field("webUrlBases", webUrlBases);
    v.Field("appUrlBases", appUrlBases);
}

ServiceSettings ServiceSettings::Load(Resources& resources, const std::string& dataDir, std::string& error) {
    ServiceSettings settings;
    if (auto shipped = resources.ReadText("Data/services.json")) {
        // FromJson returns a reason only on failure. Loading continues, so a local file can still
        // supply settings when the shipped one is missing or bad.
        if (auto why = RecordJson::FromJson(*shipped, settings)) error = "Data/services.json: " + *why;
    } else {
        error = "Data/services.json is missing";
    }
    if (dataDir.empty()) return settings;
    std::ifstream local(dataDir + "/services.json", std::ios::binary);
    // Having no local file is normal and is not reported.
    if (!local) return settings;
    std::ostringstream text;
    text << local.rdbuf();
    // A list read from the local file replaces the shipped one whole, as a record member does.
    ServiceSettings overlaid = settings;
    // Read into a copy, so a local file that fails partway cannot leave the shipped values half
    // replaced. Its message overwrites an earlier one; a success does not clear `error`.
    if (auto why = RecordJson::FromJson(text.str(), overlaid)) {
        error = "the data folder's services.json: " + *why;
        return settings;
    }
    return overlaid;
}

}  // namespace sv
