#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Framework/LoaderSystem/GameData.h"

namespace Scenes {

// The levels that ship inside the game, written into the level list on the first start.
class BuiltInLevels {
public:
    BuiltInLevels() = delete;

    // The level list text as shipped (Data/built_in_levels.json, built into the program).
    static std::string_view Text();
    static std::vector<Src::Framework::LoaderSystem::GameData> Load();
    // The first column of the winning shots stored with the built-in level that has this board and
    // these preset numbers; -1 when no built-in level has them or it has no stored shots.
    static int FirstWinningColumn(const std::string& encodedLevel, const std::vector<int>& presetNumbers);
};

}  // namespace Scenes
