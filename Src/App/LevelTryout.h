#pragma once

#include <optional>
#include <string>

#include "Framework/LoaderSystem/JsonLevelConfig.h"

namespace App {

// `tenshot --level-file PATH [--level N]`: a level designer's way straight into the real window on one
// level. The file holds a level list ({"levels": [...]}, or a database document with the list under
// "all_levels") or a single level record. The game then runs in a scratch data folder of its own, so
// the player's progress and level files are never read or written.
class LevelTryout {
public:
    LevelTryout() = delete;

    // The levels of the file's text, or nothing with `problem` saying in one line what is wrong.
    // `position` counts from 1 and must name a level of the list.
    static std::optional<Src::Framework::LoaderSystem::JsonLevelConfig> Read(const std::string& text, int position,
                                                                            std::string& problem);
    // Fills the session's level files: the whole list, so Next goes on through it, and the progress
    // at `position`.
    static void Store(const Src::Framework::LoaderSystem::JsonLevelConfig& levels, int position);
};

}  // namespace App
