#pragma once

#include <filesystem>
#include <vector>

#include "Framework/LoaderSystem/GameData.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Session/GameSession.h"

namespace App::Testing {

// The game as a test runs it: saving into the test's own folder and writing no log file.
inline ::Session::SessionOptions OfflineSessionOptions(const std::filesystem::path& dataDirectory) {
    ::Session::SessionOptions options;
    options.dataDirectory = dataDirectory;
    options.writeLogFile = false;
    return options;
}

// Stores `levels` as the level list, with the player at position `lastLevelNo` of it.
inline void StoreLevels(const std::vector<Src::Framework::LoaderSystem::GameData>& levels, int lastLevelNo) {
    Src::Framework::LoaderSystem::LevelFiles::WriteLevelList(Src::Framework::LoaderSystem::JsonLevelConfig(levels));
    Src::Framework::LoaderSystem::LevelFiles::WriteProgress({lastLevelNo, 0});
}

// The same with the player at the list's first level.
inline void StoreLevelsFromTheStart(const std::vector<Src::Framework::LoaderSystem::GameData>& levels) {
    StoreLevels(levels, 0);
}

}  // namespace App::Testing
