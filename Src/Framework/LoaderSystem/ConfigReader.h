/*
 * Fits the RecordReader template to the level list, whose parsed form is a JsonLevelConfig and
 * whose final form is a vector of GameData.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Framework/LoaderSystem/GameData.h"
#include "Framework/LoaderSystem/IConfigParser.h"
#include "Framework/LoaderSystem/IReader.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/RecordReader.h"

namespace Src::Framework::LoaderSystem {

// Reads the database node "all_levels".
class ConfigReader final : public RecordReader<IConfigParser, JsonLevelConfig, std::vector<GameData>> {
public:
    static constexpr const char* NodeName = "all_levels";

    // NodeName can be passed to the base before this object is built because it is a static
    // constant.
    explicit ConfigReader(std::shared_ptr<IConfigParser> parser)
        : RecordReader(NodeName, "level list", std::move(parser)) {}
};

}  // namespace Src::Framework::LoaderSystem
