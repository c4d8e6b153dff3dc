/*
 * Converts the level list to and from an object with the member "levels", leaving each level to
 * GameData and keeping the order both ways.
 */
#include "Framework/LoaderSystem/JsonLevelConfig.h"

#include <utility>

namespace Src::Framework::LoaderSystem {

using Engine::Storage::JsonValue;
using Engine::Storage::JsonView;

JsonLevelConfig::JsonLevelConfig(std::vector<GameData> levels) : levels(std::move(levels)) {}

JsonValue JsonLevelConfig::ToJson() const {
    JsonValue list = JsonValue::Array();
    for (const GameData& level : levels) list.Append(level.ToJson());
    return JsonValue::Object().Set("levels", std::move(list));
}

JsonLevelConfig JsonLevelConfig::FromJson(const JsonView& json) {
    std::vector<GameData> levels;
    // Each element gives one record, even if it is no proper level, so later positions do not
    // shift.
    for (const JsonView& element : json.GetArray("levels").Elements()) levels.push_back(GameData::FromJson(element));
    return JsonLevelConfig(std::move(levels));
}

}  // namespace Src::Framework::LoaderSystem
