#pragma once

#include <optional>
#include <string>

#include "Engine/Storage/JsonValue.h"

namespace Tools::Levels {

// Reads a level list the way designers hand it around: the level file of the game ({"levels": [...]})
// or a whole database document that holds the list under "all_levels" ({"all_levels": {"levels":
// [...]}}). Either way the result is the "levels" array itself.
class LevelListFile {
public:
    static std::optional<Engine::Storage::JsonValue> Read(const std::string& path, std::string& problem);
    static std::optional<Engine::Storage::JsonValue> Parse(const std::string& text, std::string& problem);
};

}  // namespace Tools::Levels
