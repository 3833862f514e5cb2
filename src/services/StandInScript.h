#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/FieldVisitor.h"

namespace sv {

// What one outside service's stand-in answers in a run (the --services file's entry for it).
// Each list is taken from the front, one entry per request of its kind; once a list runs out
// the service answers as it normally would.
struct StandInScript {
    // How the service starts: "ok", "late", "fail", "never" (store); "ok", "unsupported",
    // "fail" (second ad network).
    std::string start = "ok";
    std::vector<std::string> outcomes;  // purchases, ad showings, logins, attribution steps
    std::vector<std::string> loads;     // primary ads: answers to loads
    std::vector<std::string> shares;    // social
    std::vector<std::string> links;     // social: app links
    std::vector<std::string> messages;  // push: senders of messages that arrive after start
    std::vector<std::string> missing;   // store: product ids the store does not sell
    bool reachable = true;              // store: the device has a network connection
    bool threaded = false;              // callbacks come from a thread of the service's own
    float delay = -1.0f;                // seconds before each answer; below 0, the service's own

    void Reflect(FieldVisitor& v);
};

struct ServicesScript {
    StandInScript store, ads, secondAds, analytics, push, attribution, social;

    void Reflect(FieldVisitor& v);
    // Nothing, with the reason, when the file cannot be read or is not a script.
    static std::optional<ServicesScript> Load(const std::string& path, std::string& error);
};

}  // namespace sv
