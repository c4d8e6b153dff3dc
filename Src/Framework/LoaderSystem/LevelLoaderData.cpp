#include "Framework/LoaderSystem/LevelLoaderData.h"

#include <algorithm>

namespace Src::Framework::LoaderSystem {

using Engine::Storage::JsonValue;
using Engine::Storage::JsonView;

LevelLoaderData::LevelLoaderData(int lastLevelNo, int repeatedTime)
    : lastLevelNo(lastLevelNo), repeatedTime(repeatedTime) {}

JsonValue LevelLoaderData::ToJson() const {
    JsonValue json = JsonValue::Object();
    json.Set("lastLevelNo", JsonValue::Int(lastLevelNo)).Set("repeatedTime", JsonValue::Int(repeatedTime));
    return json;
}

LevelLoaderData LevelLoaderData::FromJson(const JsonView& json) {
    // A position before the first level means nothing; the menu and the game start at the first.
    return LevelLoaderData(std::max(0, json.GetInt("lastLevelNo")), json.GetInt("repeatedTime"));
}

}  // namespace Src::Framework::LoaderSystem
