/*
 * Runs a fetch through a chain of checks, each of which returns false and leaves the gun table in
 * use untouched. Only a reply that parses to at least one gun reaches UseRemoteTable.
 */
#include "core/LoadJsonDataFroUrl.h"

#include "core/SaveDataGun.h"
#include "core/WebTextSource.h"
#include "platform/Log.h"

namespace sv {

void LoadJsonDataFroUrl::Reflect(FieldVisitor& v) { v.Field("url", url); }

void LoadJsonDataFroUrl::Start() { Fetch(); }

bool LoadJsonDataFroUrl::Fetch() {
    if (url.empty()) return false;
    if (!WebTextSource::IsHttp(url) && !WebTextSource::IsFile(url)) {
        Log::Warning("remote gun table refused: only http, https and file addresses are fetched");
        return false;
    }
    // The size limit of 1 MiB goes along with the request.
    WebTextSource::Reply reply = WebTextSource::Get(url, kMaxBytes);
    if (!reply.ok) {
        Log::Warning("remote gun table not loaded: " + reply.error);
        return false;
    }
    // Set only after a successful reply, so a failed fetch keeps the previous text. It stays set
    // even if the table is then turned down.
    json = std::move(reply.text);
    // The body is outside text: its size is worth a line, its content is not.
    Log::Info("value: " + std::to_string(json.size()) + " bytes");
    GunsContainer table = SaveDataGun::LoadGunsFromUrl(json);
    if (table.guns.empty()) {
        Log::Warning("remote gun table holds no usable gun; the current table stays");
        return false;
    }
    SaveDataGun::UseRemoteTable(table);
    Log::Info("number gun loaded: " + std::to_string(table.guns.size()));
    return true;
}

}  // namespace sv
