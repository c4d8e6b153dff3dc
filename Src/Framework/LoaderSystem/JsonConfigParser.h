#pragma once

#include "Framework/LoaderSystem/IConfigParser.h"

namespace Src::Framework::LoaderSystem {

// Reads the node "all_levels" with the game's JSON reader. Members that are missing or of another type
// read as 0 or empty, like every reader of the level files; the download is told about in one log line
// so a broken level on the server does not go unnoticed.
class JsonConfigParser final : public IConfigParser {
public:
    std::optional<std::vector<GameData>> Parse(const std::optional<JsonLevelConfig>& data) const override;
    std::optional<JsonLevelConfig> ParseText(std::string_view rawJson) const override;
};

}  // namespace Src::Framework::LoaderSystem
