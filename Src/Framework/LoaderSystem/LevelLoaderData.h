#pragma once

#include "Engine/Storage/JsonValue.h"

namespace Src::Framework::LoaderSystem {

// The player's progress, the file "level_system".
struct LevelLoaderData {
    // Position (from 0) in the stored level list of the next level to play: the number of levels won.
    int lastLevelNo = 0;
    // Always written as 0; nothing reads it.
    int repeatedTime = 0;

    LevelLoaderData() = default;
    LevelLoaderData(int lastLevelNo, int repeatedTime);

    Engine::Storage::JsonValue ToJson() const;
    // Missing members read as 0, and so does a negative position.
    static LevelLoaderData FromJson(const Engine::Storage::JsonView& json);

    friend bool operator==(const LevelLoaderData&, const LevelLoaderData&) = default;
};

}  // namespace Src::Framework::LoaderSystem
