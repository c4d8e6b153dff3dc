#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Framework/LoaderSystem/GameData.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"

namespace Src::Framework::LoaderSystem {

// Turns the level list delivered by the database into the levels the level store appends.
class IConfigParser {
public:
    virtual ~IConfigParser() = default;

    // The record's levels, or nothing when there is no record.
    virtual std::optional<std::vector<GameData>> Parse(const std::optional<JsonLevelConfig>& data) const = 0;
    // The record held by a node's raw JSON text, or nothing when the text is not a level list. The
    // download is outside input: nothing in it may throw past here.
    virtual std::optional<JsonLevelConfig> ParseText(std::string_view rawJson) const = 0;
};

}  // namespace Src::Framework::LoaderSystem
