#pragma once
// Engine-internal: the record visitors over parsed JSON, for the few engine files that parse
// JSON themselves (templates, scripts). Game code uses RecordJson.h.
#include <nlohmann/json.hpp>

#include "platform/RecordJson.h"

namespace sv::json_internal {

// Reads a parsed value into the record; returns an error naming the field path.
std::optional<std::string> ReadInto(const nlohmann::json& value, const RecordJson::Body& body,
                                    const RecordJson::Options& options);

}  // namespace sv::json_internal
