#include "Framework/LoaderSystem/LevelLoaderData.h"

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
    return LevelLoaderData(json.GetInt("lastLevelNo"), json.GetInt("repeatedTime"));
}

}  // namespace Src::Framework::LoaderSystem
