#pragma once

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "App/ReplayCommand.h"
#include "Framework/Main/BusSystem.h"

namespace Tools::Levels::Replays {

inline std::string ShotList(const std::vector<int>& shots) {
    std::string text;
    for (const int column : shots) text += (text.empty() ? "" : ",") + std::to_string(column);
    return text;
}

// Plays a level in the real game scene, headless, and returns its JSON lines: one per turn, then the
// result. Empty when the replay refused the level.
inline std::vector<nlohmann::json> Play(const nlohmann::json& level, const std::vector<int>& shots,
                                          const std::string& frameMs = "") {
    Src::Framework::Main::BusSystem::ResetForTests();
    App::ReplayOptions options;
    options.levelJson = level.dump();
    options.shots = ShotList(shots);
    if (!frameMs.empty()) options.frameMs = frameMs;
    std::ostringstream out;
    std::ostringstream errors;
    std::vector<nlohmann::json> lines;
    if (App::ReplayCommand::Run(options, out, errors) == 0) {
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
    }
    Src::Framework::Main::BusSystem::ResetForTests();
    return lines;
}

}  // namespace Tools::Levels::Replays
