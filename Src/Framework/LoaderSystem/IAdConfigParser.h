#pragma once

#include <optional>
#include <string_view>

#include "Framework/LoaderSystem/JsonAdConfig.h"
#include "Framework/LoaderSystem/RemoteConfigData.h"

namespace Src::Framework::LoaderSystem {

// Turns the advertisement settings delivered by the database into their plain record.
class IAdConfigParser {
public:
    virtual ~IAdConfigParser() = default;

    // The same eight settings, or nothing when there is no record.
    virtual std::optional<RemoteConfigData> Parse(const std::optional<JsonAdConfig>& data) const = 0;
    // The record held by a node's raw JSON text, or nothing when the text is not a settings object.
    // The download is outside input: nothing in it may throw past here.
    virtual std::optional<JsonAdConfig> ParseText(std::string_view rawJson) const = 0;
};

}  // namespace Src::Framework::LoaderSystem
