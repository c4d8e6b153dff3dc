#pragma once

#include "Framework/LoaderSystem/IAdConfigParser.h"

namespace Src::Framework::LoaderSystem {

// Reads the node "ad_ids" with the game's JSON reader. Members that are missing or of another type read
// as empty texts and 0, and are told about in one log line.
class JsonAdConfigParser final : public IAdConfigParser {
public:
    std::optional<RemoteConfigData> Parse(const std::optional<JsonAdConfig>& data) const override;
    std::optional<JsonAdConfig> ParseText(std::string_view rawJson) const override;
};

}  // namespace Src::Framework::LoaderSystem
