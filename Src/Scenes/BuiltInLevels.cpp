/*
 * Parses the level text built into the program, anew on each call, either into the full level list
 * or to look up one level's stored solution; a failure is logged and comes back as an empty list
 * or -1.
 */
#include "Scenes/BuiltInLevels.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonValue.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"

namespace Scenes {

namespace Generated {
extern const char* const BuiltInLevelsJson;
}

std::string_view BuiltInLevels::Text() { return Generated::BuiltInLevelsJson; }

std::vector<Src::Framework::LoaderSystem::GameData> BuiltInLevels::Load() {
    try {
        // One entry that throws while being read costs the whole list, not just that level.
        return Src::Framework::LoaderSystem::JsonLevelConfig::FromJson(Engine::Storage::JsonValue::Parse(Text())).levels;
    } catch (const std::exception& failure) {
        Engine::Log::Error(std::string("The built-in levels cannot be read: ") + failure.what());
        return {};
    }
}

int BuiltInLevels::FirstWinningColumn(const std::string& encodedLevel, const std::vector<int>& presetNumbers) {
    try {
        const Engine::Storage::JsonValue list = Engine::Storage::JsonValue::Parse(Text());
        for (const Engine::Storage::JsonView& level : list.GetArray("levels").Elements()) {
            const auto entry = Src::Framework::LoaderSystem::GameData::FromJson(level);
            // Board and preset numbers must both match. The first match settles the answer, even
            // when it has no shots.
            if (entry.encodedLevel != encodedLevel || entry.presetNumbers != presetNumbers) continue;
            const std::vector<Engine::Storage::JsonView> shots = level.GetArray("solution").Elements();
            if (shots.empty()) return -1;
            const int column = shots.front().AsInt(-1);
            // Columns run from 0 to 8; anything else counts as no hint.
            return column >= 0 && column <= 8 ? column : -1;
        }
    } catch (const std::exception& failure) {
        Engine::Log::Error(std::string("The built-in levels cannot be read: ") + failure.what());
    }
    return -1;
}

}  // namespace Scenes
