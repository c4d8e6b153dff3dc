#pragma once

#include <vector>

#include "Engine/Storage/JsonValue.h"
#include "Framework/LoaderSystem/GameData.h"

namespace Src::Framework::LoaderSystem {

// The root of the level list, both in the file "preset_levels" and in the database node "all_levels".
struct JsonLevelConfig {
    // All levels, in play order.
    std::vector<GameData> levels;

    JsonLevelConfig() = default;
    explicit JsonLevelConfig(std::vector<GameData> levels);

    Engine::Storage::JsonValue ToJson() const;
    // A missing `levels` member reads as an empty list.
    static JsonLevelConfig FromJson(const Engine::Storage::JsonView& json);

    friend bool operator==(const JsonLevelConfig&, const JsonLevelConfig&) = default;
};

}  // namespace Src::Framework::LoaderSystem
