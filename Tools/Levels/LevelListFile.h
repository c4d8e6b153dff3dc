#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Tools::Levels {

// Reads a level list the way designers hand it around: the level file of the game ({"levels": [...]})
// or a whole database document that holds the list under "all_levels" ({"all_levels": {"levels":
// [...]}}). Either way the result is the "levels" array itself.
class LevelListFile {
public:
    static std::optional<nlohmann::ordered_json> Read(const std::string& path, std::string& problem);
    static std::optional<nlohmann::ordered_json> Parse(const std::string& text, std::string& problem);
};

}  // namespace Tools::Levels
