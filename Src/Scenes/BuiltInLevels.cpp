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
        return Src::Framework::LoaderSystem::JsonLevelConfig::FromJson(Engine::Storage::JsonValue::Parse(Text())).levels;
    } catch (const std::exception& failure) {
        Engine::Log::Error(std::string("The built-in levels cannot be read: ") + failure.what());
        return {};
    }
}

}  // namespace Scenes
