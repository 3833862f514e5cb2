#include "services/StandInScript.h"

#include <fstream>
#include <sstream>

#include "platform/RecordJson.h"

namespace sv {

// These strings are the names used in the file, so renaming one breaks existing scripts.
void StandInScript::Reflect(FieldVisitor& v) {
    v.Field("start", start);
    v.Field("outcomes", outcomes);
    v.Field("loads", loads);
    v.Field("shares", shares);
    v.Field("links", links);
    v.Field("messages", messages);
    v.Field("missing", missing);
    v.Field("reachable", reachable);
    v.Field("threaded", threaded);
    v.Field("delay", delay);
}

void ServicesScript::Reflect(FieldVisitor& v) {
    v.Field("store", store);
    v.Field("ads", ads);
    v.Field("secondAds", secondAds);
    v.Field("analytics", analytics);
    v.Field("push", push);
    v.Field("attribution", attribution);
    v.Field("social", social);
}

std::optional<ServicesScript> ServicesScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the services file " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ServicesScript script;
    RecordJson::Options strict;
    strict.strict = true;  // a misspelt outcome list would quietly test the default path
    // Read returns the reason when it fails, so a value here means no script; the partly filled
    // one is dropped.
    if (auto why = RecordJson::Read(text.str(), [&script](FieldVisitor& v) { script.Reflect(v); }, strict)) {
        error = path + ": " + *why;
        return std::nullopt;
    }
    return script;
}

}  // namespace sv
